#!/usr/bin/python3
"""Builds the astrological glyph fonts "ZIDEREVA" and "verirevuv" into data/Fonts.

Run with the Debian python that carries the fontforge module:
    /usr/bin/python3 tools/fonts/build_fonts.py

Every glyph sits at the Unicode code point that its Windows-1251 byte decodes to (the
table of core/cp1251.cpp, read from there). tools/fonts/glyphs.tsv lists the glyph codes and
where each picture comes from; every other byte shows its own character of DejaVu Sans, so
texts that mix letters, digits and glyphs stay readable.
"""
import math
import os
import pathlib
import re
import sys

# A fixed date in the font headers, so that building again gives the same files.
os.environ.setdefault("SOURCE_DATE_EPOCH", "1700000000")

import fontforge  # noqa: E402 (reads SOURCE_DATE_EPOCH)
import psMat  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
GLYPH_LIST = ROOT / "tools" / "fonts" / "glyphs.tsv"
CODEC_SOURCE = ROOT / "core" / "cp1251.cpp"
OUT_DIR = ROOT / "data" / "Fonts"
SOURCES = {
    "dejavu": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
}
FACES = {"Z": ("ZIDEREVA", "ZIDEREVA.ttf"), "V": ("verirevuv", "verirevuv.ttf")}

EM, ASCENT, DESCENT = 2048, 1556, 492
BOX = 1400          # height of a symbol from the baseline, in font units
SCALE = BOX / 1000  # drawn outlines use a box 1000 units high
PEN = 100           # stroke width of drawn outlines (drawing units)
SIDE = 110          # side bearing of symbols
MAX_SYMBOL_WIDTH = 1800
MAX_LABEL_WIDTH = 1500
MIRROR_BASE = 0xF000  # every glyph is also at U+F000 + byte


# ---------------------------------------------------------------- Windows-1251

def cp1251_table():
    """Code point of every byte 0x00..0xFF, as the system's codec decodes it."""
    text = CODEC_SOURCE.read_text(encoding="utf-8")
    block = re.search(r"kHigh\[64\]\s*=\s*\{(.*?)\};", text, re.S)
    if not block:
        sys.exit("build_fonts: no kHigh table in core/cp1251.cpp")
    high = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{4})", block.group(1))]
    if len(high) != 64:
        sys.exit("build_fonts: kHigh table has %d entries" % len(high))
    return [b if b < 0x80 else high[b - 0x80] if b < 0xC0 else 0x0410 + b - 0xC0
            for b in range(256)]


