#!/usr/bin/env python3
"""Writes the artwork fixtures of the artwork and print tests into this folder
(or the folder given). Pages are 100 x 60 mm unless said; every coordinate
below is in mm from the page's top left, y down (PDF's y-up points are made
on output). The tests hold the same geometry.

  cut-shapes.pdf  red rect (10,15)-(75,45) in DeviceRGB; in Separation
                  CutContour, stroked: rect (5,5)-(95,55), circle r 10 at
                  (80,30) (four Bezier arcs), open Bezier (10,50) (20,38)
                  (35,58) (45,50).
  cut-xform.pdf   under cm [0 -.5 -.5 0 ...]: local rect (0,0)-(40,20) lands on
                  (50,20)-(60,40), filled in CutContour; a Form XObject moved
                  by its /Matrix paints rect (20,50)-(30,55) in Separation
                  "Kiss"; rect (70,45)-(90,55) in Separation "Perf" (artwork).
  cut-filled.pdf  rect (10,10)-(40,30) with B: fill red, stroke CutContour;
                  rect (60,10)-(90,30) with B: fill and stroke CutContour.
  cut-clipped.pdf CutContour circle r 10 at (50,30) under a clip that keeps
                  only x < 50: the cut path is the whole circle.
  cut-image.pdf   a 2 x 2 RGB image (red, green / blue, white) over
                  (10,10)-(50,50) and a CutContour rect (5,5)-(55,55).
  no-cut.pdf      red rect (10,15)-(75,45), Perf rect (70,45)-(90,55).
  cut-layer.pdf   optional content "Cut lines": black stroked rect
                  (5,5)-(95,55); "Art": red rect (10,15)-(75,45).
  cut-layer-hidden.pdf  the same with "Cut lines" set not to print.
  tall-100.pdf, tall-1000.pdf  100 mm wide, 100 / 1000 mm long: every 100 mm
                  a red rect (10,y+10)-(60,y+60) and a CutContour rect
                  (5,y+5)-(95,y+95).
  cut-shapes.svg  the shapes of cut-shapes.pdf and cut-xform.pdf marked by
                  class, id and inkscape:label.
"""
import os
import sys

MM = 72.0 / 25.4
K = 0.5522847498307936  # 4/3 (sqrt 2 - 1): a quarter circle as one cubic


def f(v):
    s = ("%.5f" % v).rstrip("0").rstrip(".")
    return s if s not in ("-0", "") else "0"


def write_pdf(path, objects):
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % i + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for o in offsets:
        out += b"%010d 00000 n \n" % o
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as fh:
        fh.write(out)


def stream(data, extra=b""):
    if isinstance(data, str):
        data = data.encode("latin-1")
    return b"<< /Length %d %s>>\nstream\n" % (len(data), extra) + data + b"\nendstream"


def sep(name):
    return (b"[/Separation /%s /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
            b"/C1 [1 0 0 0] /N 1 >>]" % name)


class Pdf:
    def __init__(self, w_mm, h_mm):
        self.w, self.h = w_mm, h_mm
        self.ops = []

    def pt(self, x, y):
        return "%s %s" % (f(x * MM), f((self.h - y) * MM))

    def rect(self, x0, y0, x1, y1):
        self.ops.append("%s %s %s re" % (self.pt(x0, y1), f((x1 - x0) * MM), f((y1 - y0) * MM)))

    def circle(self, cx, cy, r):
        k, p = K * r, self.pt
        self.ops.append("%s m" % p(cx, cy - r))
        self.ops.append("%s %s %s c" % (p(cx + k, cy - r), p(cx + r, cy - k), p(cx + r, cy)))
        self.ops.append("%s %s %s c" % (p(cx + r, cy + k), p(cx + k, cy + r), p(cx, cy + r)))
        self.ops.append("%s %s %s c" % (p(cx - k, cy + r), p(cx - r, cy + k), p(cx - r, cy)))
        self.ops.append("%s %s %s c h" % (p(cx - r, cy - k), p(cx - k, cy - r), p(cx, cy - r)))

    def op(self, s):
        self.ops.append(s)

    def content(self):
        return "\n".join(self.ops) + "\n"


def page(w_mm, h_mm, content, resources, extra=(), catalog=b"<< /Type /Catalog /Pages 2 0 R >>"):
    objs = [catalog,
            b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %s %s] /Resources %s /Contents 4 0 R >>"
            % (f(w_mm * MM).encode(), f(h_mm * MM).encode(), resources),
            stream(content)]
    objs.extend(extra)
    return objs


