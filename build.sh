#!/usr/bin/env bash
# Quenmar's four commands, for a fresh Debian 12 machine:
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build, run every test; then
#                     build again with AddressSanitizer and UBSan and run every
#                     test there, then run each fuzz target for a bounded time,
#                     then cross-build for Windows and run those tests under Wine
#   ./build.sh windows  install what is missing, cross-build Quenmar.exe, 64-bit
#                     and 32-bit
#   ./build.sh package  install what is missing, build the programs in release
#                     mode and write the Debian package, the two Windows zips
#                     and their SHA256SUMS to dist/
# All four can be run again and again: installed packages are left alone and
# the build only redoes what changed.
set -euo pipefail

cd "$(dirname "$0")"
build_dir=${QUENMAR_BUILD_DIR:-build}
asan_dir=${QUENMAR_ASAN_BUILD_DIR:-build-asan}
fuzz_dir=${QUENMAR_FUZZ_BUILD_DIR:-build-fuzz}
windows_dir=${QUENMAR_WINDOWS_BUILD_DIR:-build-windows}
windows_x86_dir=${QUENMAR_WINDOWS_X86_BUILD_DIR:-build-windows-x86}

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libxcb1-dev
    fonts-liberation2 qt6-translations-l10n
    libgtest-dev
    xvfb xauth xdotool openbox x11-utils xclip python3 locales
    weston xwayland qt6-wayland
    clang-14 libclang-rt-14-dev llvm-14
    desktop-file-utils appstream
)

