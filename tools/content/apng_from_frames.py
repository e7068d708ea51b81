#!/usr/bin/env python3
"""Joins PNG frames of one size (as `quillo sim --screenshot` writes them) into an animated PNG.

Usage: python3 tools/content/apng_from_frames.py OUT.png DELAY_MS FRAME.png...
Each frame's compressed image data is carried over as it is, so nothing is decoded.
"""
import struct
import sys
import zlib


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at = 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    out, delay, frames = argv[1], int(argv[2]), argv[3:]
    header, parts = None, []
    for name in frames:
        with open(name, "rb") as f:
            found = dict()
            idat = b""
            for kind, body in chunks(f.read()):
                if kind == b"IHDR":
                    found["IHDR"] = body
                elif kind == b"IDAT":
                    idat += body
        if header is None:
            header = found["IHDR"]
        elif found["IHDR"] != header:
            print("%s: not the size and kind of the first frame" % name, file=sys.stderr)
            return 3
        parts.append(idat)
    width, height = struct.unpack(">II", header[:8])
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"acTL", struct.pack(">II", len(parts), 0))
    sequence = 0
    for i, data in enumerate(parts):
        png += chunk(b"fcTL", struct.pack(">IIIIIHHBB", sequence, width, height, 0, 0, delay, 1000, 0, 0))
        sequence += 1
        if i == 0:
            png += chunk(b"IDAT", data)
        else:
            png += chunk(b"fdAT", struct.pack(">I", sequence) + data)
            sequence += 1
    png += chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
