#!/usr/bin/env bash
# Instructions per stereo sample of each flanger circuit, counted by callgrind: exact and the
# same on every run, where timings on a shared machine vary by a third. With --lines TYPE, the
# source lines that execute them (inlined lines are named by their own file). Builds its own
# tree (Release plus debug information) in build-profile; run scripts/test.sh once first for
# the packages.
#
#   benchmarks/profile-models.sh            # types 1-3: stereo and mono, AVX (if present) and SSE2
#   benchmarks/profile-models.sh --lines 2  # type 2, stereo: instructions per sample by source line
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --lines ]; then
    case "${2:-}" in 1 | 2 | 3) ;; *) echo "usage: $0 [--lines 1|2|3]" >&2; exit 2 ;; esac
fi

source scripts/common.sh
install_packages valgrind

configure profile
cmake --build "$(build_tree profile)" --target wendrel_models_profile -j "$(jobs)" >/dev/null
profile=$(build_tree profile)/benchmarks/wendrel_models_profile
samples=$((100 * 512))

instructions() { # TYPE BLOCKS MODE SET
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$profile" "$@" 2>&1 | awk '/Collected/ { print $4 }'
}

if [ "${1:-}" = --lines ]; then
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" "$profile" "$2" 100 stereo >/dev/null 2>&1
    echo "type $2, stereo: instructions per sample by source line (100 blocks of 512; construction included)"
    callgrind_annotate --auto=yes --show-percs=no "$out" 2>/dev/null |
        awk -v n=$samples '/^ *[0-9,]+ / && !/=>/ { c = $1; gsub(",", "", c); if (c / n >= 2) { $1 = ""; printf "%7.1f %s\n", c / n, $0 } }' |
        sort -rn | head -60
    rm -f "$out"
    exit 0
fi

printf '%-6s %-7s %-5s %s\n' type channels set "instructions per sample"
for type in 1 2 3; do
    for mode in stereo mono; do
        for set in avx sse2; do
            few=$(instructions $type 20 $mode $set)
            many=$(instructions $type 120 $mode $set)
            printf '%-6s %-7s %-5s %d\n' $type $mode $set $(((many - few) / samples))
        done
    done
done
