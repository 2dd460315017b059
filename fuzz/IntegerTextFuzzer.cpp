// Holds editing::TryToInt32 and editing::ToInt32 against the plain reference
// of the index text grammar: the same texts accepted, the same values, and for
// every other text the conversion error with the text in its message.

#include "ReferenceInteger.h"
#include "editing/Error.h"
#include "editing/IntegerText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Prints the text with everything outside printable ASCII escaped, so that a
// report can be pasted into a test.
void printText(const char *label, std::string_view text)
{
    std::fprintf(stderr, "%s\"", label);
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02x", c);
    }
    std::fprintf(stderr, "\"\n");
}

[[noreturn]] void mismatch(std::string_view text, const std::string &expected, const std::string &actual)
{
    printText("index text: ", text);
    std::fprintf(stderr, "expected:   %s\nactual:     %s\n", expected.c_str(), actual.c_str());
    std::abort();
}

std::string describe(const std::optional<std::int32_t> &value)
{
    return value ? std::to_string(*value) : std::string("not an integer");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto expected = reference::toInt32(text);

    const auto tried = editing::TryToInt32(text);
    if (tried != expected)
        mismatch(text, "TryToInt32 gives " + describe(expected), "TryToInt32 gives " + describe(tried));

    try {
        const std::int32_t value = editing::ToInt32(text);
        if (!expected)
            mismatch(text, "ToInt32 throws", "ToInt32 gives " + std::to_string(value));
        if (value != *expected)
            mismatch(text, "ToInt32 gives " + describe(expected), "ToInt32 gives " + std::to_string(value));
    } catch (const editing::Error &error) {
        if (expected)
            mismatch(text, "ToInt32 gives " + describe(expected), std::string("ToInt32 throws: ") + error.what());
        // what() is a C string: a text with a NUL byte is cut there, in the
        // message as in any window that would show it.
        const std::string message = reference::conversionError(text);
        if (std::strcmp(error.what(), message.c_str()) != 0)
            mismatch(text, "message " + message, std::string("message ") + error.what());
    }
    return 0;
}
