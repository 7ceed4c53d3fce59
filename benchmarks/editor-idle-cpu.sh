#!/usr/bin/env bash
# The open editor's idle CPU: starts the Standalone on a virtual display, lets it settle, and
# reads the process's CPU time over 10 seconds. Usage (from a build tree with the tests):
#   xvfb-run -a benchmarks/editor-idle-cpu.sh build-tests
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
build=${1:-build-tests}
app=$(artefacts "$build")/Standalone/WendrelQT2090
seconds=${SECONDS_TO_MEASURE:-10}

source "$(dirname "$0")/../tests/host/standalone-session.sh"
start_standalone "$app" "$build/tests/host/wendrel_prepare_display"
sleep 1

ticks() { awk '{ print $14 + $15 }' "/proc/$standalone_pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "Standalone with the editor open, idle: %.2f %% of one core (%.3f s of CPU in %d s)\n", 100 * t / hz / s, t / hz, s }'
