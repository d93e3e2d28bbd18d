#!/usr/bin/env python3
"""Writes the damaged pictures (.PrvBMP) the preview picture reader must refuse."""
import struct


def bmp(width, height, bits, compression=0, pixels=None, off=54):
    if pixels is None:
        row = (abs(width) * max(bits // 8, 1) + 3) // 4 * 4
        pixels = b"\0" * (row * abs(height))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels), 0, 0, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, off)
    return head + info + pixels


fixtures = {
    "palette8.PrvBMP": bmp(2, 2, 8),
    "rle.PrvBMP": bmp(2, 2, 24, compression=1),
    "short.PrvBMP": bmp(4, 4, 24)[:-5],
    "huge.PrvBMP": bmp(100000, 100000, 24, pixels=b""),
    "zero_width.PrvBMP": bmp(0, 4, 24, pixels=b""),
    "negative_width.PrvBMP": bmp(-3, 3, 24),
    "offset_past_end.PrvBMP": bmp(1, 1, 24, off=4000),
    "header_only.PrvBMP": bmp(1, 1, 24)[:30],
    "not_a_bitmap.PrvBMP": b"GIF89a" + b"\0" * 60,
}
for name, data in fixtures.items():
    with open(name, "wb") as f:
        f.write(data)
