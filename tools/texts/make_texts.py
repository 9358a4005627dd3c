#!/usr/bin/env python3
"""Writes the shipped interpretation texts data/TEXTS/* from the UTF-8
sources in tools/texts/src.  Run from anywhere: python3 tools/texts/make_texts.py

The shipped files were edited by hand after they were first made from these sources (the
marks of the client's sex in every sentence, the checked exceptions, the varied openings of
the relocation midpoints): they are the texts now, and running this would undo that work.
Edit data/TEXTS directly; the checks in tests/interp read them."""

import sys

import aspectkeys
import forecast_texts

# The degree texts (DEGREE-R, DEGREE-A).
import degree_texts

from textsrc import (POINTS, ROMAN, SIGNS_IN, check_paragraph, in_house,
                     read_source, require, write_file)

BODIES = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21]
RETRO = [3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20]


def keyed(lines, file_name, key_line, key, paragraphs):
    """Appends one key line, its paragraph and the blank line that ends it."""
    text = paragraphs[key]
    check_paragraph(file_name, key, text)
    lines.append(key_line)
    lines.extend(text)
    lines.append("")


def planet_sign_house():
    name = "P-SG-HS.txt"
    signs = read_source("planet_signs_01.txt", "planet_signs_02.txt")
    houses = read_source("planet_houses_01.txt", "planet_houses_02.txt")
    retro = read_source("planet_retro.txt")
    missing = require(name, signs, [f"{n:02}.{s:02}" for n in BODIES for s in range(1, 13)])
    missing += require(name, houses, [f"{n:02}.{h:02}" for n in BODIES for h in range(1, 13)])
    missing += require(name, retro, [f"{n:02}" for n in RETRO])
    lines = []
    for n in BODIES:
        for s in range(1, 13):
            k = f"{n:02}.{s:02}"
            if k in signs:
                keyed(lines, name, f"[{k}] {POINTS[n]} {SIGNS_IN[s - 1]}", k, signs)
    for n in BODIES:
        for h in range(1, 13):
            k = f"{n:02}.{h:02}"
            if k in houses:
                keyed(lines, name, f"[h{k}] {POINTS[n]} {in_house(h)}", k, houses)
    for n in RETRO:
        k = f"{n:02}"
        if k in retro:
            keyed(lines, name, f"${k} {POINTS[n]} в ретроградной фазе", k, retro)
    write_file(name, lines)
    return missing


ASPECT_POINTS = {1: "Солнце", 2: "Луна", 3: "Меркурий", 4: "Венера", 5: "Марс",
                 6: "Юпитер", 7: "Сатурн", 8: "Уран", 9: "Нептун", 10: "Плутон",
                 11: "Северный Узел", 12: "Южный Узел", 13: "Асцендент", 14: "MC",
                 15: "Десцендент", 16: "IC", 17: "куспид II", 18: "куспид III",
                 19: "куспид V", 20: "куспид VI", 21: "куспид VIII", 22: "куспид IX",
                 23: "куспид XI", 24: "куспид XII", 90: "Парс Фортуны", 91: "Селена",
                 92: "Лилит", 93: "Хирон", 94: "Прозерпина", 95: "Церера",
                 96: "Паллада", 97: "Юнона", 98: "Веста"}
ASPECT_WORDS = {"000": "соединение", "030": "полусекстиль", "060": "секстиль",
                "045": "полуквадрат", "090": "квадрат", "120": "трин",
                "135": "полутораквадрат", "150": "квинконс", "180": "оппозиция",
                "020": "аспект 20°", "040": "аспект нонагонного ряда", "080": "аспект 80°",
                "100": "аспект 100°", "036": "аспект 36°", "072": "аспект квинтильного ряда",
                "108": "аспект 108°", "144": "аспект 144°", "051": "септиль",
                "ПРЛ": "параллель", "КПР": "контрпараллель",
                "ВРУ": "рецепция по управлению", "ВРЭ": "рецепция по экзальтации",
                "ВРИ": "рецепция по изгнанию", "ВРП": "рецепция по падению"}
