/*
 * Turns UTF-16 into UTF-8 and error codes into text; both go through one conversion that signals
 * failure by an empty result, which utf8 throws on and systemMessage passes on.
 */
#include "WindowsText.h"

#include <stdexcept>

namespace output {

namespace {

std::string converted(std::wstring_view text)
{
    const int size = static_cast<int>(text.size());
    // The first call only measures; the length is passed along, so text needs no terminating NUL.
    std::string bytes(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    if (!bytes.empty() && WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(),
                                              static_cast<int>(bytes.size()), nullptr, nullptr) == 0)
        bytes.clear();
    return bytes;
}

} // namespace

std::string utf8(std::wstring_view text)
{
    // The conversion call fails on a zero length, so an empty text must not reach it.
    if (text.empty())
        return {};
    std::string bytes = converted(text);
    if (bytes.empty()) {
        // Read first, since the calls inside systemMessage can overwrite it.
        const DWORD error = GetLastError();
        const std::string reason = systemMessage(error);
        throw std::runtime_error("WideCharToMultiByte failed: " +
                                 (reason.empty() ? "error " + std::to_string(error) : reason));
    }
    return bytes;
}

std::string systemMessage(DWORD error)
{
    wchar_t *buffer = nullptr;
    // The system allocates the buffer; on failure it stays null and the text comes out empty.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::wstring text(buffer ? buffer : L"", length);
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    // A reason that cannot be converted is not worth a second failure.
    return converted(text);
}

} // namespace output
