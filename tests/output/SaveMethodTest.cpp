/*
 * Checks two functions that need no disk: the choice of how to save, made from facts about the
 * target alone, and the wording of the message when a file cannot be created. Both tests run a
 * table of cases through one call each.
 */
#include "output/SaveFile.h"

#include <gtest/gtest.h>

namespace {

using output::SaveMethod;
using output::TargetFacts;

TEST(SaveMethod, ReplacesOnlyWhereNobodyCanTell)
{
    // A regular file with one name, in a folder that takes a new file, whose
    // owner and group a new file can have.
    const TargetFacts replaceable{true, true, 1, true, true};
    // Works on a copy of the replaceable facts, so each row built with it differs from them in a
    // single fact, and that fact alone must turn Replace into WriteInPlace.
    auto except = [&](auto change) {
        TargetFacts facts = replaceable;
        change(facts);
        return facts;
    };
    struct Case
    {
        const char *target;
        TargetFacts facts;
        SaveMethod method;
    } const cases[] = {
        {"nothing there", TargetFacts{}, SaveMethod::Create},
        {"plain regular file", replaceable, SaveMethod::Replace},
        {"device or FIFO", except([](TargetFacts &f) { f.regularFile = false; }), SaveMethod::WriteInPlace},
        {"second hard link", except([](TargetFacts &f) { f.links = 2; }), SaveMethod::WriteInPlace},
        {"folder takes no new file", except([](TargetFacts &f) { f.folderTakesNewFile = false; }),
         SaveMethod::WriteInPlace},
        {"owner or group would change", except([](TargetFacts &f) { f.newFileKeepsOwnership = false; }),
         SaveMethod::WriteInPlace},
    };
    for (const Case &row : cases)
        EXPECT_EQ(output::saveMethod(row.facts), row.method) << row.target;
}

// Dots and white space are cut from the end of the reason only: "v1.2 is read-only..." loses its
// three dots but keeps the one inside "v1.2".
TEST(SaveMethod, CannotCreateMessageEndsWithTheBareReason)
{
    struct Case
    {
        const char *reason;
        const char *message;
    } const cases[] = {
        {"Permission denied", "Cannot create file \"/home/u/a b.txt\". Permission denied"},
        {"Access is denied.\r\n", "Cannot create file \"/home/u/a b.txt\". Access is denied"},
        {"No space left. \t\n", "Cannot create file \"/home/u/a b.txt\". No space left"},
        {"v1.2 is read-only...", "Cannot create file \"/home/u/a b.txt\". v1.2 is read-only"},
    };
    for (const Case &row : cases)
        EXPECT_EQ(output::cannotCreateMessage("/home/u/a b.txt", row.reason), row.message) << row.reason;
}

} // namespace
