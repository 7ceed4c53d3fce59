#!/usr/bin/env bash
# CPU cost of the built plug-in (LV2 and VST3, each flanger type) next to the peer LV2
# flangers, with the shared side-by-side host. Ratios are to the first peer (Calf Flanger).
#
#   benchmarks/run-peer-bench.sh [BUILD_DIR] [plugbench options, e.g. --seconds 10 --repeats 3]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true

artefacts=$build/plugin/WendrelQT2090_artefacts/Release
bench=$(cd ../shared/bench && pwd)
export LV2_PATH=$PWD/$artefacts/LV2${LV2_PATH:+:$LV2_PATH}
export BENCH_BUILD_DIR=${BENCH_BUILD_DIR:-$PWD/build-bench}

uri=https://www.sorvan.com/plugins/WendrelQT2090
vst3=$PWD/$artefacts/VST3/WendrelQT2090.vst3
plugins=()
for type in 0 0.5 1; do
    plugins+=("$uri@flangerType=$type" "$vst3@flangerType=$type")
done

exec "$bench/run-bench.sh" "$@" "${plugins[@]}"
