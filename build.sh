#!/usr/bin/env bash
# Quenmar's two everyday commands, for a fresh Debian 12 machine:
#   ./build.sh run    install what is missing, build, start the program
#   ./build.sh test   install what is missing, build, run every test
# Both can be run again and again: installed packages are left alone and the
# build only redoes what changed.
set -euo pipefail

cd "$(dirname "$0")"
build_dir=${QUENMAR_BUILD_DIR:-build}

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev
    xvfb xauth xdotool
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
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