CODE_ORDER = ["000", "030", "060", "045", "090", "120", "135", "150", "180", "020", "040",
              "080", "100", "036", "072", "108", "144", "051", "ПРЛ", "КПР",
              "ВРУ", "ВРЭ", "ВРИ", "ВРП"]
def aspect_key_sort(key):
    p, code, q = key.split(".")
    return (int(p), int(q), CODE_ORDER.index(code))


# Set by --missing: list every missing aspect key under the source file that holds its pair.
LIST_MISSING = False


def list_missing_aspect_keys(name, sources, missing):
    """Prints the missing keys of an aspect file by the source file holding the pair (either
    order), or the last source when none holds it yet, one line per pair."""
    holder = {}
    for source in sources:
        for k in read_source(source):
            p, _, q = k.split(".")
            holder.setdefault((p, q), source)
            holder.setdefault((q, p), source)
    by_source = {}
    for k in missing:
        p, code, q = k.split(".")
        source = holder.get((p, q), sources[-1] + " (or a new file)")
        by_source.setdefault(source, {}).setdefault(f"{p}.{q}", []).append(code)
    for source, pairs in by_source.items():
        print(f"{name} <- {source}: {sum(len(c) for c in pairs.values())} keys")
        for pair, codes in pairs.items():
            print(f"    {pair}: {' '.join(codes)}")


def aspect_file(name, sources, wanted):
    """An aspect-keyed file: `[PP.AAA.QQ] comment` then the paragraph."""
    paragraphs = read_source(*sources)
    missing = require(name, paragraphs, wanted)
    if LIST_MISSING:
        list_missing_aspect_keys(name, sources, missing)
    lines = []
    for k in sorted(paragraphs, key=aspect_key_sort):
        p, code, q = k.split(".")
        comment = f"{ASPECT_POINTS[int(p)]} - {ASPECT_WORDS[code]} - {ASPECT_POINTS[int(q)]}"
        keyed(lines, name, f"[{k}] {comment}", k, paragraphs)
    write_file(name, lines)
    return missing


def _sources(prefix):
    """Every source file of an aspect file: its prefix, "_" and any name (the writers add
    files of their own, e.g. aspects_minor_01.txt)."""
    import glob, os
    return sorted(os.path.basename(f) for f in glob.glob(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "src", prefix + "_*.txt")))


def radix_aspects():
    return aspect_file("Aspects.txt", _sources("aspects"), aspectkeys.one_chart_keys())


def lunar_days(name, source):
    """`[DD] N-й лунный день`, days in ascending order (day 1 before 11 and 21)."""
    paragraphs = read_source(source)
    missing = require(name, paragraphs, [f"{d:02}" for d in range(1, 31)])
    lines = []
    for d in range(1, 31):
        k = f"{d:02}"
        if k in paragraphs:
            keyed(lines, name, f"[{k}] {d}-й лунный день", k, paragraphs)
    write_file(name, lines)
    return missing


CUSP_LABELS = {1: "Асцендент", 4: "IC", 7: "Десцендент", 10: "MC", 13: "Вертекс"}


def cusp_signs_and_rulers():
    name = "H-Sign.txt"
    cusps = read_source("cusps_signs_01.txt")
    rulers = read_source("house_rulers.txt")
    missing = require(name, cusps, [f"{c:02}.{s:02}" for c in range(1, 14) for s in range(1, 13)])
    missing += require(name, rulers, [f"{n:02}.{h:02}" for n in range(1, 13) for h in range(1, 13)])
    lines = []
    for c in range(1, 14):
        label = CUSP_LABELS.get(c, f"Куспид {ROMAN[c - 1] if c <= 12 else ''} дома")
        for s in range(1, 13):
            k = f"{c:02}.{s:02}"
            if k in cusps:
                keyed(lines, name, f"[1{k}] {label} {SIGNS_IN[s - 1]}", k, cusps)
    for n in range(1, 13):
        for h in range(1, 13):
            k = f"{n:02}.{h:02}"
            if k in rulers:
                keyed(lines, name, f"[u{n:02}->{h:02}] Управитель {ROMAN[n - 1]} дома {in_house(h)}",
                      k, rulers)
    write_file(name, lines)
    return missing


