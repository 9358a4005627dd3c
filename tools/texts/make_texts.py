#!/usr/bin/env python3
"""Writes the shipped interpretation texts data/TEXTS/* from the UTF-8
sources in tools/texts/src.  Run from anywhere: python3 tools/texts/make_texts.py"""

import sys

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


BUILDERS = [planet_sign_house]

if __name__ == "__main__":
    total = 0
    for build in BUILDERS:
        total += len(build())
    print(f"keys without text: {total}")