def read_glyph_list():
    rows = []
    for number, line in enumerate(GLYPH_LIST.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 4:
            sys.exit("glyphs.tsv:%d: expected 4 tab-separated columns" % number)
        byte, faces, source, meaning = parts
        rows.append((int(byte, 16), faces, source, meaning))
    bytes_seen = [r[0] for r in rows]
    if len(set(bytes_seen)) != len(bytes_seen):
        sys.exit("glyphs.tsv: a byte is listed twice")
    return rows


# ---------------------------------------------------------------- drawn outlines

def arc_into(c, cx, cy, r, a0, a1, start):
    """Appends to contour c an arc of the circle (cx, cy, r) from angle a0 to a1 (degrees);
    with start the arc begins the contour, otherwise it continues from its last point."""
    steps = max(1, int(math.ceil(abs(a1 - a0) / 90.0)))
    da = math.radians(a1 - a0) / steps
    a = math.radians(a0)
    if start:
        c.moveTo(cx + r * math.cos(a), cy + r * math.sin(a))
    k = 4.0 / 3.0 * math.tan(da / 4)
    for _ in range(steps):
        b = a + da
        p0 = (cx + r * math.cos(a), cy + r * math.sin(a))
        p3 = (cx + r * math.cos(b), cy + r * math.sin(b))
        p1 = (p0[0] - k * r * math.sin(a), p0[1] + k * r * math.cos(a))
        p2 = (p3[0] + k * r * math.sin(b), p3[1] - k * r * math.cos(b))
        c.cubicTo(p1, p2, p3)
        a = b


class Drawing:
    """Stroked lines and arcs plus filled shapes, in drawing units (box 1000 high)."""

    def __init__(self):
        self.strokes = fontforge.layer()
        self.fills = fontforge.layer()

    def polyline(self, *points, closed=False):
        # One stroke per segment: round caps then make the joins, which keeps the stroker
        # away from the sharp corners it handles badly.
        ends = list(points) + ([points[0]] if closed else [])
        for a, b in zip(ends, ends[1:]):
            c = fontforge.contour()
            c.moveTo(*a)
            c.lineTo(*b)
            self.strokes += c

    def line(self, x1, y1, x2, y2):
        self.polyline((x1, y1), (x2, y2))

    def arc(self, cx, cy, r, a0, a1):
        c = fontforge.contour()
        arc_into(c, cx, cy, r, a0, a1, True)
        self.strokes += c

    def circle(self, cx, cy, r):
        self.strokes += circle_contour(cx, cy, r)

    def fill(self, layer):
        """Adds filled shapes; outer contours clockwise, holes counterclockwise."""
        self.fills += layer

    def layer(self, pen=PEN):
        out = fontforge.layer()
        if not self.strokes.isEmpty():
            stroked = self.strokes.dup()
            stroked.stroke("circular", pen, "round", "round")
            stroked.removeOverlap()
            stroked.correctDirection()
            out += stroked
        out += self.fills
        out.removeOverlap()
        out.correctDirection()
        return out


def closed(c):
    """Closes a contour whose last curve ends where it began (no zero-length closing line)."""
    first, last = c[0], c[len(c) - 1]
    if abs(first.x - last.x) < 0.01 and abs(first.y - last.y) < 0.01:
        del c[len(c) - 1]
    c.closed = True
    return c


def solid(*contours):
    """Filled shapes of closed contours, outer ones clockwise."""
    layer = fontforge.layer()
    for c in contours:
        layer += c
    layer.correctDirection()
    return layer


def circle_contour(cx, cy, r):
    c = fontforge.contour()
    arc_into(c, cx, cy, r, 0, 360, True)
    return closed(c)


def disc(cx, cy, r):
    return solid(circle_contour(cx, cy, r))


def half_disc(cx, cy, r, left):
    c = fontforge.contour()
    arc_into(c, cx, cy, r, 90 if left else -90, 270 if left else 90, True)
    return solid(closed(c))


def overlap(a, b):
    both = a.dup()
    both += b
    both.intersect()
    both.correctDirection()
    return both


def crescent_contour(cx, cy, r, hx, hr):
    """The part of the circle (cx, cy, r) that the circle (hx, cy, hr), moved to the left,
    leaves uncovered: a crescent like the Moon's, horns to the left."""
    d = cx - hx
    a = (r * r - hr * hr + d * d) / (2 * d)   # where the circles cross, from the centre
    h = math.sqrt(r * r - a * a)
    top, bottom = (cx - a, cy + h), (cx - a, cy - h)
    outer = [math.degrees(math.atan2(y - cy, x - cx)) for x, y in (bottom, top)]
    inner = [math.degrees(math.atan2(y - cy, x - hx)) for x, y in (top, bottom)]
    c = fontforge.contour()
    arc_into(c, cx, cy, r, outer[0], outer[1], True)
    arc_into(c, hx, cy, hr, inner[0], inner[1], False)
    return closed(c)


def moon_over_cross(d, hollow):
    """Black Moon and Selena: a crescent over a cross, black or white (outlined)."""
    cx, cy, r = 430, 700, 300
    hx = cx - (0.6 if hollow else 0.45) * r
    hr = 0.97 * r
    d.line(500, cy - r + 30, 500, 0)
    d.line(320, 200, 680, 200)
    body = solid(crescent_contour(cx, cy, r, hx, hr))
    if hollow:
        t = PEN * 0.5
        hole = solid(crescent_contour(cx, cy, r - t, hx, hr + t))
        hole.reverseDirection()
        body += hole
    d.fill(body)


def draw_selena(d):
    moon_over_cross(d, hollow=True)


def draw_blackmoon(d):
    moon_over_cross(d, hollow=False)


def draw_proserpina(d):
    # A pomegranate: a round fruit under a crown of three points.
    d.circle(500, 330, 290)
    d.polyline((300, 560), (260, 900), (400, 700), (500, 930), (600, 700), (740, 900), (700, 560))


def draw_saturn2(d):
    # The sickle form: a cross over a stem, its arch ending in a foot turned outwards.
    d.line(120, 800, 480, 800)
    d.line(300, 990, 300, 60)
    d.arc(500, 420, 200, 180, 0)
    d.line(700, 420, 700, 190)
    d.arc(820, 190, 120, 180, 270)


def draw_fortune(d):
    r, c = 430, 470
    d.circle(500, c, r)
    k = r * math.cos(math.radians(45))
    d.line(500 - k, c - k, 500 + k, c + k)
    d.line(500 - k, c + k, 500 + k, c - k)


def draw_lifepoint(d):
    d.polyline((500, 20), (900, 470), (500, 920), (100, 470), closed=True)
    d.fill(disc(500, 470, 95))


def draw_conjunction(d, dot=False):
    d.circle(380, 380, 300)
    k = 300 * math.cos(math.radians(45))
    d.line(380 + k, 380 + k, 900, 900)
    if dot:
        d.fill(disc(380, 380, 90))


def draw_steconjunction(d):
    draw_conjunction(d, dot=True)


def draw_opposition(d):
    r = 190
    d.circle(240, 240, r)
    d.circle(760, 760, r)
    k = r * math.cos(math.radians(45))
    d.line(240 + k, 240 + k, 760 - k, 760 - k)


def draw_trine(d):
    d.polyline((80, 60), (920, 60), (500, 860), closed=True)


def draw_square(d):
    d.polyline((110, 60), (890, 60), (890, 840), (110, 840), closed=True)


def draw_sextile(d):
    cx, cy, r = 500, 470, 440
    for a in (90, 30, 150):
        dx, dy = r * math.cos(math.radians(a)), r * math.sin(math.radians(a))
        d.line(cx - dx, cy - dy, cx + dx, cy + dy)


def draw_semisextile(d):
    d.line(120, 60, 880, 60)
    d.polyline((170, 900), (500, 60), (830, 900))


def draw_quincunx(d):
    d.line(120, 900, 880, 900)
    d.polyline((170, 60), (500, 900), (830, 60))


def draw_semisquare(d):
    d.polyline((780, 860), (100, 60), (920, 60))


def draw_sesquiquadrate(d):
    d.polyline((100, 60), (920, 60))
    d.line(100, 60, 470, 500)
    d.polyline((470, 500), (880, 500), (880, 910), (470, 910), closed=True)


def draw_parallel(d):
    d.line(160, 60, 480, 920)
    d.line(520, 60, 840, 920)


def draw_contraparallel(d):
    draw_parallel(d)
    d.line(100, 360, 900, 360)
    d.line(100, 620, 900, 620)


def draw_decile(d):
    d.line(500, 60, 500, 900)
    d.line(130, 60, 870, 60)


def draw_tredecile(d):
    d.line(500, 340, 500, 900)
    d.line(170, 620, 830, 620)
    d.line(170, 60, 830, 60)


def draw_libra2(d):
    d.line(90, 80, 910, 80)
    d.line(90, 330, 910, 330)
    d.arc(500, 330, 300, 0, 180)


def draw_sagittarius2(d):
    d.line(110, 60, 900, 850)
    d.polyline((480, 870), (910, 870), (910, 440))
    d.line(230, 470, 530, 170)


def draw_insign(d):
    d.line(150, 450, 650, 450)


def draw_ingress(d):
    d.line(80, 450, 880, 450)
    d.polyline((640, 690), (900, 450), (640, 210))


MOON_C, MOON_R = 470, 430


def draw_newmoon(d):
    d.fill(disc(500, MOON_C, MOON_R + PEN / 2))


def draw_fullmoon(d):
    d.circle(500, MOON_C, MOON_R)


def draw_firstquarter(d):
    d.circle(500, MOON_C, MOON_R)
    d.fill(half_disc(500, MOON_C, MOON_R, left=True))


def draw_lastquarter(d):
    d.circle(500, MOON_C, MOON_R)
    d.fill(half_disc(500, MOON_C, MOON_R, left=False))


def draw_lunareclipse(d):
    d.circle(500, MOON_C, MOON_R)
    d.fill(overlap(disc(500, MOON_C, MOON_R), disc(260, MOON_C + 90, MOON_R * 1.15)))


def draw_solareclipse(d):
    d.fill(disc(500, MOON_C, 270))
    d.circle(500, MOON_C, 270)
    for i in range(8):
        a = math.radians(22.5 + 45 * i)
        d.line(500 + 370 * math.cos(a), MOON_C + 370 * math.sin(a),
               500 + 470 * math.cos(a), MOON_C + 470 * math.sin(a))


DRAWN = {name[5:]: f for name, f in globals().items() if name.startswith("draw_")}


# ---------------------------------------------------------------- glyph assembly

class Sources:
    def __init__(self):
        self.fonts = {key: fontforge.open(path) for key, path in SOURCES.items()}

    def outline(self, key, cp):
        font = self.fonts[key]
        if cp not in font:
            sys.exit("build_fonts: %s has no U+%04X" % (SOURCES[key], cp))
        glyph = font[cp]
        if glyph.references:
            glyph.unlinkRef()
        layer = glyph.foreground.dup()
        layer.is_quadratic = False
        return layer, glyph.width

    def has(self, cp):
        return cp in self.fonts["dejavu"]


def fitted(layer, max_width=MAX_SYMBOL_WIDTH):
    """The layer scaled into the symbol box (baseline to BOX) and its advance width."""
    x0, y0, x1, y1 = layer.boundingBox()
    s = min(BOX / (y1 - y0), max_width / (x1 - x0))
    layer.transform(psMat.compose(psMat.translate(-x0, -y0), psMat.scale(s)))
    return placed(layer)


def placed(layer):
    x0, _, x1, _ = layer.boundingBox()
    layer.transform(psMat.translate(SIDE - x0, 0))
    return layer, int(round(x1 - x0 + 2 * SIDE))


def letters(sources, text):
    """DejaVu Sans letters set side by side; a pair or more is narrowed into one label."""
    out, x = fontforge.layer(), 0
    for ch in text:
        layer, width = sources.outline("dejavu", ord(ch))
        layer.transform(psMat.translate(x, 0))
        out += layer
        x += width
    if len(text) == 1:
        return out, x
    x0, _, x1, _ = out.boundingBox()
    if x1 - x0 > MAX_LABEL_WIDTH:
        out.transform(psMat.scale(MAX_LABEL_WIDTH / (x1 - x0), 1))
    return placed(out)


def picture(sources, source, own_cp):
    kind, _, arg = source.partition(":")
    if kind in SOURCES:
        layer, _ = sources.outline(kind, int(arg[2:], 16))
        return fitted(layer)
    if kind == "draw":
        if arg not in DRAWN:
            sys.exit("build_fonts: no drawing named %s" % arg)
        d = Drawing()
        DRAWN[arg](d)
        layer = d.layer()
        layer.transform(psMat.scale(SCALE))
        return placed(layer)
    if kind == "text":
        return letters(sources, arg)
    if kind == "keep":
        return sources.outline("dejavu", own_cp)
    sys.exit("build_fonts: unknown source %s" % source)


def build_face(face, rows, table, sources):
    family, file_name = FACES[face]
    font = fontforge.font()
    font.encoding = "UnicodeBmp"
    font.em = EM
    font.ascent, font.descent = ASCENT, DESCENT
    font.fontname = font.familyname = font.fullname = family
    font.weight = "Regular"
    font.version = "8.3"
    font.copyright = ("Glyph font of Velmora. Letters and several symbols from DejaVu Sans "
                      "(Bitstream Vera license; DejaVu changes are in the public "
                      "domain); the other symbols are drawn by the project.")
    font.appendSFNTName("English (US)", "Preferred Family", family)

    own = {byte: source for byte, faces, source, _ in rows if face in faces}
    for byte in range(0x20, 0x100):
        cp = table[byte]
        if byte == 0x7F:
            continue
        if byte in own:
            layer, width = picture(sources, own[byte], cp)
        elif sources.has(cp):
            layer, width = sources.outline("dejavu", cp)
        else:
            continue
        glyph = font.createChar(cp, fontforge.nameFromUnicode(cp))
        glyph.foreground = layer
        glyph.width = width
        glyph.round()
        # The same picture at U+F000 + byte, as symbol fonts carry it: text layout treats some
        # decoded code points specially (U+00AD, the soft hyphen, is hidden or drawn as a
        # hyphen), so drawing code can reach every glyph through this plain range as well.
        mirror = font.createChar(MIRROR_BASE + byte, "uni%04X" % (MIRROR_BASE + byte))
        mirror.foreground = glyph.foreground
        mirror.width = width
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    target = OUT_DIR / file_name
    font.generate(str(target), flags=("opentype", "omit-instructions", "no-FFTM-table"))
    font.close()
    return target


def main():
    table = cp1251_table()
    rows = read_glyph_list()
    sources = Sources()
    for face in FACES:
        print("built", build_face(face, rows, table, sources).relative_to(ROOT))


if __name__ == "__main__":
    main()