def catalogue_star_names():
    """Star names as the program spells them (the text before " (")."""
    import os, re
    path = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))), "core", "fixedstars_catalogue.cpp")
    text = open(path, encoding="utf-8").read()
    return [m.group(1) for m in re.finditer(r'\{-?[0-9.]+, "([^"(]+?) \(', text)]


def fixed_stars():
    name = "Stars.txt"
    source = read_source("stars.txt")
    paragraphs = {k.replace("_", " "): v for k, v in source.items()}
    stars = catalogue_star_names()
    missing = require(name, paragraphs, stars)
    # A name contained in a longer one goes first, so the search finds its own line.
    order = sorted(stars, key=lambda s: -sum(1 for o in stars if o != s and s in o))
    lines = []
    for s in order:
        if s in paragraphs:
            keyed(lines, name, f"[{s}]", s, paragraphs)
    for s in stars:
        first = next(line for line in lines if "[" in line and s in line + " ")
        if first != f"[{s}]":
            sys.exit(f"{name}: the search for {s} would stop at {first}")
    write_file(name, lines)
    return missing


def numbered_house_file(name, sources, numbers, heading, house_prefix=""):
    """`[NN.HH` files: a point (or cusp) number and a house number."""
    paragraphs = read_source(*sources)
    missing = require(name, paragraphs, [f"{n:02}.{h:02}" for n in numbers for h in range(1, 13)])
    lines = []
    for n in numbers:
        for h in range(1, 13):
            k = f"{n:02}.{h:02}"
            if k in paragraphs:
                keyed(lines, name, f"[{house_prefix}{k}] {heading(n, h)}", k, paragraphs)
    write_file(name, lines)
    return missing


def return_planet_house(name, sources, word):
    return numbered_house_file(name, sources, BODIES,
                               lambda n, h: f"{POINTS[n]} {in_house(h)} {word}")


def return_point_radix_house(name, sources, word):
    points = BODIES[:-1] + [21, 22]
    return numbered_house_file(name, sources, points,
                               lambda n, h: f"{POINTS[n]} {word} {in_house(h)} радикса")


CUSP_NAMES = {1: "Асцендент", 4: "IC", 7: "Десцендент", 10: "MC"}


def return_cusp_radix_house(name, source, word):
    return numbered_house_file(
        name, [source], range(1, 13),
        lambda c, h: f"{CUSP_NAMES.get(c, 'Куспид ' + ROMAN[c - 1] + ' дома')} {word} "
                     f"{in_house(h)} радикса")


MIDPOINT_ANGLES = ["000", "020", "030", "036", "040", "045", "051", "060", "072", "080",
                   "090", "100", "108", "120", "135", "144", "150", "180"]


# The angles with a paragraph of their own; 020, 080 and 100 read the 040 paragraph and 036,
# 108 and 144 the 072 paragraph, which names its harmonic row.
MIDPOINT_OWN_ANGLES = ["000", "030", "040", "045", "051", "060", "072", "090", "120", "135", "150", "180"]


def midpoints_on_angles():
    """`[II.JJ.AAA.TT]`: a planet pair's midpoint in an aspect to the Ascendant (13) or MC (14)."""
    import glob, os
    name = "Rel-midp.txt"
    sources = sorted(os.path.basename(f) for f in glob.glob(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "src", "rel_midp_*.txt")))
    paragraphs = read_source(*sources)
    wanted = [f"{i:02}.{j:02}.{a}.{t}" for i in range(1, 10) for j in range(i + 1, 11)
              for a in MIDPOINT_OWN_ANGLES for t in ("13", "14")]
    missing = require(name, paragraphs, wanted)
    lines = []
    for i in range(1, 10):
        for j in range(i + 1, 11):
            for t in ("13", "14"):
                for a in MIDPOINT_ANGLES:
                    k = f"{i:02}.{j:02}.{a}.{t}"
                    if k in paragraphs:
                        angle = "Асцендент" if t == "13" else "MC"
                        keyed(lines, name, f"[{k}] {ASPECT_POINTS[i]}-{ASPECT_POINTS[j]}: "
                              f"{ASPECT_WORDS[a]} - {angle}", k, paragraphs)
    write_file(name, lines)
    return missing