def cut_shapes(path):
    p = Pdf(100, 60)
    p.op("1 0 0 rg")
    p.rect(10, 15, 75, 45)
    p.op("f")
    p.op("q /CS0 CS 1 SCN 0.5 w")
    p.rect(5, 5, 95, 55)
    p.op("S")
    p.circle(80, 30, 10)
    p.op("S")
    p.op("%s m %s %s %s c S" % (p.pt(10, 50), p.pt(20, 38), p.pt(35, 58), p.pt(45, 50)))
    p.op("Q")
    res = b"<< /ColorSpace << /CS0 5 0 R >> >>"
    write_pdf(path, page(100, 60, p.content(), res, [sep(b"CutContour")]))


def cut_xform(path):
    h = 60
    p = Pdf(100, h)
    # page x = 60 - v/2, y = 20 + u/2 for local (u, v) in mm; in points with
    # PDF's y up: x' = -0.5 V + 60 MM, y' = -0.5 U + (h - 20) MM.
    p.op("q 0 -0.5 -0.5 0 %s %s cm /CS0 cs 1 scn" % (f(60 * MM), f((h - 20) * MM)))
    p.op("0 0 %s %s re f Q" % (f(40 * MM), f(20 * MM)))
    # The form draws (0,0)-(10,5) mm in its own space, y up from its bottom
    # left, and its /Matrix moves it to (20,55) (bottom left) on the page.
    form = "/CS1 cs 1 scn 0 0 %s %s re f\n" % (f(10 * MM), f(5 * MM))
    p.op("q /Fm0 Do Q")
    p.op("/CS2 cs 1 scn")
    p.rect(70, 45, 90, 55)
    p.op("f")
    res = b"<< /ColorSpace << /CS0 5 0 R /CS2 7 0 R >> /XObject << /Fm0 8 0 R >> >>"
    formobj = stream(form, b"/Type /XObject /Subtype /Form /BBox [0 0 100 100] "
                     b"/Matrix [1 0 0 1 %s %s] /Resources << /ColorSpace << /CS1 6 0 R >> >> "
                     % (f(20 * MM).encode(), f((h - 55) * MM).encode()))
    write_pdf(path, page(100, h, p.content(), res,
                         [sep(b"CutContour"), sep(b"Kiss"), sep(b"Perf"), formobj]))


def cut_filled(path):
    p = Pdf(100, 60)
    p.op("/CS0 CS 1 SCN 0.5 w 1 0 0 rg")
    p.rect(10, 10, 40, 30)
    p.op("B")
    p.op("/CS0 cs 1 scn")
    p.rect(60, 10, 90, 30)
    p.op("B")
    res = b"<< /ColorSpace << /CS0 5 0 R >> >>"
    write_pdf(path, page(100, 60, p.content(), res, [sep(b"CutContour")]))


def cut_clipped(path):
    p = Pdf(100, 60)
    p.op("q")
    p.rect(0, 0, 50, 60)
    p.op("W n /CS0 CS 1 SCN 0.5 w")
    p.circle(50, 30, 10)
    p.op("S Q")
    res = b"<< /ColorSpace << /CS0 5 0 R >> >>"
    write_pdf(path, page(100, 60, p.content(), res, [sep(b"CutContour")]))


def cut_image(path):
    p = Pdf(100, 60)
    p.op("q %s 0 0 %s %s %s cm /Im0 Do Q" % (f(40 * MM), f(40 * MM), f(10 * MM), f(10 * MM)))
    p.op("q /CS0 CS 1 SCN 0.5 w")
    p.rect(5, 5, 55, 55)
    p.op("S Q")
    res = b"<< /ColorSpace << /CS0 5 0 R >> /XObject << /Im0 6 0 R >> >>"
    pixels = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255]).decode("latin-1")
    image = stream(pixels, b"/Type /XObject /Subtype /Image /Width 2 /Height 2 "
                   b"/ColorSpace /DeviceRGB /BitsPerComponent 8 ")
    write_pdf(path, page(100, 60, p.content(), res, [sep(b"CutContour"), image]))


def no_cut(path):
    p = Pdf(100, 60)
    p.op("1 0 0 rg")
    p.rect(10, 15, 75, 45)
    p.op("f /CS0 cs 1 scn")
    p.rect(70, 45, 90, 55)
    p.op("f")
    res = b"<< /ColorSpace << /CS0 5 0 R >> >>"
    write_pdf(path, page(100, 60, p.content(), res, [sep(b"Perf")]))


