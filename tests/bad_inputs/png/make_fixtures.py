#!/usr/bin/env python3
"""Writes the damaged PNG files the header picture reader must refuse."""
import struct
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, depth=8, colour=2, rows=None, crc_ok=True):
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    if rows is None:
        rows = b"".join(b"\0" + b"\x80" * (3 * width) for _ in range(min(height, 4)))
    idat = chunk(b"IDAT", zlib.compress(rows))
    if not crc_ok:
        idat = idat[:-4] + b"\0\0\0\0"
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + idat + chunk(b"IEND", b"")


good = png(4, 4)
fixtures = {
    "huge.png": png(100000, 100000),
    "wide.png": png(5000, 1),
    "zero_width.png": png(0, 4),
    "truncated.png": good[: len(good) - 30],
    "bad_crc.png": png(4, 4, crc_ok=False),
    "bad_depth.png": png(4, 4, depth=5),
    "short_rows.png": png(4, 4, rows=b"\0\x80\x80"),
    "signature_only.png": b"\x89PNG\r\n\x1a\n",
    "not_a_png.png": b"GIF89a" + b"\0" * 60,
}
for name, data in fixtures.items():
    with open(name, "wb") as f:
        f.write(data)
