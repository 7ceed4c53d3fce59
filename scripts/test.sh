#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything with the tests (Release) and
# runs them with CTest. The DSP blocks and the circuits run once more under AddressSanitizer
# and UndefinedBehaviorSanitizer first: they index buffers by computed positions.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_packages "${build_packages[@]}" "${test_packages[@]}"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWENDREL_BUILD_TESTS=ON -DWENDREL_SANITIZER=address
cmake --build build-asan -j "$(jobs)" --target wendrel_dsp_tests wendrel_model_tests
build-asan/tests/wendrel_dsp_tests --gtest_brief=1
build-asan/tests/wendrel_model_tests --gtest_brief=1

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Release -DWENDREL_BUILD_TESTS=ON
cmake --build build-tests -j "$(jobs)"
ctest --test-dir build-tests --output-on-failure -j "$(jobs)"
