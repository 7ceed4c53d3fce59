#!/usr/bin/env python3
"""A WAV file's audio again and again, to a length: loop-wav.py IN.wav OUT.wav SECONDS.

Repeats the data chunk as it stands (any sample format), so that a long render plays the same
phrase throughout.
"""
import struct
import sys


def main():
    source, target, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    data = open(source, "rb").read()
    position, header, samples = 12, None, None
    while position + 8 <= len(data):
        chunk, size = data[position:position + 4], struct.unpack_from("<I", data, position + 4)[0]
        if chunk == b"fmt ":
            header = data[position:position + 8 + size]
            channels = struct.unpack_from("<H", data, position + 10)[0]
            rate = struct.unpack_from("<I", data, position + 12)[0]
            bits = struct.unpack_from("<H", data, position + 22)[0]
        elif chunk == b"data":
            samples = data[position + 8:position + 8 + size]
        position += 8 + size + (size & 1)
    if header is None or samples is None:
        sys.exit(f"{source} has no format or no data")
    frame = channels * bits // 8
    length = int(seconds * rate) * frame
    body = (samples * (length // len(samples) + 1))[:length]
    with open(target, "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", 4 + len(header) + 8 + len(body)) + b"WAVE" + header)
        out.write(b"data" + struct.pack("<I", len(body)) + body)


if __name__ == "__main__":
    main()
