#!/usr/bin/env python3
"""Draws the pictures of the long-term forecast page long.htm.

Into data/image: <code>y.gif, the small symbols of the page's cells (14 pixels high) for the
planets, the nodes, Chiron, the twelve cusps and the nine aspects; <code>.gif, the symbols
of the equatorial-arc row for the planets and aspects that the ladder pictures do not
already hold (their ringed planet style). Into data/: the page's spacers and rules 6.gif,
6h.gif, 4h.gif and 8h.gif. The pictures are the project's own, drawn here from lines, arcs
and circles with the GIF writer of the ladder pictures.

Usage: make_longterm_pictures.py [data folder]   (default: data/ beside tools/)
"""
import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "ladder", os.path.join(HERE, "..", "ladderpictures", "make_ladder_pictures.py"))
ladder = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ladder)

WHITE, INK, STEP, GOLD, SILVER, GREEN, RED, BLUE, BROWN, GREY = range(10)
ring, disc, line, arc, canvas = ladder.ring, ladder.disc, ladder.line, ladder.arc, ladder.canvas


def polyline(points, w=1.1):
    parts = [line(a, b, w) for a, b in zip(points, points[1:])]
    return lambda x, y: any(p(x, y) for p in parts)


def render(size, colour, shapes, framed=False, design=22.0):
    """The shapes of a design square of 22 units drawn into size x size pixels."""
    pic = canvas(size, size, WHITE)
    scale = size / design
    if framed:
        shapes_frame = ring(11, 11, 10.2, 0.7)
        for y, row in enumerate(pic):
            for x in range(size):
                if shapes_frame((x + 0.5) / scale, (y + 0.5) / scale):
                    row[x] = GREY
    for y, row in enumerate(pic):
        for x in range(size):
            px, py = (x + 0.5) / scale, (y + 0.5) / scale
            if any(s(px, py) for s in shapes):
                row[x] = colour
    return pic


def planet_shapes(w):
    return {
        "sun": (GOLD, [ring(11, 11, 6, w), disc(11, 11, 1.8)]),
        "lun": (SILVER, [lambda x, y: math.hypot(x - 11, y - 11) < 7 and math.hypot(x - 14, y - 9) > 6]),
        "mer": (INK, [ring(11, 10, 3.6, w), line((11, 14), (11, 19), w), line((8, 17), (14, 17), w),
                      arc(11, 4, 3.2, 20, 160, w)]),
        "ven": (GREEN, [ring(11, 8, 4.2, w), line((11, 12.5), (11, 19), w), line((8, 16), (14, 16), w)]),
        "mar": (RED, [ring(9, 13, 4.2, w), line((12, 10), (17, 5), w), line((13, 5), (17, 5), w),
                      line((17, 5), (17, 9), w)]),
        "jup": (BLUE, [arc(8, 8, 3.5, 200, 80, w), line((10.5, 10.5), (5, 15), w), line((4, 15), (17, 15), w),
                       line((14, 5), (14, 19), w)]),
        "sat": (BROWN, [line((8, 3), (8, 16), w), line((5, 6), (11, 6), w), arc(11.5, 13, 3.5, 200, 360, w),
                        line((15, 13), (13, 19), w)]),
        "urn": (BLUE, [line((6, 4), (6, 13), w), line((16, 4), (16, 13), w), line((6, 8.5), (16, 8.5), w),
                       line((11, 4), (11, 14), w), ring(11, 17, 2.4, w)]),
        "nep": (GREEN, [line((5.5, 4), (5.5, 8), w), line((16.5, 4), (16.5, 8), w), arc(11, 8, 5.5, 0, 180, w),
                        line((11, 3), (11, 19), w), line((8, 16.5), (14, 16.5), w)]),
        "plu": (BROWN, [ring(11, 6.5, 2.6, w), arc(11, 6, 5.5, 0, 180, w), line((11, 11.5), (11, 19), w),
                        line((8, 16), (14, 16), w)]),
        "suz": (INK, [arc(11, 10, 5, 180, 360, w), ring(5.5, 14.5, 2.2, w), ring(16.5, 14.5, 2.2, w),
                      line((6, 10), (6, 12.3), w), line((16, 10), (16, 12.3), w)]),
        "yuz": (INK, [arc(11, 12, 5, 0, 180, w), ring(5.5, 7.5, 2.2, w), ring(16.5, 7.5, 2.2, w),
                      line((6, 9.7), (6, 12), w), line((16, 9.7), (16, 12), w)]),
        "hir": (INK, [line((10, 3), (10, 13), w), line((10, 8), (15.5, 3.5), w), line((10, 8), (15.5, 12.5), w),
                       ring(10, 16.8, 2.6, w)]),
    }


