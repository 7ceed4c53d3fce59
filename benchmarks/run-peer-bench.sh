#!/usr/bin/env bash
# CPU cost of the built plug-in (LV2 and VST3, each flanger type) next to the peer LV2
# flangers, with the shared side-by-side host. Ratios are to the first peer (Calf Flanger).
#
#   benchmarks/run-peer-bench.sh [BUILD_DIR] [plugbench options, e.g. --seconds 20 --repeats 10]
#
# BEFORE=OTHER_BUILD_DIR adds that build's VST3 (each type) first, to compare two versions in
# the same rounds. The LV2 rows are the bundle of BUILD_DIR only if no other bundle with the
# plug-in's URI is installed (~/.lv2, /usr/lib/lv2): lilv loads the first it finds.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
build=$(realpath -m "${1:-$(build_tree release)}") # relative or absolute
shift || true

artefacts=$(artefacts "$build")
bench=$(cd ../shared/bench && pwd)
export LV2_PATH=$artefacts/LV2${LV2_PATH:+:$LV2_PATH}
export BENCH_BUILD_DIR=${BENCH_BUILD_DIR:-$PWD/build-bench}

uri=https://www.sorvan.com/plugins/WendrelQT2090
vst3=$artefacts/VST3/WendrelQT2090.vst3
plugins=()
if [ -n "${BEFORE:-}" ]; then
    before=$(artefacts "$(cd "$BEFORE" && pwd)")/VST3/WendrelQT2090.vst3
    for type in 0 0.5 1; do
        plugins+=("$before@flangerType=$type")
    done
fi
for type in 0 0.5 1; do
    plugins+=("$vst3@flangerType=$type")
done
for type in 0 0.5 1; do
    plugins+=("$uri@flangerType=$type")
done

exec "$bench/run-bench.sh" "$@" "${plugins[@]}"
