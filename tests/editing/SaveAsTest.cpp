#include "editing/SaveAs.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using std::filesystem::path;

// The save dialog in memory: answers with the names queued, nothing meaning
// that the user cancelled; records the name it started with each time.
class FakeDialog final : public editing::SaveAs::Dialog
{
public:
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

    dialog.answers = {path("/home/user/script.txt"), std::nullopt, path(""), path("other")};
    command.run(dialog, save);
    command.run(dialog, save);
    command.run(dialog, save);
    command.run(dialog, save);

    EXPECT_EQ(dialog.startedWith, (std::vector<path>{"", "/home/user/script.txt", "/home/user/script.txt",
                                                     "/home/user/script.txt"}));
    EXPECT_EQ(saved, (std::vector<path>{"/home/user/script.txt", "other"})) << "a cancel or no name saves nothing";
    EXPECT_EQ(command.lastName(), path("other"));
}

TEST(SaveAs, RemembersANameWhoseSaveFailed)
{
    editing::SaveAs command;
    FakeDialog dialog;
    dialog.answers = {path("/read-only/script.txt")};
    EXPECT_THROW(command.run(dialog, [](const path &) { throw std::runtime_error("Cannot create file"); }),
                 std::runtime_error);
    EXPECT_EQ(command.lastName(), path("/read-only/script.txt"));
}

} // namespace
