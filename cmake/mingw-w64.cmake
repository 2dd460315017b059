# Cross-building the Windows program on Debian with MinGW-w64, 64-bit:
#
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
#
# and 32-bit with cmake/mingw-w64-i686.cmake, which sets mingw_processor and
# reads this file.
#
# Each program is built with one flavour of GCC, and its tests with the same:
# - 64-bit (Windows 7 and later): the -posix flavour, whose C++ library has
#   std::thread and std::mutex through winpthreads (which imports
#   GetTickCount64, from Vista).
# - 32-bit (XP SP3 and later): the -win32 flavour, whose runtime imports
#   nothing that XP lacks. Its C++ library has no std::thread or std::mutex
#   in GCC 12: the program needs none, the window tests make their thread
#   with CreateThread, and GoogleTest gets what it lacks from
#   tests/support/googletest.
# The tests run under Wine (tests/support/under-wine).
set(CMAKE_SYSTEM_NAME Windows)
if(NOT mingw_processor)
    set(mingw_processor x86_64)
    set(mingw_flavour posix)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${mingw_processor})

set(mingw_prefix ${mingw_processor}-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-${mingw_flavour})
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-${mingw_flavour})
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