def return_aspects(name, prefix):
    return aspect_file(name, _sources(prefix), aspectkeys.one_chart_keys())


def return_radix_aspects(name, prefix):
    """Return point (first number) to radix point (second); both orders are different keys."""
    sources = _sources(prefix)
    wanted = aspectkeys.against_radix_keys()
    paragraphs = read_source(*sources)
    missing = require(name, paragraphs, wanted)
    if LIST_MISSING:
        list_missing_aspect_keys(name, sources, missing)
    lines = []
    for k in sorted(paragraphs, key=aspect_key_sort):
        p, code, q = k.split(".")
        comment = (f"{ASPECT_POINTS[int(p)]} возврата - {ASPECT_WORDS[code]} - "
                   f"{ASPECT_POINTS[int(q)]} радикса")
        keyed(lines, name, f"[{k}] {comment}", k, paragraphs)
    write_file(name, lines)
    return missing


BUILDERS = [midpoints_on_angles, lambda: return_aspects("sol-asp.txt", "sol_asp"),
            lambda: return_aspects("LUN-asp.txt", "lun_asp"),
            lambda: return_aspects("Asp-El-M.txt", "asp_el_m"),
            lambda: return_aspects("Asp-El-B.txt", "asp_el_b"),
            lambda: return_aspects("Asp-El-R.txt", "asp_el_r"),
            lambda: return_radix_aspects("s-asp-R.txt", "s_asp_r"),
            lambda: return_radix_aspects("L-asp-R.txt", "l_asp_r"), planet_sign_house, radix_aspects, cusp_signs_and_rulers, fixed_stars,
            lambda: return_planet_house("SOL-P-HS.txt", ["sol_p_hs_01.txt", "sol_p_hs_02.txt"],
                                        "соляра"),
            lambda: return_point_radix_house("SOL-P-HR.txt", ["sol_p_hr.txt"], "соляра"),
            lambda: return_point_radix_house("LUN-P-HR.txt", ["lun_p_hr.txt"], "лунара"),
            lambda: numbered_house_file("P-Rel-Hs.txt", ["p_rel_hs_01.txt", "p_rel_hs_02.txt"],
                                        BODIES, lambda n, h: f"{POINTS[n]} {in_house(h)} релокации",
                                        house_prefix="h"),
            lambda: aspect_file("Rel-asp.txt", _sources("rel_asp"),
                                    aspectkeys.relocation_keys()),
            lambda: return_cusp_radix_house("HS-SOL-R.txt", "hs_sol_r.txt", "соляра"),
            lambda: return_cusp_radix_house("HS-LUN-R.txt", "hs_lun_r.txt", "лунара"),
            lambda: return_planet_house("LUN-P-HS.txt", ["lun_p_hs_01.txt", "lun_p_hs_02.txt"],
                                        "лунара"),
            lambda: lunar_days("MOONDRDX.txt", "moon_days_radix.txt"),
            lambda: lunar_days("MOONDAYS.txt", "moon_days_other.txt")]

BUILDERS += forecast_texts.BUILDERS


# ---- Forecast arc and cusp-transit texts: Trans-C, NS-arcs, E-arcs ----

# Transiting points of the cusp transits by their file number (01..10 the planets in order,
# 11 and 12 the nodes, 93 Chiron).
CUSP_TRANSIT_POINTS = {1: "Солнце", 2: "Луна", 3: "Меркурий", 4: "Венера", 5: "Марс",
                       6: "Юпитер", 7: "Сатурн", 8: "Уран", 9: "Нептун", 10: "Плутон",
                       11: "Северный Узел", 12: "Южный Узел", 93: "Хирон"}


