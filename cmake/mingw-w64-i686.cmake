# The 32-bit Windows program, for Windows XP SP3 and later:
#
#   cmake -S . -B build-windows-x86 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
set(mingw_processor i686)
set(mingw_flavour win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
