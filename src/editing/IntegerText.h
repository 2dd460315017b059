#pragma once

#include <cstdint>
#include <optional>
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

} // namespace editing
