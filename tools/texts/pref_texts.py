"""Builder of PREF.txt: the forms of a profection, keyed by the profected planet's glyph,
the aspect glyphs of a group and the natal planet's glyph (` <moving> <aspects> <natal>`);
the form lines follow up to a blank line.

A profection line of the forecast holds any of the twelve bodies (the Sun .. Pluto with the
nodes) as the moving and as the natal point, and the conjunction, sextile, square, trine or
opposition; the sources group them as con (conjunction), harm (sextile, trine) and tense
(square, opposition).  Source lines beginning with "• " are the lesser forms, "Ж " and "М "
lines are for one sex only; the reader shows the others whole."""

import os

from textsrc import ROOT, check_paragraph, read_source, require, write_file
from transit_texts import _char, _glyph_tables, _point_glyph

BODIES = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]
GROUPS = {"con": ["kGlyphConjunction"],
          "harm": ["kGlyphSextile", "kGlyphTrine"],
          "tense": ["kGlyphSquare", "kGlyphOpposition"]}


def pref_keys():
    """Source keys M.group.N, in the file's order."""
    return [f"{m:02}.{group}.{n:02}" for m in BODIES for group in GROUPS for n in BODIES]


def profections():
    name = "PREF.txt"
    aspects, points = _glyph_tables()
    src = os.path.join(ROOT, "tools", "texts", "src")
    forms = read_source(*sorted(f for f in os.listdir(src) if f.startswith("pref_")))
    missing = require(name, forms, pref_keys())
    unknown = sorted(set(forms) - set(pref_keys()))
    if unknown:
        raise SystemExit(f"{name}: keys no profection asks for: {' '.join(unknown)}")
    lines = []
    for key in pref_keys():
        if key not in forms:
            continue
        m, group, n = key.split(".")
        text = forms[key]
        check_paragraph(name, key, text)
        for line in text:
            if "*" in line:
                raise SystemExit(f"{name} {key}: the profection text has no footnote for '*'")
            if line.startswith(("• Ж ", "• М ")):
                raise SystemExit(f"{name} {key}: a bullet line is shown to both sexes; write 'Ж • …'")
        glyphs = "".join(_char(aspects[a]) for a in GROUPS[group])
        lines.append(f" {_point_glyph(points, int(m))} {glyphs} {_point_glyph(points, int(n))}")
        lines.extend(text)
        lines.append("")
    write_file(name, lines)
    return missing


BUILDERS = [profections]
