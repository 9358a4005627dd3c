"""Builder of DIRG.txt: the forms of realisation of a direction of one degree a year.

A direction line of the long-term forecast names a directed point (a planet, a node, an
angle or an intermediate cusp), one of sixteen aspects and a natal point; a directed cusp
never meets a natal cusp.  The file keys each directed point, aspect group and natal point
by one line " <directed glyph> <aspect glyphs of the group> <natal glyph>", followed by the
form lines (bullets; "Ж •" / "М •" for one sex) up to a blank line.

Source keys are MM.group.NN with the points' ObjectCodes: 1..12 the Sun .. Pluto with the
nodes as 3 and 4, 13 the Ascendant, 14 MC, 15 the Descendant, 16 IC, 17..24 the cusps of
houses II, III, V, VI, VIII, IX, XI, XII.  Glyph bytes come from the program's glyph table
through the helpers of the Transits.txt builder."""

import os
import sys

import transit_texts
from textsrc import ROOT, check_paragraph, read_source, require, write_file

# Directed points in the order of the file: the planets, the nodes, the angles, the cusps.
MOVERS = [1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 3, 4, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
          23, 24]
PLANETS = list(range(1, 13))
CUSPS = list(range(13, 25))
# Aspect groups: the sixteen aspects of the directions by the constants of core/glyphs.h.
GROUPS = {"con": ["kGlyphConjunction"],
          "harm": ["kGlyphSemisextile", "kGlyphDecile", "kGlyphNonagon", "kGlyphSextile",
                   "kGlyphQuintile", "kGlyphBinonagon", "kGlyphTredecile", "kGlyphTrine",
                   "kGlyphBiquintile"],
          "tense": ["kGlyphSemisquare", "kGlyphSquare", "kGlyphSentagon",
                    "kGlyphSesquiquadrate", "kGlyphQuincunx", "kGlyphOpposition"]}


def natal_points(mover):
    """Natal points a directed point can meet: every point, but a cusp only planets."""
    return PLANETS if mover in CUSPS else PLANETS + CUSPS


def keys_of(mover):
    return [f"{mover:02}.{group}.{natal:02}" for group in GROUPS for natal in natal_points(mover)]


def all_keys():
    return [k for m in MOVERS for k in keys_of(m)]


def _key_form(line):
    """The reader sees '"' as the North Node's glyph and '-' as the South Node's."""
    return line.replace('"', "\u201d").replace("-", "\u2013")


def degree_directions():
    name = "DIRG.txt"
    aspects, points = transit_texts._glyph_tables()
    src = os.path.join(ROOT, "tools", "texts", "src")
    forms = read_source(*sorted(f for f in os.listdir(src) if f.startswith("dirg_")))
    missing = require(name, forms, all_keys())
    unknown = sorted(set(forms) - set(all_keys()))
    if unknown:
        sys.exit(f"{name}: keys no direction line asks for: {' '.join(unknown)}")
    lines, key_at = [], {}
    for key in all_keys():
        if key not in forms:
            continue
        check_paragraph(name, key, forms[key])
        m, group, n = key.split(".")
        glyphs = "".join(transit_texts._char(aspects[a]) for a in GROUPS[group])
        key_at[key] = len(lines)
        lines.append(f" {transit_texts._point_glyph(points, int(m))} {glyphs} "
                     f"{transit_texts._point_glyph(points, int(n))}")
        lines.extend(transit_texts._bullets(forms[key]))
        lines.append("")
    # Every aspect of a key must stop the reader's search at that key.
    searched = [_key_form(l) for l in lines]
    for key, at in key_at.items():
        m, group, n = key.split(".")
        mg = _key_form(transit_texts._point_glyph(points, int(m)))
        ng = _key_form(transit_texts._point_glyph(points, int(n)))
        for a in GROUPS[group]:
            ag = transit_texts._char(aspects[a])
            found = next(i for i, l in enumerate(searched)
                         if l.find(mg) == 1 and ag in l and ng in l[2:])
            if found != at:
                sys.exit(f"{name}: the search for {key} stops at line {found + 1}: {lines[found]}")
    write_file(name, lines)
    return missing


BUILDERS = [degree_directions]
