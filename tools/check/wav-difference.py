#!/usr/bin/env python3
"""How far apart two renders are: the peak of their sample-by-sample difference, in dBFS.

    wav-difference.py A.wav B.wav [--windows SECONDS]

Reads 32-bit float or 16/24-bit integer WAV files of the same layout. Prints one line: the peak
difference (dBFS, "identical" when every sample is the same), how many samples differ, and the
first that does; with --windows, also one line per window of that many seconds, so that a
difference that grows over a long render shows. Exits 2 when the files cannot be compared.
"""
import argparse
import math
import struct
import sys
from array import array


def read_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path} is not a WAV file")
    position, layout, samples = 12, None, None
    while position + 8 <= len(data):
        chunk, size = data[position:position + 4], struct.unpack_from("<I", data, position + 4)[0]
        body = data[position + 8:position + 8 + size]
        if chunk == b"fmt ":
            tag, channels, rate = struct.unpack_from("<HHI", body)
            bits = struct.unpack_from("<H", body, 14)[0]
            if tag == 0xFFFE:
                tag = struct.unpack_from("<H", body, 24)[0]
            layout = (tag, channels, rate, bits)
        elif chunk == b"data":
            samples = body
        position += 8 + size + (size & 1)
    if layout is None or samples is None:
        raise ValueError(f"{path} has no format or no data")
    tag, channels, rate, bits = layout
    if tag == 3 and bits == 32:
        values = array("f")
        values.frombytes(samples[: len(samples) // 4 * 4])
        if sys.byteorder != "little":
            values.byteswap()
        return layout, values
    if tag == 1 and bits in (16, 24):
        width, scale = bits // 8, float(1 << (bits - 1))
        values = [int.from_bytes(samples[i:i + width], "little", signed=True) / scale
                  for i in range(0, len(samples) - width + 1, width)]
        return layout, values
    raise ValueError(f"{path}: format {tag} with {bits} bits is not read here")


def decibels(peak):
    return "identical" if peak == 0.0 else f"{20.0 * math.log10(peak):.1f} dBFS"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("first")
    parser.add_argument("second")
    parser.add_argument("--windows", type=float, default=0.0, metavar="SECONDS")
    arguments = parser.parse_args()
    try:
        (layout, a), (other, b) = read_wav(arguments.first), read_wav(arguments.second)
    except (OSError, ValueError, struct.error) as error:
        print(f"wav-difference: {error}", file=sys.stderr)
        return 2
    if layout != other or len(a) != len(b):
        print("wav-difference: the files differ in format or length", file=sys.stderr)
        return 2

    channels, rate = layout[1], layout[2]
    # Window by window, so that a long render needs no list of every difference.
    step = max(1, int((arguments.windows or 60.0) * rate)) * channels
    peak, differing, first, windows = 0.0, 0, None, []
    for start in range(0, len(a), step):
        window_peak = 0.0
        for i, (x, y) in enumerate(zip(a[start:start + step], b[start:start + step])):
            if x != y:
                difference = abs(x - y)
                differing += 1
                first = start + i if first is None else first
                window_peak = max(window_peak, difference)
        windows.append((start, window_peak))
        peak = max(peak, window_peak)
    where = f", the first at {first // channels / rate:.3f} s" if first is not None else ""
    print(f"peak difference {decibels(peak)}, {differing} of {len(a)} samples differ{where}")
    if arguments.windows > 0.0:
        for start, window_peak in windows:
            print(f"  {start // channels / rate:8.1f} s  {decibels(window_peak)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