install_missing() {
    local missing=()
    # A package of another architecture (wine32:i386) needs it added first.
    for package in "${packages[@]}"; do
        case "$package" in
        *:i386) dpkg --print-foreign-architectures | grep -qx i386 || missing+=(--add-i386) ;;
        esac
    done
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    if [ "${missing[0]}" = --add-i386 ]; then
        "${sudo[@]}" dpkg --add-architecture i386
        missing=("${missing[@]:1}")
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures a build folder once, and again (from a fresh cache, so that an
# option left out is dropped too) whenever it is asked for with other options
# than it was configured with; they are kept in a stamp file beside the cache.
build() {
    local dir=$1
    shift
    local stamp=$dir/build-sh-options options
    options=$(printf '%s\n' -G Ninja "$@")
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S . -B "$dir" -G Ninja "$@"
    elif [ "$(cat "$stamp" 2>/dev/null)" != "$options" ]; then
        echo "Options for $dir changed: configuring it afresh." >&2
        cmake --fresh -S . -B "$dir" -G Ninja "$@"
    fi
    printf '%s\n' "$options" >"$stamp"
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

# The Windows programs, cross-built with MinGW-w64 (cmake/mingw-w64.cmake
# says which flavour of GCC each takes) and tested under Wine on an X server
# of its own: the 64-bit one in a 64-bit Wine, the 32-bit one in a 32-bit
# Wine (wine32), as on a 32-bit Windows.
windows_packages=(
    cmake ninja-build libgtest-dev python3
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-win32
    wine wine64 wine32:i386 fonts-wine locales
    xvfb xauth
    # The window tests run again with openbox, driven through XTest.
    openbox xdotool x11-utils
)

build_windows() {
    # install_missing reads this list instead of the global one.
    local packages=("${windows_packages[@]}")
    install_missing
    build "$windows_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
    build "$windows_x86_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
}

# Whether this Linux runs 32-bit programs, which 32-bit Wine is: a kernel
# built or started without IA-32 emulation (ia32_emulation=off) runs none.
runs_32_bit() {
    /usr/lib/wine/wine --version >/dev/null 2>&1
}

# The Windows tests of both programs. Where the 32-bit Wine cannot run (a
# kernel without IA-32 emulation), the 32-bit program's checks that need no
# Wine still run (the import check), and the run says loudly which tests it
# left out rather than failing on a machine that can never run them.
test_windows() {
    ctest --test-dir "$windows_dir" --output-on-failure
    if runs_32_bit; then
        ctest --test-dir "$windows_x86_dir" --output-on-failure
    else
        ctest --test-dir "$windows_x86_dir" --output-on-failure -L no-wine
        echo "NOT RUN: this Linux runs no 32-bit programs, so 32-bit Wine cannot start; of the 32-bit" \
            "program's tests only the import check ran." >&2
    fi
}

# The release: each program built once in release mode, in folders of its
# own, and packed the same way every time. The last commit's time stands for
# every time stamp, and the source folder is mapped to "." in everything the
# compilers write, so two builds of one commit give the same bytes wherever
# they run.
release_dir=build-release
release_windows_dir=build-release-windows
release_windows_x86_dir=build-release-windows-x86
release_packages=(dpkg-dev lintian binutils python3 gzip)

package() {
    local packages=("${packages[@]}" "${windows_packages[@]}" "${release_packages[@]}")
    install_missing
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) ||
            { echo "Not a git checkout: set SOURCE_DATE_EPOCH to the release's time." >&2; exit 1; }
    fi
    export SOURCE_DATE_EPOCH
    (
        # Debian's hardening flags, which lintian looks for; without -g, since
        # the program is stripped anyway. CMake reads no CPPFLAGS. The program
        # finds its libraries where the system keeps them: no RPATH.
        export DEB_BUILD_MAINT_OPTIONS=hardening=+all
        local flags=" $(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) "
        export CXXFLAGS=${flags/ -g / }
        LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
        export LDFLAGS
        build "$release_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DQUENMAR_BUILD_TESTS=OFF \
            -DCMAKE_SKIP_INSTALL_RPATH=ON
    )
    # Stripped by the linker, and without the link time in the PE header.
    local toolchain dir
    for toolchain in mingw-w64:"$release_windows_dir" mingw-w64-i686:"$release_windows_x86_dir"; do
        dir=${toolchain#*:}
        build "$dir" -DCMAKE_TOOLCHAIN_FILE=cmake/"${toolchain%%:*}".cmake -DCMAKE_BUILD_TYPE=Release \
            -DQUENMAR_BUILD_TESTS=OFF "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=$PWD=." \
            "-DCMAKE_EXE_LINKER_FLAGS=-s -Wl,--no-insert-timestamp"
    done
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$release_dir/CMakeCache.txt")
    mkdir -p dist
    local deb zip zip_x86
    deb=$(packaging/linux/make-deb "$release_dir" "$version" dist)
    zip=$(packaging/windows/make-zip "$release_windows_dir/src/Quenmar.exe" "$version" dist x64)
    zip_x86=$(packaging/windows/make-zip "$release_windows_x86_dir/src/Quenmar.exe" "$version" dist x86)
    (cd dist && sha256sum "$deb" "$zip" "$zip_x86" >SHA256SUMS)
    echo "dist/$deb, dist/$zip, dist/$zip_x86 and dist/SHA256SUMS are written."
}

# The release checked as a distribution and its users would (lintian, the
# package installed and started, the zip's program under Wine with the Wine
# prefix of the Windows tests), then built a second time from a copy of the
# sources in another folder: the checksums must be the same.
check_release() {
    packaging/check-release dist "$windows_dir/wine" "$windows_dir/tests/forms/win32/startup_test.exe" \
        "$windows_x86_dir/wine" "$windows_x86_dir/tests/forms/win32/startup_test.exe"
    local copy=build-reproduce/quenmar
    echo "== the release again, from $copy"
    mkdir -p "$copy"
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do if [ -f "$file" ]; then printf '%s\0' "$file"; fi; done |
        tar --null --files-from=- -cf - | tar -xf - -C "$copy"
    "$copy/build.sh" package
    local dir
    for dir in "$release_windows_dir" "$release_windows_x86_dir"; do
        cmp "$dir/src/Quenmar.exe" "$copy/$dir/src/Quenmar.exe" ||
            { echo "$dir/src/Quenmar.exe differs between the two builds" >&2; exit 1; }
    done
    diff dist/SHA256SUMS "$copy/dist/SHA256SUMS" ||
        { echo "The two builds of the release differ" >&2; exit 1; }
    echo "The second build gave the same bytes:"
    cat dist/SHA256SUMS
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
    test_windows
    package
    check_release
    ;;
windows)
    build_windows
    echo "Quenmar.exe is $windows_dir/src/Quenmar.exe (64-bit) and $windows_x86_dir/src/Quenmar.exe (32-bit)"
    echo "(run one with: wine $windows_dir/src/Quenmar.exe)"
    ;;
package)
    package
    ;;
*)
    echo "usage: $0 run|test|windows|package" >&2
    exit 2
    ;;
esac
