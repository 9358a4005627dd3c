#!/usr/bin/env python3
"""Draws the pictures of the planetary ladder and planetary hours pages into data/image:
lestnica.gif, the ladder the planets stand on; sun.gif, lun.gif, mer.gif, ven.gif, mar.gif,
jup.gif and sat.gif, the seven classical planets drawn as simple signs in a ring (the ladder
and the day headers of the hours table); sunf.gif ... satf.gif, the same signs without the
ring for the hour cells; 00.gif, an empty spacer. Also writes the pages' style sheet
vivi.css into the folder above. The pictures are the project's own, drawn here from lines
and circles.

Usage: make_ladder_pictures.py [output folder]   (default: data/image beside tools/)
"""
import math
import os
import struct
import sys

WHITE, INK, STEP, GOLD, SILVER, GREEN, RED, BLUE, BROWN, GREY = range(10)
PALETTE = [(255, 255, 255), (40, 40, 60), (190, 170, 130), (215, 160, 0), (120, 130, 160),
           (30, 140, 70), (200, 40, 30), (40, 90, 200), (120, 80, 40), (225, 225, 225)]


def write_gif(path, pixels, transparent=None):
    """A GIF87a/89a picture with a 16-colour palette; the LZW stream is restarted with a
    clear code often enough that every code stays five bits wide."""
    height, width = len(pixels), len(pixels[0])
    palette = PALETTE + [(0, 0, 0)] * (16 - len(PALETTE))
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0xF3, 0, 0)
    for r, g, b in palette:
        out += bytes((r, g, b))
    if transparent is not None:
        out += bytes((0x21, 0xF9, 4, 1, 0, 0, transparent, 0))
    out += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    clear, end = 16, 17
    codes = []
    run = 0
    for row in pixels:
        for p in row:
            if run == 0:
                codes.append(clear)
            codes.append(p)
            run = (run + 1) % 12
    codes.append(end)
    bits, nbits, data = 0, 0, bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += 5
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    out += bytes((4,))
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out += bytes((len(chunk),)) + chunk
    out += b"\x00\x3B"
    with open(path, "wb") as f:
        f.write(out)


def seg(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def canvas(w, h, colour=WHITE):
    return [[colour] * w for _ in range(h)]


def paint(pic, colour, inside):
    for y, row in enumerate(pic):
        for x in range(len(row)):
            if inside(x + 0.5, y + 0.5):
                row[x] = colour


def ring(cx, cy, r, w=1.1):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) < w


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) < r


def line(a, b, w=1.1):
    return lambda x, y: seg(x, y, a, b) < w


def planet(colour, *shapes, framed=True):
    pic = canvas(22, 22, WHITE)
    if framed:
        paint(pic, GREY, ring(11, 11, 10.2, 0.7))
    for s in shapes:
        paint(pic, colour, s)
    return pic


def arc(cx, cy, r, start, stop, w=1.1):
    def inside(x, y):
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        within = start <= a <= stop if start <= stop else a >= start or a <= stop
        return within and abs(math.hypot(x - cx, y - cy) - r) < w
    return inside


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "image")
    os.makedirs(folder, exist_ok=True)

    # The ladder: four steps rising to the middle from both sides, as the page's rows stand.
    ladder = canvas(240, 150, WHITE)
    for k in range(4):
        y = 36 * k + 30
        half = 24 + 32 * k
        paint(ladder, STEP, line((120 - half, y), (120 + half, y), 1.6))
        paint(ladder, STEP, line((120 - half, y), (120 - half, y + 36 if k < 3 else 148), 1.2))
        paint(ladder, STEP, line((120 + half, y), (120 + half, y + 36 if k < 3 else 148), 1.2))
    write_gif(os.path.join(folder, "lestnica.gif"), ladder, transparent=WHITE)

    signs = {
        "sun": (GOLD, ring(11, 11, 6), disc(11, 11, 1.6)),
        "lun": (SILVER, lambda x, y: math.hypot(x - 11, y - 11) < 7 and math.hypot(x - 14, y - 9) > 6),
        "mer": (INK, ring(11, 10, 3.6), line((11, 14), (11, 19)), line((8, 17), (14, 17)),
                      arc(11, 4, 3.2, 20, 160)),
        "ven": (GREEN, ring(11, 8, 4.2), line((11, 12.5), (11, 19)), line((8, 16), (14, 16))),
        "mar": (RED, ring(9, 13, 4.2), line((12, 10), (17, 5)), line((13, 5), (17, 5)),
                      line((17, 5), (17, 9))),
        "jup": (BLUE, arc(8, 8, 3.5, 200, 80), line((10.5, 10.5), (5, 15)), line((4, 15), (17, 15)),
                      line((14, 5), (14, 19))),
        "sat": (BROWN, line((8, 3), (8, 16)), line((5, 6), (11, 6)), arc(11.5, 13, 3.5, 200, 360),
                      line((15, 13), (13, 19))),
    }
    for name, (colour, *shapes) in signs.items():
        write_gif(os.path.join(folder, name + ".gif"), planet(colour, *shapes), transparent=WHITE)
        write_gif(os.path.join(folder, name + "f.gif"), planet(colour, *shapes, framed=False),
                  transparent=WHITE)
    write_gif(os.path.join(folder, "00.gif"), canvas(22, 22, WHITE), transparent=WHITE)
    write_style(folder)


STYLE = """body { background: #ffffff; color: #202030; margin: 12px; }
a { color: #990055; }
table { border-collapse: collapse; }
td { vertical-align: middle; padding: 1px 2px; }
.Section1 { font-family: verdana, arial, sans-serif; }
"""


def write_style(folder):
    with open(os.path.join(folder, "..", "vivi.css"), "w", newline="\r\n") as f:
        f.write(STYLE)


if __name__ == "__main__":
    main()
