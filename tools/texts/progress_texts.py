"""Builder of Progress.txt: the forms of realisation of a secondary progression, keyed by
the progressed planet's glyph, the aspect glyphs of a group and the natal point's glyph
(` <moving> <aspect glyphs> <natal>`), each followed by its bullet lines up to a blank line.

The long-term forecast writes progressions of the Sun, Mercury, Venus and Mars (Jupiter and
Saturn when asked): the conjunction with every natal planet, node and angle, the semisquare
to the planet's own place, the sextile, square, trine and opposition to the natal planets
(not the nodes); the progressed Moon meets every natal point and aspects only its own place.
Glyph bytes come from the program's own glyph table, as for Transits.txt."""

import os

from textsrc import ROOT, read_source, require, write_file
from transit_texts import GROUPS, _bullets, _char, _glyph_tables, _point_glyph

# Natal points by the forecast's numbering: 1 the Sun, 2 the Moon, 3 and 4 the nodes,
# 5..12 Mercury .. Pluto, 13 the Ascendant, 14 the Midheaven.
NATAL = list(range(1, 15))
ASPECTED = [1, 2, 5, 6, 7, 8, 9, 10, 11, 12]
# Progressed planets: the Sun, Mercury, Venus, Mars, Jupiter, Saturn; the Moon apart.
MOVING = [1, 5, 6, 7, 8, 9]
MOON = 2
# The object codes of the angles in the glyph table.
ANGLE_CODES = {13: 13, 14: 14}


def progress_keys():
    """Source keys M.group.N that a progression line can ask for, mover by mover."""
    keys = []
    for m in MOVING:
        keys += [f"{m:02}.con.{n:02}" for n in NATAL]
        for group in ("harm", "tense"):
            keys += [f"{m:02}.{group}.{n:02}" for n in ASPECTED]
    keys += [f"{MOON:02}.con.{n:02}" for n in NATAL]
    keys += [f"{MOON:02}.harm.{MOON:02}", f"{MOON:02}.tense.{MOON:02}"]
    return keys


def _natal_glyph(points, code):
    return _char(points[ANGLE_CODES[code]]) if code in ANGLE_CODES else _point_glyph(points, code)


def progressions():
    name = "Progress.txt"
    aspects, points = _glyph_tables()
    src = os.path.join(ROOT, "tools", "texts", "src")
    forms = read_source(*sorted(f for f in os.listdir(src) if f.startswith("progress_")))
    wanted = progress_keys()
    missing = require(name, forms, wanted)
    stray = [k for k in forms if k not in wanted]
    if stray:
        raise SystemExit(f"{name}: keys no progression asks for: {' '.join(stray)}")
    lines = []
    for key in wanted:
        if key not in forms:
            continue
        m, group, n = key.split(".")
        glyphs = "".join(_char(aspects[a]) for a in GROUPS[group])
        lines.append(f" {_point_glyph(points, int(m))} {glyphs} {_natal_glyph(points, int(n))}")
        lines.extend(_bullets(forms[key]))
        lines.append("")
    write_file(name, lines)
    return missing


BUILDERS = [progressions]