def aspect_shapes(w):
    harmonious, tense = BLUE, RED
    return {
        "cnj": (INK, [ring(9, 13, 4, w), line((12, 10), (17, 5), w)]),
        "opp": (tense, [ring(6, 16, 3, w), ring(16, 6, 3, w), line((8.2, 13.8), (13.8, 8.2), w)]),
        "kva": (tense, [polyline([(5, 5), (17, 5), (17, 17), (5, 17), (5, 5)], w)]),
        "trn": (harmonious, [polyline([(11, 4), (18.5, 17), (3.5, 17), (11, 4)], w)]),
        "sxt": (harmonious, [line((11, 4), (11, 18), w), line((5, 7.5), (17, 14.5), w),
                             line((5, 14.5), (17, 7.5), w)]),
        "pkv": (tense, [line((5, 17), (17, 17), w), line((5, 17), (15, 6), w)]),
        "ptk": (tense, [polyline([(4, 9), (12, 9), (12, 17), (4, 17), (4, 9)], w), line((12, 9), (18, 3), w)]),
        "psx": (harmonious, [line((6, 6), (11, 15), w), line((16, 6), (11, 15), w), line((5, 17.5), (17, 17.5), w)]),
        "kvi": (harmonious, [line((5, 4.5), (17, 4.5), w), line((11, 4.5), (6, 16), w), line((11, 4.5), (16, 16), w)]),
    }


# Capital letters of the cusp labels on a 5 x 7 grid, as stroke lists.
LETTERS = {
    "A": [[(0, 7), (2.5, 0), (5, 7)], [(1, 4.5), (4, 4.5)]],
    "S": [[(5, 1), (4, 0), (1, 0), (0, 1), (0, 2.8), (1, 3.5), (4, 3.5), (5, 4.2), (5, 6), (4, 7), (1, 7), (0, 6)]],
    "D": [[(0, 0), (0, 7)], [(0, 0), (3, 0), (5, 2), (5, 5), (3, 7), (0, 7)]],
    "I": [[(1, 0), (1, 7)]],
    "C": [[(5, 1), (4, 0), (1, 0), (0, 1), (0, 6), (1, 7), (4, 7), (5, 6)]],
    "M": [[(0, 7), (0, 0), (2.5, 4), (5, 0), (5, 7)]],
    "V": [[(0, 0), (2.5, 7), (5, 0)]],
    "X": [[(0, 0), (5, 7)], [(5, 0), (0, 7)]],
}
ADVANCE = {"I": 3.2}
CUSPS = {"asc": "AS", "dva": "II", "iii": "III", "ic": "IC", "v": "V", "vi": "VI", "dsc": "DS",
         "viii": "VIII", "ix": "IX", "mc": "MC", "xi": "XI", "xii": "XII"}


def label_picture(text, height=14):
    scale = height / 10.0  # letters 7 units high in a 10-unit line
    width_units = sum(ADVANCE.get(ch, 6.6) for ch in text) + 1.4
    width = max(4, int(math.ceil(width_units * scale)))
    strokes, x0 = [], 0.8
    for ch in text:
        for s in LETTERS[ch]:
            strokes.append(polyline([(x0 + px, 1.5 + py) for px, py in s], 0.62))
        x0 += ADVANCE.get(ch, 6.6)
    pic = canvas(width, height, WHITE)
    for y, row in enumerate(pic):
        for x in range(width):
            if any(s((x + 0.5) / scale, (y + 0.5) / scale) for s in strokes):
                row[x] = INK
    return pic


def rule(width, height, rows):
    """A horizontal rule of the given pixel rows (colour by row) on a transparent ground."""
    pic = canvas(width, height, WHITE)
    for y, colour in rows.items():
        for x in range(width):
            pic[y][x] = colour
    return pic


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "data")
    image = os.path.join(data, "image")
    os.makedirs(image, exist_ok=True)
    gif = ladder.write_gif

    # The cells' symbols.
    for code, (colour, shapes) in {**planet_shapes(1.5), **aspect_shapes(1.5)}.items():
        gif(os.path.join(image, code + "y.gif"), render(14, colour, shapes), transparent=WHITE)
    for code, text in CUSPS.items():
        gif(os.path.join(image, code + "y.gif"), label_picture(text), transparent=WHITE)

    # The equatorial-arc row: ringed planets beside the ladder's own seven, plain aspects.
    ladder_planets = {"sun", "lun", "mer", "ven", "mar", "jup", "sat"}
    for code, (colour, shapes) in planet_shapes(1.1).items():
        if code not in ladder_planets and code != "hir":
            gif(os.path.join(image, code + ".gif"), render(22, colour, shapes, framed=True), transparent=WHITE)
    for code, (colour, shapes) in aspect_shapes(1.2).items():
        gif(os.path.join(image, code + ".gif"), render(18, colour, shapes), transparent=WHITE)

    # Spacers and rules of the page.
    gif(os.path.join(data, "6.gif"), canvas(1, 2, WHITE), transparent=WHITE)
    gif(os.path.join(data, "6h.gif"), rule(60, 6, {3: GREY}), transparent=WHITE)
    gif(os.path.join(data, "4h.gif"), rule(90, 4, {1: STEP, 2: STEP}), transparent=WHITE)
    gif(os.path.join(data, "8h.gif"), rule(90, 8, {2: STEP, 5: STEP}), transparent=WHITE)


if __name__ == "__main__":
    main()
