#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace editing {

// Reads a whole text as a signed 32-bit integer: leading spaces, at most one
// sign, then decimal digits in range or up to 8 hexadecimal digits after "$",
// "x", "X", "0x" or "0X" (taken as the value's 32 bits, so "$FFFFFFFF" is -1).
// Nothing may follow the digits.
std::optional<std::int32_t> TryToInt32(std::string_view text);

// As TryToInt32, but a text that is not an integer throws editing::Error with
// the message "'<text>' is not a valid integer value".
std::int32_t ToInt32(std::string_view text);

// What the index spin box does on its own, the same on every platform.

// Its arrows and the Up and Down keys: the text's value plus steps, a text
// that is not an integer counting as 0, wrapping around past either end as
// 32-bit arithmetic does; written anew as a decimal integer.
std::string SteppedIntegerText(std::string_view text, int steps);

// A held arrow steps once at the press, again after FirstRepeat, then every
// NextRepeats.
inline constexpr std::chrono::milliseconds FirstRepeat{400};
inline constexpr std::chrono::milliseconds NextRepeats{100};

// Whether a typed character goes into the box: digits, the signs, the
// locale's decimal separator and control characters other than Enter (CR).
// Any other key is dropped with a beep.
bool TypedIntoIntegerText(char32_t character, char32_t decimalSeparator);

} // namespace editing
