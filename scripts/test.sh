#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything with the tests (Release) and
# runs them with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_packages "${build_packages[@]}" "${test_packages[@]}"

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Release -DWENDREL_BUILD_TESTS=ON
cmake --build build-tests -j "$(jobs)"
ctest --test-dir build-tests --output-on-failure -j "$(jobs)"
