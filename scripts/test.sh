#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything with the tests (Release) and
# runs them with CTest. Before that, a check of the source formatting and three sanitizer runs:
#  - the DSP blocks and the circuits under AddressSanitizer and UndefinedBehaviorSanitizer
#    (they index buffers by computed positions);
#  - the processor's audio and message threads at once under ThreadSanitizer;
#  - the host-state and preset-file readers under libFuzzer (clang), for a bounded time each,
#    starting from the saved corpus in tests/fuzz/corpus.
# After them, scripts/build-arm64.sh cross-builds for 64-bit ARM and runs the tests under qemu,
# and scripts/package.sh packages both trees, whose packages tests/scripts/package-check.sh checks.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_packages "${build_packages[@]}" "${test_packages[@]}" "${package_packages[@]}"
use_ccache

scripts/check-format.sh

configure asan
cmake --build "$(build_tree asan)" -j "$(jobs)" --target wendrel_dsp_tests wendrel_model_tests
"$(build_tree asan)"/tests/wendrel_dsp_tests --gtest_brief=1
"$(build_tree asan)"/tests/wendrel_model_tests --gtest_brief=1

# The picture generator is a build tool: built once, plainly, in the tests tree; the thread
# sanitizer and fuzzing trees draw with it (their presets name it).
configure tests
cmake --build "$(build_tree tests)" -j "$(jobs)" --target wendrel-artwork

configure tsan
cmake --build "$(build_tree tsan)" -j "$(jobs)" --target wendrel_concurrency_tests
TSAN_OPTIONS="halt_on_error=1" "$(build_tree tsan)"/tests/wendrel_concurrency_tests --gtest_brief=1

configure fuzz
fuzz=$(build_tree fuzz)
cmake --build "$fuzz" -j "$(jobs)" --target wendrel_state_fuzzer wendrel_preset_fuzzer
for reader in state preset; do
    corpus=$fuzz/corpus-$reader
    mkdir -p "$corpus"
    cp tests/fuzz/corpus/$reader/* "$corpus/"
    "$fuzz"/tests/fuzz/wendrel_${reader}_fuzzer -max_total_time="${FUZZ_SECONDS:-30}" -seed="${FUZZ_SEED:-2090}" -artifact_prefix="$fuzz/" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
done

cmake --build "$(build_tree tests)" -j "$(jobs)"
ctest --test-dir "$(build_tree tests)" --output-on-failure -j "$(jobs)"

# The same on 64-bit ARM: cross-built, its tests run under qemu, its renderer's bits compared.
scripts/build-arm64.sh

# The packages, from the trees above, and what they hold.
scripts/package.sh --trees "$(build_tree tests)" "$(build_tree arm64)" --out "$(build_tree tests)/dist"
tests/scripts/package-check.sh "$(build_tree tests)/dist"
