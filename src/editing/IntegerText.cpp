/*
 * Reads signed 32-bit integers from text, in decimal or in hexadecimal after $, x or 0x, and
 * serves the stepping and typing of such numbers. One parser gives an empty optional for text it
 * cannot read; ToInt32 turns that into an Error, while stepping counts it as zero.
 */
#include "IntegerText.h"

#include "Error.h"

#include <string>

namespace editing {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> hexBits(std::string_view digits)
{
    // Eight digits fill the 32 bits, so the shift below never drops one. Leading zeros count too:
    // nine digits are refused whatever their value.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t bits = 0;
    for (char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        bits = bits << 4 | static_cast<std::uint32_t>(digit);
    }
    return bits;
}

std::optional<std::int32_t> decimal(std::string_view digits, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit magnitude from overflowing, however long the
        // text. The limit is one higher for negatives, so -2147483648 is read and 2147483648
        // refused.
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

std::optional<std::int32_t> TryToInt32(std::string_view text)
{
    const auto firstNonSpace = text.find_first_not_of(' ');
    if (firstNonSpace == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(firstNonSpace);

    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    std::string_view hex;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        hex = text.substr(1);
    else if (text.starts_with("0x") || text.starts_with("0X"))
        hex = text.substr(2);
    else
        return decimal(text, negative);

    // The bits are taken as two's complement: $FFFFFFFF gives -1.
    const auto bits = hexBits(hex);
    if (!bits)
        return std::nullopt;
    // Negation wraps like the 32-bit arithmetic it stands for: "-$80000000"
    // is the smallest value, not an overflow.
    return static_cast<std::int32_t>(negative ? 0u - *bits : *bits);
}

std::int32_t ToInt32(std::string_view text)
{
    if (const auto value = TryToInt32(text))
        return *value;
    throw Error("'" + std::string(text) + "' is not a valid integer value");
}

std::string SteppedIntegerText(std::string_view text, int steps)
{
    const std::int32_t value = TryToInt32(text).value_or(0);
    // Added as unsigned, so that passing the end wraps instead of being undefined: 2147483647
    // stepped by 1 gives -2147483648.
    return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(steps)));
}

bool TypedIntoIntegerText(char32_t character, char32_t decimalSeparator)
{
    if (character == U'\r')
        return false;
    // Control characters other than the carriage return pass, backspace among them.
    if (character < U' ')
        return true;
    return (character >= U'0' && character <= U'9') || character == U'+' || character == U'-' ||
           character == decimalSeparator;
}

} // namespace editing
