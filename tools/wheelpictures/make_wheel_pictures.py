#!/usr/bin/env python3
"""Draws the small pictures of the chart wheel into the program folder layout (data/):
ASC.BMP and ASB.BMP, the badges behind the angle labels (colour, and black and white);
ZNZ.BMP, the badge behind a sign glyph; ZST.BMP, the same badge with the Sagittarius glyph
on it. The wheel draws ASC, ZNZ and ZST with the colour of pixel (2, 2) left transparent,
so that colour stands outside the round badge and nowhere inside it.

Usage: make_wheel_pictures.py [output folder]   (default: data/ beside tools/)
"""
import math
import os
import struct
import sys

KEY = (255, 0, 255)
SAMPLES = 4  # supersampling per axis for the soft inner edges


def write_bmp(path, pixels):
    """24-bit uncompressed BMP, rows bottom-up, each padded to four bytes."""
    height, width = len(pixels), len(pixels[0])
    row_size = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (row_size - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def seg_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def badge(size, radius, ring, fill, ring_width, outside, strokes=(), stroke_colour=(0, 0, 0), stroke_width=1.6):
    """A round badge: hard outer edge against `outside`, soft ring and strokes inside."""
    c = (size - 1) / 2.0
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            if math.hypot(x - c, y - c) > radius:
                row.append(outside)
                continue
            acc = [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px = x - 0.5 + (sx + 0.5) / SAMPLES
                    py = y - 0.5 + (sy + 0.5) / SAMPLES
                    d = math.hypot(px - c, py - c)
                    colour = ring if d > radius - ring_width else fill
                    for (ax, ay, bx, by) in strokes:
                        if seg_distance(px, py, ax, ay, bx, by) <= stroke_width / 2:
                            colour = stroke_colour
                    for i in range(3):
                        acc[i] += colour[i]
            n = SAMPLES * SAMPLES
            row.append(tuple(int(round(v / n)) for v in acc))
        pixels.append(row)
    return pixels


def sagittarius_strokes(size):
    """The arrow of Sagittarius: a shaft from lower left to upper right, its head, a bar."""
    c = (size - 1) / 2.0
    lo, hi = c - 5.5, c + 5.5
    head = 4.5
    mid = c + 1.0
    return [
        (lo, hi, hi, lo),                # shaft
        (hi, lo, hi - head, lo),         # head, across
        (hi, lo, hi, lo + head),         # head, down
        (mid - 4.0, mid - 4.0 + 2.0, mid + 0.0, mid + 2.0),  # bar across the shaft
    ]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data")
    os.makedirs(out, exist_ok=True)
    white, grey, blue, yellow, black = (255, 255, 255), (165, 165, 165), (0, 0, 200), (255, 255, 0), (0, 0, 0)
    pictures = {
        "ASC.BMP": badge(21, 9.6, blue, yellow, 1.4, KEY),
        "ASB.BMP": badge(21, 9.6, black, white, 1.2, white),
        "ZNZ.BMP": badge(23, 10.6, grey, white, 1.2, KEY),
        "ZST.BMP": badge(23, 10.6, grey, white, 1.2, KEY, sagittarius_strokes(23)),
    }
    for name, pixels in pictures.items():
        write_bmp(os.path.join(out, name), pixels)


if __name__ == "__main__":
    main()
