#!/usr/bin/env python3
"""Flags paragraphs and sentences of data/TEXTS that repeat once the names of
points, signs, houses and aspects are blanked (a sign of templated text)."""

import collections
import os
import re
import sys

from textsrc import OUT

NAMES = (r"Солн\w*|Лун\w*|Меркури\w*|Венер\w*|Марс\w*|Юпитер\w*|Сатурн\w*|Уран\w*|Нептун\w*|"
         r"Плутон\w*|Узл?\w*|Лилит|Селен\w*|Вест\w*|Юнон\w*|Паллад\w*|Церер\w*|Хирон\w*|"
         r"Прозерпин\w*|Парс\w*|Фортуны|Вертекс\w*|Асцендент\w*|Десцендент\w*|MC|IC|"
         r"Овн\w*|Тельц\w*|Близнец\w*|Рак\w*|Льв\w*|Лев|Дев\w*|Вес\w*|Скорпион\w*|Стрел\w*|"
         r"Козерог\w*|Водоле\w*|Рыб\w*|[IVX]+|соединени\w*|секстил\w*|квадрат\w*|трин\w*|"
         r"оппозици\w*|квинконс\w*|Северн\w*|Южн\w*|Лунн\w*|Белая|Чёрная|\d+")
BLANK = re.compile(NAMES)


def paragraphs(path):
    text = open(path, "rb").read().decode("cp1251")
    block, result = [], []
    for line in text.split("\r\n"):
        if line.startswith("[") or line.startswith("$") or not line.strip():
            if block:
                result.append(" ".join(block))
            block = []
        else:
            block.append(line)
    if block:
        result.append(" ".join(block))
    return result


def main():
    bad = 0
    for name in sorted(os.listdir(OUT)):
        paras = paragraphs(os.path.join(OUT, name))
        blanked = collections.Counter(BLANK.sub("_", p) for p in paras)
        sentences = collections.Counter()
        for p in paras:
            for s in re.split(r"(?<=[.!?])\s+", p):
                if len(s) > 40:
                    sentences[BLANK.sub("_", s)] += 1
        rep_p = sum(c - 1 for c in blanked.values() if c > 1)
        short = sum(1 for p in paras if len(re.findall(r"[.!?](\s|$)", p)) < 2)
        rep_s = [(s, c) for s, c in sentences.items() if c > 2]
        print(f"{name}: {len(paras)} paragraphs, {rep_p} repeated, {len(rep_s)} sentences seen 3+ times, {short} of one sentence")
        for s, c in rep_s[:5]:
            print(f"    {c}x {s[:100]}")
        bad += rep_p
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