def cut_layer(path):
    p = Pdf(100, 60)
    p.op("/OC /oc1 BDC 0 G 0.5 w")
    p.rect(5, 5, 95, 55)
    p.op("S EMC")
    p.op("/OC /oc2 BDC 1 0 0 rg")
    p.rect(10, 15, 75, 45)
    p.op("f EMC")
    res = b"<< /Properties << /oc1 5 0 R /oc2 6 0 R >> >>"
    catalog = (b"<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R 6 0 R] "
               b"/D << /Order [5 0 R 6 0 R] >> >> >>")
    write_pdf(path, page(100, 60, p.content(), res,
                         [b"<< /Type /OCG /Name (Cut lines) >>", b"<< /Type /OCG /Name (Art) >>"],
                         catalog))


def cut_layer_hidden(path):
    p = Pdf(100, 60)
    p.op("/OC /oc1 BDC 0 G 0.5 w")
    p.rect(5, 5, 95, 55)
    p.op("S EMC")
    p.op("/OC /oc2 BDC 1 0 0 rg")
    p.rect(10, 15, 75, 45)
    p.op("f EMC")
    res = b"<< /Properties << /oc1 5 0 R /oc2 6 0 R >> >>"
    catalog = (b"<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [5 0 R 6 0 R] /D << "
               b"/Order [5 0 R 6 0 R] /AS [<< /Event /Print /OCGs [5 0 R 6 0 R] "
               b"/Category [/Print] >> << /Event /View /OCGs [5 0 R 6 0 R] /Category [/View] >>] "
               b">> >> >>")
    write_pdf(path, page(100, 60, p.content(), res,
                         [b"<< /Type /OCG /Name (Cut lines) /Usage << /Print << /PrintState /OFF >> "
                          b"/View << /ViewState /ON >> >> >>",
                          b"<< /Type /OCG /Name (Art) >>"], catalog))


def tall(path, length):
    p = Pdf(100, length)
    for y in range(0, length, 100):
        p.op("1 0 0 rg")
        p.rect(10, y + 10, 60, y + 60)
        p.op("f")
    p.op("q /CS0 CS 1 SCN 0.5 w")
    for y in range(0, length, 100):
        p.rect(5, y + 5, 95, y + 95)
        p.op("S")
    p.op("Q")
    res = b"<< /ColorSpace << /CS0 5 0 R >> >>"
    write_pdf(path, page(100, length, p.content(), res, [sep(b"CutContour")]))


SVG = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     version="1.1" width="100mm" height="60mm" viewBox="0 0 100 60">
  <rect x="10" y="15" width="65" height="30" fill="red"/>
  <g class="print CutContour" fill="none" stroke="#00ffff" stroke-width="0.35">
    <rect x="5" y="5" width="90" height="50"/>
    <g transform="translate(80,30) scale(2)">
      <circle cx="0" cy="0" r="5" stroke-width="0.175"/>
    </g>
    <path d="M10,50 C20,38 35,58 45,50"/>
  </g>
  <g transform="translate(60,20) rotate(90)">
    <rect id="cutcontour" x="0" y="0" width="40" height="20" transform="scale(0.5)" fill="#00ffff"/>
  </g>
  <path inkscape:label="Kiss" d="m20,50 h10 v5 h-10 z" fill="none" stroke="blue"/>
  <rect x="70" y="45" width="20" height="10" fill="#ff00ff"/>
</svg>
"""


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    cut_shapes(os.path.join(out, "cut-shapes.pdf"))
    cut_xform(os.path.join(out, "cut-xform.pdf"))
    cut_filled(os.path.join(out, "cut-filled.pdf"))
    cut_clipped(os.path.join(out, "cut-clipped.pdf"))
    cut_image(os.path.join(out, "cut-image.pdf"))
    no_cut(os.path.join(out, "no-cut.pdf"))
    cut_layer(os.path.join(out, "cut-layer.pdf"))
    cut_layer_hidden(os.path.join(out, "cut-layer-hidden.pdf"))
    tall(os.path.join(out, "tall-100.pdf"), 100)
    tall(os.path.join(out, "tall-1000.pdf"), 1000)
    with open(os.path.join(out, "cut-shapes.svg"), "w") as fh:
        fh.write(SVG)


if __name__ == "__main__":
    main()