def cusp_transits():
    """`[PP.CC]` a transiting point over natal cusp CC, then `[HHH.CC]` a transiting
    element of house HHH over cusp CC; each paragraph runs to a blank line."""
    name = "Trans-C.txt"
    planets = read_source("trans_c_planets_01.txt", "trans_c_planets_02.txt",
                          "trans_c_planets_03.txt")
    elements = read_source("trans_c_elements_01.txt", "trans_c_elements_02.txt")
    missing = require(name, planets, [f"{p:02}.{c:02}" for p in CUSP_TRANSIT_POINTS
                                      for c in range(1, 13)])
    missing += require(name, elements, [f"{h:03}.{c:02}" for h in range(1, 13)
                                        for c in range(1, 13)])
    lines = []
    for p, point in CUSP_TRANSIT_POINTS.items():
        for c in range(1, 13):
            k = f"{p:02}.{c:02}"
            if k in planets:
                keyed(lines, name, f"[{k}] {point} через куспид {ROMAN[c - 1]} дома", k, planets)
    for h in range(1, 13):
        for c in range(1, 13):
            k = f"{h:03}.{c:02}"
            if k in elements:
                keyed(lines, name, f"[{k}] Элемент {ROMAN[h - 1]} дома через куспид "
                      f"{ROMAN[c - 1]} дома", k, elements)
    write_file(name, lines)
    return missing


BUILDERS += [cusp_transits]


def _source_text(relative):
    import os
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    return open(os.path.join(root, relative), encoding="utf-8").read()


def point_glyphs():
    """{ObjectCode: glyph character} of the bodies 1..12 as the program's glyph table
    holds them (the first entry of each code in ObjectCodeOfText's table)."""
    import re
    text = _source_text("core/glyphs.cpp")
    table = text[text.index("kTestOrder[] = {"):]
    table = table[:table.index("};")]
    glyphs = {}
    for code, glyph in re.findall(r"\{(\d+), *('.'|\d+)\}", table):
        byte = ord(glyph[1]) if glyph.startswith("'") else int(glyph)
        if 1 <= int(code) <= 12:
            glyphs.setdefault(int(code), bytes([byte]).decode("cp1251"))
    return {c: glyphs[c] for c in range(1, 13)}


def house_arc_labels():
    """Cusp labels 1..12 of the house arc lines ("Aе", "II" .. "XII")."""
    import re
    text = _source_text("forecast/daily/housearcs.cpp")
    table = text[text.index("kLabels[13] = {"):]
    table = table[:table.index("};")]
    labels = [bytes(l, "latin-1").decode("unicode_escape").encode("latin-1").decode("cp1251")
              for l in re.findall(r'"([^"]*)"', table)]
    return labels[1:13]


ARC_POINTS = {1: "Солнце", 2: "Луна", 3: "Северный Узел", 4: "Южный Узел", 5: "Меркурий",
              6: "Венера", 7: "Марс", 8: "Юпитер", 9: "Сатурн", 10: "Уран", 11: "Нептун",
              12: "Плутон"}
ARC_CUSPS = ["Асцендент", "вершина второго дома", "вершина третьего дома", "IC",
             "вершина пятого дома", "вершина шестого дома", "Десцендент",
             "вершина восьмого дома", "вершина девятого дома", "MC",
             "вершина одиннадцатого дома", "вершина двенадцатого дома"]


def key_form(line):
    """The reader sees '"' as the North Node's glyph and '-' as the South Node's."""
    return line.replace('"', "\u201d").replace("-", "\u2013")


def house_arcs():
    """`$ <cusp label> <point glyph> comment`, then the form lines up to the next `$` line:
    bullet lines for everybody, ` H H • form` lines strong when the point signifies house H."""
    name = "NS-arcs.txt"
    paragraphs = read_source("ns_arcs_01.txt", "ns_arcs_02.txt", "ns_arcs_03.txt",
                             "ns_arcs_04.txt")
    missing = require(name, paragraphs, [f"{p:02}.{c:02}" for p in ARC_POINTS
                                         for c in range(1, 13)])
    glyphs, labels = point_glyphs(), house_arc_labels()
    lines, key_at = [], {}
    for c in range(1, 13):
        for p, point in ARC_POINTS.items():
            k = f"{p:02}.{c:02}"
            if k not in paragraphs:
                continue
            check_paragraph(name, k, paragraphs[k])
            key_at[k] = len(lines)
            lines.append(f"$ {labels[c - 1]} {glyphs[p]} {point}: {ARC_CUSPS[c - 1]}")
            lines.extend(l if l.startswith("•") else " " + l for l in paragraphs[k])
            lines.append("")
    for k, at in key_at.items():
        p, c = (int(x) for x in k.split("."))
        found = next(i for i, l in enumerate(lines)
                     if f" {labels[c - 1]} " in key_form(l) and glyphs[p] in key_form(l))
        if found != at:
            sys.exit(f"{name}: the search for {k} stops at line {found + 1}: {lines[found]}")
    write_file(name, lines)
    return missing


