#pragma once

#include <string>

namespace output {

// A file's name as the platform's file calls take it: UTF-16 on Windows, the
// file system's own bytes elsewhere, handed on without a round trip through
// another encoding. A plain string rather than std::filesystem::path, which
// would bring most of a megabyte of the C++ library into Quenmar.exe.
#ifdef _WIN32
using FileName = std::wstring;
#else
using FileName = std::string;
#endif

} // namespace output
