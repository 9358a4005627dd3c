"""Builders of the degree texts: the 360 degrees of the zodiac read for a natal chart
(DEGREE-R.txt) and for the other charts - a moment, an event, a horary question, an
election (DEGREE-A.txt).  Key `[SS.DD]` from the first column: the sign 01..12 and the
degree within the sign counted from 1 (0°00'-0°59' is the first degree)."""

import glob
import os

from textsrc import SRC, check_paragraph, read_source, require, write_file

SIGNS_GENITIVE = ["Овна", "Тельца", "Близнецов", "Рака", "Льва", "Девы", "Весов", "Скорпиона",
                  "Стрельца", "Козерога", "Водолея", "Рыб"]
DEGREE_KEYS = [f"{s:02}.{d:02}" for s in range(1, 13) for d in range(1, 31)]


def degree_file(name, prefix):
    """`[SS.DD] D-й градус <знака>`, the paragraph and a blank line, in zodiac order."""
    sources = sorted(os.path.basename(f) for f in glob.glob(os.path.join(SRC, prefix + "_*.txt")))
    if not sources:
        return DEGREE_KEYS
    paragraphs = read_source(*sources)
    stray = [k for k in paragraphs if k not in DEGREE_KEYS]
    if stray:
        raise SystemExit(f"{name}: keys outside the zodiac: {' '.join(stray)}")
    missing = require(name, paragraphs, DEGREE_KEYS)
    lines = []
    for k in DEGREE_KEYS:
        if k not in paragraphs:
            continue
        s, d = (int(x) for x in k.split("."))
        check_paragraph(name, k, paragraphs[k])
        lines.append(f"[{k}] {d}-й градус {SIGNS_GENITIVE[s - 1]}")
        lines.extend(paragraphs[k])
        lines.append("")
    write_file(name, lines)
    return missing


BUILDERS = [lambda: degree_file("DEGREE-R.txt", "degree_r"),
            lambda: degree_file("DEGREE-A.txt", "degree_a")]
