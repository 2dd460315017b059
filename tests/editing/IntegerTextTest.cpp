/*
 * Checks three functions that deal with integer texts: conversion, stepping by a number, and the
 * filter for typed characters. One table drives the conversion; a row holds either the expected
 * number or nullopt, which turns the test into a check of the refusal message. The other two tests
 * loop over small tables of their own. Stepping is more lenient than conversion: a text that
 * ToInt32 refuses can still be stepped.
 */
#include "editing/Error.h"
#include "editing/IntegerText.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

struct IntegerCase
{
    const char *text;
    std::optional<std::int32_t> value; // nullopt: not an integer
};

class IntegerText : public testing::TestWithParam<IntegerCase>
{
};

TEST_P(IntegerText, ConvertsOrRefusesWithTheMessage)
{
    const auto &[text, value] = GetParam();
    if (value) {
        EXPECT_EQ(editing::ToInt32(text), *value);
        return;
    }
    // FAIL leaves the test body at once if no error comes. Only editing::Error is caught, so a
    // different exception escapes and GoogleTest reports it.
    try {
        editing::ToInt32(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const editing::Error &error) {
        EXPECT_EQ(std::string(error.what()), "'" + std::string(text) + "' is not a valid integer value");
    }
}

constexpr auto Min = std::numeric_limits<std::int32_t>::min();
constexpr auto Max = std::numeric_limits<std::int32_t>::max();

// Hexadecimal digits are read as a bit pattern and the sign is applied afterwards: $FFFFFFFF is
// -1, and negating $80000000 wraps back to Min. At most eight are taken, leading zeros included,
// so $000000001 is refused though its value is 1. Blanks are skipped only in front.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerText,
    testing::Values(
        // Decimal.
        IntegerCase{"0", 0}, IntegerCase{"5", 5}, IntegerCase{"007", 7}, IntegerCase{"+3", 3},
        IntegerCase{"-0", 0}, IntegerCase{"-12", -12}, IntegerCase{" 5", 5}, IntegerCase{"   -5", -5},
        IntegerCase{"2147483647", Max}, IntegerCase{"-2147483648", Min},
        IntegerCase{"000000000000002147483647", Max},
        // Hexadecimal, as the 32 bits of the value.
        IntegerCase{"$ff", 255}, IntegerCase{"xA", 10}, IntegerCase{"X1f", 31}, IntegerCase{"0x7FFFFFFF", Max},
        IntegerCase{"0X10", 16}, IntegerCase{"-$10", -16}, IntegerCase{"$FFFFFFFF", -1},
        IntegerCase{"$80000000", Min}, IntegerCase{"-$80000000", Min}, IntegerCase{"+$00000001", 1},
        // Refused.
        IntegerCase{"", std::nullopt}, IntegerCase{"   ", std::nullopt}, IntegerCase{"+", std::nullopt},
        IntegerCase{"-", std::nullopt}, IntegerCase{"5 ", std::nullopt}, IntegerCase{"\t5", std::nullopt},
        IntegerCase{"- 5", std::nullopt}, IntegerCase{"+-5", std::nullopt}, IntegerCase{"--5", std::nullopt},
        IntegerCase{"2147483648", std::nullopt}, IntegerCase{"-2147483649", std::nullopt},
        IntegerCase{"99999999999999999999", std::nullopt}, IntegerCase{"$100000000", std::nullopt},
        IntegerCase{"$000000001", std::nullopt}, IntegerCase{"$", std::nullopt}, IntegerCase{"0x", std::nullopt},
        IntegerCase{"$fg", std::nullopt}, IntegerCase{"$ 1", std::nullopt}, IntegerCase{"1.5", std::nullopt},
        IntegerCase{"1,5", std::nullopt}, IntegerCase{"1e3", std::nullopt}, IntegerCase{"٣", std::nullopt},
        IntegerCase{"abc", std::nullopt}));

TEST(IntegerTextSteps, AddToTheValueAndWrapAround)
{
    // A text that is no integer counts as 0, so "1,5" stepped by 1 gives "1". The result is plain
    // decimal: $ff less one is 254.
    const struct
    {
        const char *text;
        int steps;
        const char *stepped;
    } cases[] = {
        {"0", 1, "1"},           {"0", -1, "-1"},          {"+007", 1, "8"},          {"$ff", -1, "254"},
        {"", 1, "1"},            {"-", -1, "-1"},          {"1,5", 1, "1"},           {"abc", -1, "-1"},
        {"2147483647", 1, "-2147483648"}, {"-2147483648", -1, "2147483647"}, {"5", 10, "15"},
    };
    for (const auto &[text, steps, stepped] : cases)
        EXPECT_EQ(editing::SteppedIntegerText(text, steps), stepped) << text << " by " << steps;
}

TEST(IntegerTextTyping, TakesDigitsSignsTheSeparatorAndControlKeys)
{
    // The filter judges one character, not the whole text: it admits a comma that ToInt32 refuses,
    // and refuses the $ and x that ToInt32 accepts.
    for (const char32_t character : {U'0', U'9', U'+', U'-', U',', U'\b', U'\x03', U'\x16', U'\x18'})
        EXPECT_TRUE(editing::TypedIntoIntegerText(character, U',')) << static_cast<int>(character);
    for (const char32_t character : {U'\r', U'.', U' ', U'a', U'$', U'x', U'\x7f', U'\u0663', U'\u0431'})
        EXPECT_FALSE(editing::TypedIntoIntegerText(character, U',')) << static_cast<int>(character);
    // The second argument is the separator to accept, so the point refused above passes here.
    EXPECT_TRUE(editing::TypedIntoIntegerText(U'.', U'.'));
}

} // namespace
