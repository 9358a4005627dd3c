#!/usr/bin/env python3
"""Writes data/TEXTS/Prognos.txt, the texts of the day-theme table of the month
forecast, from tools/texts/src/prognos.txt.  Key lines are "[TT.K] ..." with TT
the theme 01..11 and K 1 (forms of the positive side, themes 1-8) or 2 (the
negative side, or simply the forms for themes 9-11); the paragraph is the one
line that follows.  Run from anywhere: python3 tools/texts/make_prognos.py"""

import sys

from textsrc import check_paragraph, read_source, require, write_file

THEMES = ["личная жизнь", "развлечения", "поездки, путешествия", "деньги, движимое имущество",
          "работа, карьера", "заключение договора", "учеба, наука, литература",
          "спорт, военная служба, активный отдых", "экстремальные ситуации", "болезни",
          "ограничение свободы"]


def keys():
    for theme in range(1, 12):
        for kind in ((1, 2) if theme <= 8 else (2,)):
            yield theme, kind


def main():
    name = "Prognos.txt"
    texts = read_source("prognos.txt")
    wanted = [f"{t:02}.{k}" for t, k in keys()]
    missing = require(name, texts, wanted)
    extra = sorted(set(texts) - set(wanted))
    if extra:
        sys.exit(f"{name}: keys nobody asks for: {' '.join(extra)}")
    lines = []
    for theme, kind in keys():
        key = f"{theme:02}.{kind}"
        if key not in texts:
            continue
        text = texts[key]
        check_paragraph(name, key, text)
        side = "позитивная реализация" if kind == 1 else (
            "негативная реализация" if theme <= 8 else "формы реализации")
        lines.append(f"[{key}] {THEMES[theme - 1]}: {side}")
        lines.append(" ".join(text))
        lines.append("")
    write_file(name, lines)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
