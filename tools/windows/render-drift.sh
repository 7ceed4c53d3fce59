#!/usr/bin/env bash
# How far the Windows renderer's output is from the Linux one's over ten minutes of playing, per
# type: the built-in demo phrase looped to ten minutes, rendered by both, the peak difference
# per minute (does it grow?). A measurement, not a test; run it after scripts/build-windows.sh.
#
#   tools/windows/render-drift.sh [WINDOWS_TREE] [LINUX_TREE]   (defaults: build-windows, build-tests)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/common.sh
windows_tree=$(realpath "${1:-$(build_tree windows)}")
linux_tree=$(realpath "${2:-$(build_tree tests)}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source tests/windows/wine-environment.sh "$windows_tree/wine"

"$linux_tree/tools/render/$renderer" --demo "$work/demo" >/dev/null
# The phrase again and again, to ten minutes (a 32-bit float WAV's data chunk, repeated).
python3 - "$work/demo/input.wav" "$work/long.wav" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
position, header, samples = 12, None, None
while position + 8 <= len(data):
    chunk, size = data[position:position + 4], struct.unpack_from("<I", data, position + 4)[0]
    if chunk == b"fmt ":
        header = data[position:position + 8 + size]
        channels, rate, bits = struct.unpack_from("<H", data, position + 10)[0], struct.unpack_from("<I", data, position + 12)[0], struct.unpack_from("<H", data, position + 22)[0]
    elif chunk == b"data":
        samples = data[position + 8:position + 8 + size]
    position += 8 + size + (size & 1)
frame = channels * bits // 8
body = samples * (600 * rate * frame // len(samples) + 1)
body = body[: 600 * rate * frame]
with open(sys.argv[2], "wb") as out:
    out.write(b"RIFF" + struct.pack("<I", 4 + len(header) + 8 + len(body)) + b"WAVE" + header)
    out.write(b"data" + struct.pack("<I", len(body)) + body)
PY

for type in 1 2 3; do
    "$linux_tree/tools/render/$renderer" --type "$type" --tail 0 "$work/long.wav" "$work/linux.wav" >/dev/null
    wine "$windows_tree/tools/render/$renderer.exe" --type "$type" --tail 0 "$work/long.wav" "$work/windows.wav" >/dev/null
    echo "Type $type, ten minutes: $(tools/check/wav-difference.py "$work/linux.wav" "$work/windows.wav" --windows 60)"
done
