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
        return layout, list(values)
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
    differences = [abs(x - y) for x, y in zip(a, b)]
    differing = [i for i, d in enumerate(differences) if d != 0.0]
    first = f", the first at {differing[0] // channels / rate:.3f} s" if differing else ""
    print(f"peak difference {decibels(max(differences, default=0.0))}, "
          f"{len(differing)} of {len(differences)} samples differ{first}")
    if arguments.windows > 0.0:
        step = max(1, int(arguments.windows * rate)) * channels
        for start in range(0, len(differences), step):
            window = differences[start:start + step]
            print(f"  {start // channels / rate:8.1f} s  {decibels(max(window))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
