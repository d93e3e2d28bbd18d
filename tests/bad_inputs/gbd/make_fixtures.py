#!/usr/bin/env python3
"""Writes the "GBD" fixtures: a sphere descriptor of radius 30 with black
lightness 15 in its stored form, once intact and in several damaged forms.
Independent of the driver's own encoder, so the tests also check the format."""
import base64
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
GOOD = os.path.join(HERE, "..", "..", "Drivers", "Gamut", "core", "gamut", "data")


def stream(rows=20, black=15.0, bad_value=None):
    out = struct.pack("<iifii", rows, 20, black, 0, 0)
    for i in range(21):
        for j in range(21):
            hue = (i + 0.5) * 2 * math.pi / 21
            if hue > math.pi:
                hue -= 2 * math.pi  # atan2 range, as a writer produces it
            elevation = (j + 0.5) * math.pi / 21 - math.pi / 2
            radius = 30.0
            if bad_value is not None and (i, j) == (4, 7):
                radius = bad_value
            out += struct.pack("<fff", hue, elevation, radius)
    return out


def lines(data):
    return [base64.b64encode(data[p:p + 45]).decode() for p in range(0, len(data), 45)]


def profile(lns, count=None):
    text = "[Profile]\r\nDESC=fixture\r\n[GBD]\r\n"
    text += "COUNT=%d\r\n" % (len(lns) if count is None else count)
    text += "".join("%d=%s\r\n" % (n, l) for n, l in enumerate(lns))
    text += "[WhitePoint]\r\nXn=0.968\r\nYn=1\r\nZn=0.8867\r\n"
    return text


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", newline="") as f:
        f.write(text)


good = lines(stream())
write(GOOD, "gbd_sphere.icc", profile(good))

write(HERE, "wrong_row_count.icc", profile(lines(stream(rows=19))))
bad = list(good)
bad[5] = bad[5][:20] + "*" + bad[5][21:]
write(HERE, "bad_base64.icc", profile(bad))
write(HERE, "cut_line.icc", profile(good[:7] + [good[7][:58]] + good[8:]))
write(HERE, "missing_lines.icc", profile(good[:100], count=len(good)))
write(HERE, "extra_bytes.icc", profile(lines(stream() + b"\0" * 45)))
write(HERE, "huge_count.icc", profile(good, count=2147483647))
write(HERE, "not_a_number.icc", profile(lines(stream(bad_value=float("nan")))))
# Lines of 44 bytes, each padded: a foreign writer's form that still reads.
write(GOOD, "gbd_sphere_44.icc",
      profile([base64.b64encode(stream()[p:p + 44]).decode() for p in range(0, 5312, 44)]))
