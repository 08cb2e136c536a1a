#!/usr/bin/env bash
# One entry point: ./build.sh run | test | bench
set -euo pipefail
cd "$(dirname "$0")"

# The independent table readers the tests check our tables with: dbfread, dbf, pgdbf and LibreOffice
# Calc (whose dBase import needs the base drivers); clang-format for the format check.
packages=(cmake ninja-build g++ fonts-lohit-deva qt6-base-dev qt6-multimedia-dev libgl-dev fonts-liberation2
          libgtest-dev libgmock-dev libbenchmark-dev python3 python3-dbfread python3-dbf pgdbf poppler-utils
          python3-fonttools libharfbuzz-bin libreoffice-calc-nogui libreoffice-base-drivers clang-format)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

jobs=${VANDREL_JOBS:-$(nproc)}  # VANDREL_JOBS caps the parallel jobs of the build and the test run

configure_and_build() { # dir, build type, extra args...
    local dir=$1 type=$2; shift 2
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
    run)
        install_missing
        configure_and_build build RelWithDebInfo
        exec build/program/vandrel
        ;;
    test)
        install_missing
        configure_and_build build-test Debug -DVANDREL_SANITIZE=ON -DVANDREL_TESTS=ON
        cd build-test && ctest --output-on-failure -j "$jobs"
        ;;
    bench)
        install_missing
        configure_and_build build-bench Release -DVANDREL_BENCH=ON
        for b in build-bench/bench/bench_*; do
            [ -f "$b" ] && [ -x "$b" ] && "$b"
        done
        ;;
    *)
        echo "usage: ./build.sh run | test | bench" >&2
        exit 2
        ;;
esac
