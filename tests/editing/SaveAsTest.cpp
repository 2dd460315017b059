/*
 * Checks the save command's memory of the last file name and the length limit of the name field.
 * SaveAs::run passes the last name to a dialog and hands a non-empty answer to the save callback;
 * a fake dialog with queued answers stands in for the user. The remembered name lives in the
 * command object, so a test keeps one object across its runs.
 */
#include "editing/SaveAs.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using path = output::FileName;

// An ASCII name in the platform's own characters.
path name(std::string_view text)
{
    return path(text.begin(), text.end());
}

// The save dialog in memory: answers with the names queued, nothing meaning
// that the user cancelled; records the name it started with each time.
class FakeDialog final : public editing::SaveAs::Dialog
{
public:
    // Queue one answer per run: askFileName takes the front without testing for an empty queue.
    std::deque<std::optional<path>> answers;
    std::vector<path> startedWith;

    std::optional<path> askFileName(const path &lastName) override
    {
        startedWith.push_back(lastName);
        std::optional<path> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

TEST(SaveAs, AsksSavesAndRemembersTheName)
{
    editing::SaveAs command;
    FakeDialog dialog;
    std::vector<path> saved;
    const auto save = [&saved](const path &file) { saved.push_back(file); };

    dialog.answers = {name("/home/user/script.txt"), std::nullopt, name(""), name("other")};
    command.run(dialog, save);
    command.run(dialog, save);
    command.run(dialog, save);
    command.run(dialog, save);

    // Neither the cancel nor the empty answer replaces the remembered name, so runs two to four
    // all start with the first file.
    EXPECT_EQ(dialog.startedWith, (std::vector<path>{name(""), name("/home/user/script.txt"),
                                                     name("/home/user/script.txt"), name("/home/user/script.txt")}));
    EXPECT_EQ(saved, (std::vector<path>{name("/home/user/script.txt"), name("other")}))
        << "a cancel or no name saves nothing";
    EXPECT_EQ(command.lastName(), name("other"));
}

TEST(SaveAs, RemembersANameWhoseSaveFailed)
{
    editing::SaveAs command;
    FakeDialog dialog;
    dialog.answers = {name("/read-only/script.txt")};
    // The exception passes out of run, yet the name is kept, so a retry starts with it.
    EXPECT_THROW(command.run(dialog, [](const path &) { throw std::runtime_error("Cannot create file"); }),
                 std::runtime_error);
    EXPECT_EQ(command.lastName(), name("/read-only/script.txt"));
}

} // namespace

TEST(SaveAs, TheNameFieldTakesAnEditOnlyWhole)
{
    struct Case
    {
        std::size_t kept;
        std::size_t inserted;
        bool fits;
    };
    // The limit is 260 for kept and inserted text together: 100 + 160 fits, 100 + 161 does not.
    // The last row converts -1 to the largest std::size_t.
    for (const Case &row : {Case{0, 260, true}, Case{0, 261, false}, Case{259, 1, true}, Case{259, 2, false},
                            Case{260, 0, true}, Case{260, 1, false}, Case{100, 160, true}, Case{100, 161, false},
                            Case{0, static_cast<std::size_t>(-1), false}}) {
        EXPECT_EQ(editing::fitsSaveNameField(row.kept, row.inserted), row.fits) << row.kept << " + " << row.inserted;
    }
}