BUILDERS += [house_arcs]


def arc_aspect_glyphs():
    """{angle: aspect glyph character} of the equatorial arc lines."""
    import re
    text = _source_text("forecast/longterm/housesignificance.cpp")
    table = text[text.index("char AspectGlyphOfAngle"):]
    table = table[:table.index("default:")]
    return {int(a): bytes([int(h, 16)]).decode("cp1251")
            for a, h in re.findall(r"case (\d+): return '\\x([0-9A-Fa-f]{2})'", table)}


E_ARC_ANGLES = [0, 30, 45, 60, 90, 120, 135, 150, 180]
E_ARC_ASPECTS = {0: "соединение", 30: "полусекстиль", 45: "полуквадрат", 60: "секстиль",
                 90: "квадрат", 120: "трин", 135: "полутораквадрат", 150: "квинконс",
                 180: "оппозиция"}


def equatorial_arc_keys():
    """Every point, aspect angle and cusp an equatorial arc line can hold (the nodes only
    in conjunction)."""
    return [(p, a, c) for p in ARC_POINTS for a in E_ARC_ANGLES for c in range(1, 13)
            if a == 0 or p not in (3, 4)]


def equatorial_arcs():
    """`$ <cusp label> <aspect glyph> <point glyph> comment`, then the form lines up to the
    next `$` line: ` H H • form` lines likely when the point signifies house H, bullet lines
    the lesser forms."""
    import glob, os
    name = "E-arcs.txt"
    sources = sorted(os.path.basename(f) for f in glob.glob(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "src", "e_arcs_*.txt")))
    paragraphs = read_source(*sources)
    wanted = [f"{p:02}.{a:03}.{c:02}" for p, a, c in equatorial_arc_keys()]
    missing = require(name, paragraphs, wanted)
    glyphs, labels, aspects = point_glyphs(), house_arc_labels(), arc_aspect_glyphs()
    lines, key_at = [], {}
    for p, a, c in equatorial_arc_keys():
        k = f"{p:02}.{a:03}.{c:02}"
        if k not in paragraphs:
            continue
        check_paragraph(name, k, paragraphs[k])
        key_at[k] = (len(lines), p, a, c)
        lines.append(f"$ {labels[c - 1]} {aspects[a]} {glyphs[p]} {ARC_POINTS[p]}: "
                     f"{E_ARC_ASPECTS[a]}, {ARC_CUSPS[c - 1]}")
        lines.extend(l if l.startswith("•") else " " + l for l in paragraphs[k])
        lines.append("")
    for k, (at, p, a, c) in key_at.items():
        wanted_parts = (f" {labels[c - 1]} ", f" {aspects[a]} ", f" {glyphs[p]} ")
        found = next(i for i, l in enumerate(lines)
                     if all(part in key_form(l) for part in wanted_parts))
        if found != at:
            sys.exit(f"{name}: the search for {k} stops at line {found + 1}: {lines[found]}")
    write_file(name, lines)
    return missing


BUILDERS += [equatorial_arcs]

# ---- end of the arc and cusp-transit texts ----

# The degree texts.
BUILDERS += degree_texts.BUILDERS

# ---- Transits.txt: forms of the transits and the planets as elements of houses ----
import transit_texts  # noqa: E402

BUILDERS += transit_texts.BUILDERS
# ---- end of Transits.txt ----

# ---- DIRG.txt: forms of the directions of one degree a year ----
import dirg_texts  # noqa: E402

BUILDERS += dirg_texts.BUILDERS
# ---- end of DIRG.txt ----

# ---- Progress.txt: forms of the secondary progressions ----
import progress_texts  # noqa: E402

BUILDERS += progress_texts.BUILDERS
# ---- end of Progress.txt ----

# ---- DIRS.txt: forms of the solar-arc directions ----

