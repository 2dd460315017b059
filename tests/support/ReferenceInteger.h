#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The index text grammar written out a second time, as plainly as possible and
// without looking at how editing::TryToInt32 does it, so that the fuzz targets
// can hold the two against each other (and the tests the windows against it):
//
//   spaces   any number of ' ' (the space character only)
//   sign     at most one '+' or '-'
//   number   decimal digits, leading zeros allowed, -2147483648..2147483647
//         or "$", "x", "X", "0x" or "0X" and 1 to 8 hexadecimal digits, taken
//            as the 32 bits of the value; '-' negates with 32-bit wrap-around
//   nothing may follow
namespace reference {

inline bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool isHexDigit(char c)
{
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

inline std::uint32_t hexValue(char c)
{
    if (isDecimalDigit(c))
        return static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint32_t>(c - 'a' + 10);
    return static_cast<std::uint32_t>(c - 'A' + 10);
}

inline bool allOf(std::string_view text, bool (*test)(char))
{
    for (char c : text) {
        if (!test(c))
            return false;
    }
    return true;
}

// The decimal value is checked by comparing digit strings, not by arithmetic
// that could overflow: without its leading zeros a number in range has at
// most 10 digits, and strings of equal length compare like their values.
inline std::optional<std::int32_t> decimalValue(std::string_view digits, bool negative)
{
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    const std::string_view largest = negative ? "2147483648" : "2147483647";
    if (digits.size() > largest.size() || (digits.size() == largest.size() && digits > largest))
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : digits)
        magnitude = magnitude * 10 + (c - '0');
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

inline std::optional<std::int32_t> hexadecimalValue(std::string_view digits, bool negative)
{
    if (digits.empty() || digits.size() > 8 || !allOf(digits, isHexDigit))
        return std::nullopt;
    std::uint64_t bits = 0;
    for (char c : digits)
        bits = bits * 16 + hexValue(c);
    if (negative)
        bits = (std::uint64_t{1} << 32) - bits;
    bits &= 0xFFFFFFFFu;
    // Two's complement by hand: bit patterns from 0x80000000 up are negative.
    if (bits >= 0x80000000u)
        return static_cast<std::int32_t>(static_cast<std::int64_t>(bits) - (std::int64_t{1} << 32));
    return static_cast<std::int32_t>(bits);
}

inline std::optional<std::int32_t> toInt32(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::string_view number = text.substr(at);
    if (!number.empty() && allOf(number, isDecimalDigit))
        return decimalValue(number, negative);
    for (std::string_view prefix : {"$", "x", "X", "0x", "0X"}) {
        if (number.substr(0, prefix.size()) == prefix) {
            const auto value = hexadecimalValue(number.substr(prefix.size()), negative);
            if (value)
                return value;
        }
    }
    return std::nullopt;
}

inline std::string conversionError(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid integer value";
}

} // namespace reference
