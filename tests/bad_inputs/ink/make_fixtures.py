#!/usr/bin/env python3
"""Writes the damaged saved-patch files (.INK) the bitmap reader must refuse."""
import struct


def bmp(width, height, bits, compression=0, pixels=None, off=54):
    if pixels is None:
        pixels = b"\0" * (abs(width) * abs(height) * max(bits // 8, 1))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels), 0, 0, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, off)
    return head + info + pixels


fixtures = {
    "rgb24.INK": bmp(2, 2, 24),
    "rle.INK": bmp(2, 2, 32, compression=1),
    "short.INK": bmp(4, 4, 32)[:-5],
    "huge.INK": bmp(100000, 100000, 32, pixels=b""),
    "zero_width.INK": bmp(0, 4, 32, pixels=b""),
    "offset_past_end.INK": bmp(1, 1, 32, off=4000),
    "not_a_bitmap.INK": b"GIF89a" + b"\0" * 60,
}
for name, data in fixtures.items():
    with open(name, "wb") as f:
        f.write(data)
