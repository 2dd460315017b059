#!/usr/bin/env bash
# Quenmar's two everyday commands, for a fresh Debian 12 machine:
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build, run every test; then
#                     build again with AddressSanitizer and UBSan and run every
#                     test there, then run each fuzz target for a bounded time,
#                     then cross-build for Windows and run those tests under Wine
#   ./build.sh windows  install what is missing, cross-build Quenmar.exe
# Both can be run again and again: installed packages are left alone and the
# build only redoes what changed.
set -euo pipefail

cd "$(dirname "$0")"
build_dir=${QUENMAR_BUILD_DIR:-build}
asan_dir=${QUENMAR_ASAN_BUILD_DIR:-build-asan}
fuzz_dir=${QUENMAR_FUZZ_BUILD_DIR:-build-fuzz}
windows_dir=${QUENMAR_WINDOWS_BUILD_DIR:-build-windows}

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libxcb1-dev
    fonts-liberation2
    libgtest-dev
    xvfb xauth xdotool openbox x11-utils xclip python3
    clang-14 libclang-rt-14-dev llvm-14
    desktop-file-utils appstream
)

install_missing() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    local dir=$1
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S . -B "$dir" -G Ninja "$@"
    fi
    cmake --build "$dir" --parallel
}

# Leaks count as failures (Qt's offscreen platform needs no suppressions).
# Undefined behaviour already aborts: the build uses -fno-sanitize-recover.
sanitizer_environment() {
    export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1:strict_string_checks=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    local symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
    [ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer
    return 0
}

# The Windows program, cross-built with MinGW-w64 (the -posix compiler, whose
# C++ library has threads) and tested under Wine on an X server of its own.
windows_packages=(
    cmake ninja-build libgtest-dev
    g++-mingw-w64-x86-64-posix
    wine wine64 fonts-wine locales
    xvfb xauth
    # The window tests run again with openbox, driven through XTest.
    openbox xdotool x11-utils
)

build_windows() {
    # install_missing reads this list instead of the global one.
    local packages=("${windows_packages[@]}")
    install_missing
    build "$windows_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
}

case "${1:-}" in
run)
    install_missing
    build "$build_dir"
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display found: starting under xvfb-run, where nothing can be seen." >&2
        exec xvfb-run -a "$build_dir/src/quenmar"
    fi
    exec "$build_dir/src/quenmar"
    ;;
test)
    install_missing
    build "$build_dir"
    ctest --test-dir "$build_dir" --output-on-failure
    (
        sanitizer_environment
        build "$asan_dir" -DQUENMAR_SANITIZE=ON
        ctest --test-dir "$asan_dir" --output-on-failure
        # The fuzz targets need Clang, so they get a build of their own with
        # the core alone; each runs for a bounded time and fails on a finding.
        build "$fuzz_dir" -DCMAKE_CXX_COMPILER=clang++-14 -DQUENMAR_SANITIZE=ON -DQUENMAR_FUZZ=ON \
            -DQUENMAR_WITH_WINDOWS=OFF -DQUENMAR_BUILD_TESTS=OFF
        ctest --test-dir "$fuzz_dir" --output-on-failure
    )
    build_windows
    ctest --test-dir "$windows_dir" --output-on-failure
    ;;
windows)
    build_windows
    echo "Quenmar.exe is $windows_dir/src/Quenmar.exe (run it with: wine $windows_dir/src/Quenmar.exe)"
    ;;
*)
    echo "usage: $0 run|test|windows" >&2
    exit 2
    ;;
esac
