"""Builder of Transits.txt: the forms of realisation of a transit, keyed by the transiting
point's glyph, the aspect glyphs of a group and the natal point's glyph, then the blocks of
a transiting planet as an element of a house, keyed by '$', the house, the harmony letter
and the natal planets' file numbers.

Glyph bytes come from the program's own glyph table (core/glyphs.cpp, core/glyphs.h)."""

import os
import re

from textsrc import ROOT, read_source, require, write_file

# Object codes of the transiting and natal points: the Sun, the Moon, the nodes,
# Mercury .. Pluto, Chiron.
NAMES = {1: "Солнце", 2: "Луна", 3: "Северный Узел", 4: "Южный Узел", 5: "Меркурий",
         6: "Венера", 7: "Марс", 8: "Юпитер", 9: "Сатурн", 10: "Уран", 11: "Нептун",
         12: "Плутон", 93: "Хирон"}
POINTS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 93]
# Points that make aspects other than the conjunction (the nodes and the transiting Moon
# only meet natal points, or their own place).
ASPECTING = [1, 5, 6, 7, 8, 9, 10, 11, 12, 93]
ASPECTED = [1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 93]
# Aspect groups: the source key word and the aspect constants of core/glyphs.h.
GROUPS = {"con": ["kGlyphConjunction", "kGlyphParallel"],
          "harm": ["kGlyphSextile", "kGlyphTrine", "kGlyphSemisextile"],
          "tense": ["kGlyphSquare", "kGlyphOpposition", "kGlyphSemisquare",
                    "kGlyphSesquiquadrate", "kGlyphQuincunx", "kGlyphContraparallel"]}
HARMONY = {"Б": "благоприятный", "Н": "напряжённый"}


def _glyph_tables():
    core = os.path.join(ROOT, "core")
    header = open(os.path.join(core, "glyphs.h"), encoding="utf-8").read()
    aspects = {m.group(1): int(m.group(2)) for m in re.finditer(
        r"inline constexpr unsigned char (kGlyph\w+) = (\d+);", header)}
    source = open(os.path.join(core, "glyphs.cpp"), encoding="utf-8").read()
    table = re.search(r"kObjectGlyphs\[\] = \{(.*?)\};", source, re.S).group(1)
    points = {int(c): int(g) for c, g in re.findall(r"\{(\d+),\s*(\d+)\}", table)}
    return aspects, points


def _char(byte):
    return bytes([byte]).decode("cp1251")


def _point_glyph(points, code):
    """The glyph as the files write it: the nodes as '"' and '-'."""
    if code == 3:
        return '"'
    if code == 4:
        return "-"
    return _char(points[code])


def form_keys():
    """Source keys T.group.N that a transit line can ask for."""
    keys = []
    for t in POINTS:
        for n in POINTS:
            if (t, n) != (4, 4):
                keys.append(f"{t:02}.con.{n:02}")
    for group in ("harm", "tense"):
        for t in ASPECTING:
            for n in ASPECTED:
                keys.append(f"{t:02}.{group}.{n:02}")
        keys += [f"02.{group}.02", f"03.{group}.03"]  # the Moon and the Node to their own place
    return keys


def file_number(code):
    """The natal planet's number in the element blocks."""
    if code in (1, 2):
        return code
    if code in (3, 4):
        return code + 8
    if 5 <= code <= 12:
        return code - 2
    return 13  # Chiron


def element_keys():
    return [f"{h:02}.{m}" for h in range(1, 13) for m in HARMONY]


def _bullets(text):
    out = []
    for line in text:
        if line.startswith("Ж ") or line.startswith("М "):
            out.append(line[:2] + "• " + line[2:])
        else:
            out.append("• " + line)
    return out


def transits():
    name = "Transits.txt"
    aspects, points = _glyph_tables()
    forms = read_source(*sorted(f for f in os.listdir(os.path.join(ROOT, "tools", "texts", "src"))
                                if f.startswith("transit_forms_")))
    elements = read_source("transit_elements.txt")
    missing = require(name, forms, form_keys())
    missing += require(name, elements, element_keys())
    lines = []
    for key in form_keys():
        if key not in forms:
            continue
        t, group, n = key.split(".")
        glyphs = "".join(_char(aspects[a]) for a in GROUPS[group])
        lines.append(f" {_point_glyph(points, int(t))} {glyphs} {_point_glyph(points, int(n))}")
        lines.extend(_bullets(forms[key]))
        lines.append("")
    numbers = " ".join(f"{file_number(c):02}" for c in POINTS)
    for key in element_keys():
        if key not in elements:
            continue
        h, mark = key.split(".")
        lines.append(f"$ {h} {mark} {numbers}")
        lines.extend(_bullets(elements[key]))
        lines.append("")
    write_file(name, lines)
    return missing


BUILDERS = [transits]
