#!/usr/bin/env python3
"""Writes the shipped interpretation texts data/TEXTS/* from the UTF-8
sources in tools/texts/src.  Run from anywhere: python3 tools/texts/make_texts.py"""

import sys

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
                "020": "аспект 20°", "040": "аспект 40°", "080": "аспект 80°",
                "100": "аспект 100°", "036": "аспект 36°", "072": "квинтиль",
                "108": "аспект 108°", "144": "биквинтиль", "051": "септиль",
                "ПРЛ": "параллель", "КПР": "контрпараллель",
                "ВРУ": "рецепция по управлению", "ВРЭ": "рецепция по экзальтации",
                "ВРИ": "рецепция по изгнанию", "ВРП": "рецепция по падению"}
CODE_ORDER = ["000", "030", "060", "045", "090", "120", "135", "150", "180", "020", "040",
              "080", "100", "036", "072", "108", "144", "051", "ПРЛ", "КПР",
              "ВРУ", "ВРЭ", "ВРИ", "ВРП"]
NINE = ["000", "060", "090", "120", "150", "180", "040", "072", "051"]
# Pairs whose elongation limits allow only some aspects (Sun-Mercury at most 28°,
# Sun-Venus 48°, Mercury-Venus 76°); the other codes can never be asked for.
REACHABLE = {(1, 3): ["000", "040", "060"], (1, 4): ["000", "040", "060", "072", "090"],
             (3, 4): ["000", "040", "051", "060", "072", "090"]}


def aspect_key_sort(key):
    p, code, q = key.split(".")
    return (int(p), int(q), CODE_ORDER.index(code))


def aspect_file(name, sources, wanted):
    """An aspect-keyed file: `[PP.AAA.QQ] comment` then the paragraph."""
    paragraphs = read_source(*sources)
    missing = require(name, paragraphs, wanted)
    lines = []
    for k in sorted(paragraphs, key=aspect_key_sort):
        p, code, q = k.split(".")
        comment = f"{ASPECT_POINTS[int(p)]} - {ASPECT_WORDS[code]} - {ASPECT_POINTS[int(q)]}"
        keyed(lines, name, f"[{k}] {comment}", k, paragraphs)
    write_file(name, lines)
    return missing


RECEPTIONS = ["ВРУ", "ВРЭ", "ВРИ", "ВРП"]


def planet_pairs(receptions=True):
    keys = []
    if receptions:
        keys += [f"{p:02}.{r}.{q:02}" for p in range(1, 11) for q in range(p + 1, 11)
                 for r in RECEPTIONS]
    for p in range(1, 11):
        for q in range(p + 1, 11):
            for code in REACHABLE.get((p, q), NINE):
                keys.append(f"{p:02}.{code}.{q:02}")
    return keys


def chart_pairs():
    """Every key of an aspect file within one chart: the planet pairs with their
    receptions, then every other pair of the displayed points (not the two nodes
    together), the cusps with every body, and the Ascendant with the other cusps."""
    keys = planet_pairs()
    bodies = list(range(1, 13)) + [90, 91, 92, 93, 94]
    points = bodies + list(range(13, 25))
    for a in points:
        for b in points:
            if a >= b or (a, b) == (11, 12) or (a <= 10 and b <= 10):
                continue
            if 13 <= a <= 24 and 13 <= b <= 24 and not (a == 13 and b != 14):
                continue
            keys += [f"{a:02}.{code}.{b:02}" for code in NINE]
    return keys


def relocation_pairs():
    keys = []
    for p in list(range(1, 13)) + [90, 91, 92, 93, 94]:
        keys += [f"{p:02}.{code}.{q}" for q in ("13", "14") for code in NINE]
    keys += [f"{c:02}.{code}.13" for c in range(15, 25) for code in NINE]
    return keys


def radix_aspects():
    import glob, os
    sources = sorted(os.path.basename(f) for f in glob.glob(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "src", "aspects_*.txt")))
    return aspect_file("Aspects.txt", sources, chart_pairs())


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


def midpoints_on_angles():
    """`[II.JJ.AAA.TT]`: a planet pair's midpoint in an aspect to the Ascendant (13) or MC (14)."""
    import glob, os
    name = "Rel-midp.txt"
    sources = sorted(os.path.basename(f) for f in glob.glob(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "src", "rel_midp_*.txt")))
    paragraphs = read_source(*sources)
    wanted = [f"{i:02}.{j:02}.{a}.{t}" for i in range(1, 10) for j in range(i + 1, 11)
              for a in ("000", "060", "090", "120", "180") for t in ("13", "14")]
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
    import glob, os
    sources = sorted(os.path.basename(f) for f in glob.glob(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "src", prefix + "_*.txt")))
    return aspect_file(name, sources, chart_pairs())


def return_radix_aspects(name, prefix):
    """Return point (first number) to radix point (second); both orders are different keys."""
    import glob, os
    sources = sorted(os.path.basename(f) for f in glob.glob(os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "src", prefix + "_*.txt")))
    wanted = [f"{p:02}.{code}.{q:02}" for p in range(1, 11) for q in range(1, 11) for code in NINE]
    paragraphs = read_source(*sources)
    missing = require(name, paragraphs, wanted)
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
            lambda: aspect_file("Rel-asp.txt", ["rel_asp_01.txt", "rel_asp_02.txt", "rel_asp_03.txt",
                                                "rel_asp_04.txt"], relocation_pairs()),
            lambda: return_cusp_radix_house("HS-SOL-R.txt", "hs_sol_r.txt", "соляра"),
            lambda: return_cusp_radix_house("HS-LUN-R.txt", "hs_lun_r.txt", "лунара"),
            lambda: return_planet_house("LUN-P-HS.txt", ["lun_p_hs_01.txt", "lun_p_hs_02.txt"],
                                        "лунара"),
            lambda: lunar_days("MOONDRDX.txt", "moon_days_radix.txt"),
            lambda: lunar_days("MOONDAYS.txt", "moon_days_other.txt")]

BUILDERS += forecast_texts.BUILDERS

# The degree texts.
BUILDERS += degree_texts.BUILDERS

# ---- Transits.txt: forms of the transits and the planets as elements of houses ----
import transit_texts  # noqa: E402

BUILDERS += transit_texts.BUILDERS
# ---- end of Transits.txt ----

if __name__ == "__main__":
    total = 0
    for build in BUILDERS:
        total += len(build())
    print(f"keys without text: {total}")
