#!/usr/bin/env python3
"""Writes small PNG seeds for the png_image fuzz target into the folder given: hand-made
ones, and the smallest baked art in the art folder given (if any), of one strip and of several.

Each file starts with the target's mode byte (see png_input.h), then the PNG: RGBA images
with a strip index ("wlSt": rows per strip, then where each strip's deflate data starts in
the zlib stream), every filter type, strips that need the row above, and a grey image that
goes to libpng."""
import os
import struct
import sys
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def rows_of(width, height, filters):
    """Filtered rows of a small pattern; the filter bytes cycle through `filters`."""
    rows = []
    for y in range(height):
        body = bytes((x * 7 + y * 13 + c * 29) & 0xFF for x in range(width) for c in range(4))
        rows.append(bytes([filters[y % len(filters)]]) + body)
    return rows


def png(width, height, filters, strip_rows=None, colour=6, channels=4):
    rows = rows_of(width, height, filters) if channels == 4 else [
        b"\0" + bytes(width * channels) for _ in range(height)]
    z = zlib.compressobj(6)
    stream = bytearray(z.compress(b""))
    starts = []
    for y, row in enumerate(rows):
        if strip_rows and y % strip_rows == 0:
            if y:
                stream += z.flush(zlib.Z_FULL_FLUSH)
            starts.append(2 if y == 0 else len(stream))
        stream += z.compress(row)
    stream += z.flush()
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0))
    if strip_rows:
        out += chunk(b"wlSt", struct.pack(">I", strip_rows) + b"".join(
            struct.pack(">I", s) for s in starts))
    half = len(stream) // 2  # two IDAT chunks: the reader joins them
    out += chunk(b"IDAT", bytes(stream[:half])) + chunk(b"IDAT", bytes(stream[half:]))
    return out + chunk(b"IEND", b"")


SEEDS = {
    "sub_no_index": (1, png(5, 3, [1])),
    "all_filters_strips_of_4": (1, png(3, 13, [0, 1, 2, 3, 4], strip_rows=4)),
    "strips_of_64": (3, png(2, 130, [1, 4, 2], strip_rows=64)),
    "strips_refer_up": (7, png(4, 9, [2, 3, 4], strip_rows=3)),
    "grey_for_libpng": (1, png(6, 4, [0], colour=0, channels=1)),
}



def baked(art, count=2):
    """The smallest baked PNGs of at most 64 rows, and of more."""
    found = []
    for top, _, names in os.walk(art):
        for name in names:
            path = os.path.join(top, name)
            if name.endswith(".png") and os.path.getsize(path) < 4096:
                with open(path, "rb") as f:
                    head = f.read(24)
                found.append((os.path.getsize(path), struct.unpack(">I", head[20:24])[0] > 64, path))
    found.sort()
    for tall in (False, True):
        for _, _, path in [f for f in found if f[1] == tall][:count]:
            with open(path, "rb") as f:
                yield "baked_" + os.path.basename(path)[:-4], f.read()


folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
if len(sys.argv) > 2:
    for k, (name, data) in enumerate(baked(sys.argv[2])):
        SEEDS[name] = (1 + 2 * (k % 2), data)
for name, (mode, data) in SEEDS.items():
    with open(os.path.join(folder, "seed-" + name + ".png"), "wb") as f:
        f.write(bytes([mode]) + data)
