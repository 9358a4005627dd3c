#!/usr/bin/env python3
"""Names the harmonic of every aspect paragraph right for the angles that read it.

The 040 paragraph is read for 20°, 40°, 80° and 100°, the 072 paragraph for 36°, 72°, 108°
and 144° (interp/aspectcodes.cpp). No single harmonic is right for a whole family (36° and
108° are of the 10th, 72° and 144° of the 5th; 20° and 100° of the 18th, 40° and 80° of the
9th), so a family paragraph names its row: "аспект пятой гармоники" becomes "аспект
квинтильного ряда", "аспект девятой гармоники" "аспект нонагонного ряда". A paragraph of
its own for 36° or 108° names the 10th harmonic, for 20° or 100° the 18th.

Rewrites the UTF-8 sources under tools/texts/src and tools/texts/synastry in place and
prints what it changed; a second run changes nothing. Then run make_texts.py and
synastry_texts.py. Sentences it cannot rewrite (a harmonic in another case or wrong for
its key in a way not listed here) are printed for a reader, and the exit status is 1.

    python3 tools/texts/fix_harmonics.py
"""
import glob
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# A key at the start of a source line ("01.072.02 …") or of a dict entry ('"01.072.02": "…').
KEY = re.compile(r'^\s*"?(\d\d)\.(\d{3})\.(\d\d)"?[:\s]')

# The genitive "пятой гармоники" is an attribute whose case does not follow its noun
# ("аспект / аспектом / в аспекте пятой гармоники"), and so is its replacement.
REWRITES = {
    "072": [("пятой гармоники", "квинтильного ряда"), ("десятой гармоники", "квинтильного ряда")],
    "040": [("девятой гармоники", "нонагонного ряда"),
            ("восемнадцатой гармоники", "нонагонного ряда")],
    "036": [("пятой гармоники", "десятой гармоники")],
    "108": [("пятой гармоники", "десятой гармоники")],
    "020": [("девятой гармоники", "восемнадцатой гармоники")],
    "100": [("девятой гармоники", "восемнадцатой гармоники")],
}
# A single aspect named beside the family's row: "Аспект пятой гармоники или децил
# Меркурия и Венеры" reads "Аспект квинтильного ряда между Меркурием и Венерой".
FAMILY_SLIPS = [
    (re.compile(r"(ряда) или децил(?:ь|я|ем)? (Меркурия и Венеры)"), r"\1 между Меркурием и Венерой"),
]

ORDINALS = [("восемнадцат", 18), ("семнадцат", 17), ("шестнадцат", 16), ("пятнадцат", 15),
            ("четырнадцат", 14), ("тринадцат", 13), ("двенадцат", 12), ("одиннадцат", 11),
            ("десят", 10), ("девят", 9), ("восьм", 8), ("седьм", 7), ("шест", 6), ("пят", 5),
            ("четверт", 4), ("четвёрт", 4), ("трет", 3), ("втор", 2), ("перв", 1)]
NAMED = re.compile(r"([А-Яа-яЁё]+)\s+гармоник", re.IGNORECASE)


def harmonic_of_angle(angle):
    return 7 if angle == 51 else 360 // math.gcd(angle, 360)


def angles_reading(code):
    if code == "040":
        return [20, 40, 80, 100]
    if code == "072":
        return [36, 72, 108, 144]
    return [int(code)] if code.isdigit() else []


def wrong_harmonics(code, text):
    """The harmonics the text names that are wrong for an angle reading its paragraph."""
    out = []
    for m in NAMED.finditer(text):
        word = m.group(1).lower()
        n = next((n for stem, n in ORDINALS if word.startswith(stem)), None)
        if n is None:
            continue
        readers = angles_reading(code)
        if not readers or any(harmonic_of_angle(a) != n for a in readers):
            out.append(m.group(0))
    return out


def fix_line(line):
    m = KEY.match(line)
    if not m:
        return line, []
    code = m.group(2)
    fixed = line
    for old, new in REWRITES.get(code, []):
        fixed = fixed.replace(old, new)
        fixed = fixed.replace(old[0].upper() + old[1:], new[0].upper() + new[1:])
    if code in ("040", "072"):
        for pattern, repl in FAMILY_SLIPS:
            fixed = pattern.sub(repl, fixed)
    return fixed, wrong_harmonics(code, fixed)


def sources():
    files = sorted(glob.glob(os.path.join(HERE, "src", "*.txt")))
    files += sorted(glob.glob(os.path.join(HERE, "synastry", "**", "*.py"), recursive=True))
    return files


def main():
    changed = 0
    unresolved = []
    for path in sources():
        with open(path, encoding="utf-8") as f:
            text = f.read()
        lines = text.split("\n")
        out = []
        for number, line in enumerate(lines, 1):
            fixed, wrong = fix_line(line)
            if fixed != line:
                changed += 1
            for w in wrong:
                unresolved.append(f"{os.path.relpath(path, HERE)}:{number}: «{w}»")
            out.append(fixed)
        new_text = "\n".join(out)
        if new_text != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(new_text)
            print(f"{os.path.relpath(path, HERE)}: rewritten")
    print(f"{changed} paragraphs rewritten")
    for u in unresolved:
        print("to read:", u)
    return 1 if unresolved else 0


if __name__ == "__main__":
    sys.exit(main())