# A direction line names points 1..24 as forecast/longterm/progressions.cpp labels them:
# 1..12 the bodies (ObjectCodes 1..12), 13..24 the cusps of houses I..XII of set B. Source
# keys name a moving and a natal point, "01".."12" a body and "c01".."c12" a house cusp,
# then ".t" for the tense aspects; without it the key holds the conjunction and the
# harmonious aspects. The reader takes a cusp label as its ObjectCode (core/glyphs.cpp).
DIRS_CUSP_CODES = {1: 13, 2: 17, 3: 18, 4: 16, 5: 19, 6: 20, 7: 15, 8: 21, 9: 22, 10: 14,
                   11: 23, 12: 24}
# Angles of the tense group: semisquare, square, sesquiquadrate, quincunx, opposition.
DIRS_TENSE_ANGLES = [45, 90, 135, 150, 180]


def solar_arc_angles():
    """The aspect angles of the direction lines (kDirectionAngles of progressions.cpp)."""
    import re
    text = _source_text("forecast/longterm/progressions.cpp")
    table = text[text.index("kDirectionAngles[16] = {"):]
    return [int(a) for a in re.findall(r"\d+", table[table.index("{"):table.index("}")])]


def solar_arc_keys():
    """(moving, natal, group) source keys of every pair a direction line can hold: a body to
    any body or cusp, a cusp to any body (never a cusp to a cusp), "" the conjunction and
    harmonious aspects, ".t" the tense ones."""
    bodies = [f"{p:02}" for p in range(1, 13)]
    cusps = [f"c{h:02}" for h in range(1, 13)]
    return [(m, n, g) for m in bodies + cusps for n in bodies + (cusps if m in bodies else [])
            for g in ("", ".t")]


def solar_arc_directions():
    """` <moving glyph> <the aspect glyphs of a group> <natal glyph>`, then bullet form lines
    up to the blank line; 'Ж •' and 'М •' lines for one sex only."""
    import glob, os
    from transit_texts import _bullets, _glyph_tables, _point_glyph
    name = "DIRS.txt"
    sources = sorted(os.path.basename(f) for f in glob.glob(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "src", "dirs_*.txt")))
    paragraphs = read_source(*sources)
    keys = solar_arc_keys()
    missing = require(name, paragraphs, [f"{m}.{n}{g}" for m, n, g in keys])
    _, points = _glyph_tables()
    angles = arc_aspect_glyphs()
    groups = {"": "".join(angles[a] for a in solar_arc_angles() if a not in DIRS_TENSE_ANGLES),
              ".t": "".join(angles[a] for a in solar_arc_angles() if a in DIRS_TENSE_ANGLES)}

    def glyph(point):
        code = DIRS_CUSP_CODES[int(point[1:])] if point.startswith("c") else int(point)
        return _point_glyph(points, code)

    lines, key_at = [], {}
    for m, n, g in keys:
        k = f"{m}.{n}{g}"
        if k not in paragraphs:
            continue
        check_paragraph(name, k, paragraphs[k])
        key_at[k] = (len(lines), glyph(m), groups[g], glyph(n))
        lines.append(f" {glyph(m)} {groups[g]} {glyph(n)}")
        lines.extend(_bullets(paragraphs[k]))
        lines.append("")
    forms = [key_form(l) for l in lines]
    for k, (at, mg, aspects, ng) in key_at.items():
        mg, ng = key_form(mg), key_form(ng)
        for a in aspects:
            found = next(i for i, l in enumerate(forms)
                         if l.find(mg) == 1 and a in l and ng in l[2:])
            if found != at:
                sys.exit(f"{name}: the search for {k} stops at line {found + 1}: {lines[found]}")
    write_file(name, lines)
    return missing


BUILDERS += [solar_arc_directions]
# ---- end of DIRS.txt ----

# ---- PREF.txt: forms of the profections ----
import pref_texts  # noqa: E402

BUILDERS += pref_texts.BUILDERS
# ---- end of PREF.txt ----

if __name__ == "__main__":
    # --missing: list every missing key of the aspect files by source file.
    LIST_MISSING = "--missing" in sys.argv[1:]
    total = 0
    for build in BUILDERS:
        total += len(build())
    print(f"keys without text: {total}")
