#!/usr/bin/env python3
"""Finds, over every text source, paragraphs a client should not be handed:

  geometry    the house system's geometry told to a client ("показывает растянутые
              верхние дома", "показывает широкий XII дом");
  restated    a sentence that says again what a sentence before it in the paragraph
              said (most of its words already stood there);
  sale        a real-estate election (Asp-El-R) that speaks only to one who sells;
  profession  a line that presumes the client's trade ("Читатели спорят о его книгах").

    python3 tools/texts/client_statements.py            # every hit, by class
    python3 tools/texts/client_statements.py --count    # the number per class

Exits with status 1 when anything is found."""

import glob
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = sorted(glob.glob(os.path.join(HERE, "src", "*.txt")))

GEOMETRY = re.compile(
    r"(искажен|искажён|неравн|сжат|растянут(?!ь))\w* (\w+ )?(дом(?!ом)|сетк|четверт|част\w* карты)|необычн\w* (домах|сетк)|"
    r"(широк|узк)\w* [IVX]+ дом|(верхн|нижн)\w* дома\b|систем\w* домов|сетк\w* домов|"
    r"перехвач\w* знак|вставленн\w* знак|высоких широт|дом\w* очень (широк|узок)", re.I)

# The real-estate election serves a purchase as much as a sale: a paragraph that only tells
# how to advertise, show or sell the house, with no word for the one who buys or moves in.
SALE = re.compile(r"объявлени\w* (о продаж|привлеч)|привлеч\w* \w*\s?покупател|найти покупател|"
                  r"покупател\w* найд|Продажа пойдёт|описать (и представить )?(дом|жиль)|показ(ы|ов|ах)\b", re.I)
BUYING = re.compile(r"покупк|купи|купл|покупател(ю|ь) (стоит|лучше|важно)|въезд|новосел|переезд|ремонт|"
                    r"обустр|закладк|фундамент|задат|выбира|ищ(ет|ете)|поиск|вариант", re.I)

# The firm of a business election has its clients and books; a person or a couple is not
# presumed to have them.
PROFESSION = re.compile(
    r"читател\w* (спорят|ждут|любят|откликаются|возвращаются)|"
    r"(?<!\w)(его|её|ваши) (картин(?!\w* мира)|фильм|спектакл|песн|пациент|ученик|клиент|читател|подписчик)\w*|"
    r"о (его|её|ваших) книгах|(его|её|ваши) книги (читают|выходят|издают|помогают)|"
    r"публика откликается|зрители (его|её)|один из супругов может (работать|писать)", re.I)

WORD = re.compile(r"[а-яё]+", re.I)
# Words that carry no content of their own.
STOP = set("""и в во на с со к ко по о об от до для из за у не ни но а же бы ли что как так это этот эта эти
то тот та те он она оно они его её их ему ей им ним ней него них вы вас вам ваш ваша ваши ваше свой своя
свои своё своей своих своим себя себе собой при под над без через очень уже ещё еще всё все всех также
когда если чтобы может могут будет будут быть есть был была были лучше хорошо особенно""".split())


def stems(sentence):
    return {w[:5] for w in (m.group(0).lower() for m in WORD.finditer(sentence))
            if len(w) > 3 and w not in STOP}


def sentences(text):
    return [s.strip() for s in re.split(r"(?<=[.!?…])\s+", text) if s.strip()]


def synastry_paragraphs():
    """(file, key, text) of the synastry and combination sources (modules of PARAGRAPHS)."""
    import importlib.util
    for path in sorted(glob.glob(os.path.join(HERE, "synastry", "*", "*.py"))):
        loader = importlib.util.spec_from_file_location("source", path)
        module = importlib.util.module_from_spec(loader)
        loader.loader.exec_module(module)
        name = os.path.relpath(path, os.path.join(HERE, "synastry"))
        for key, text in getattr(module, "PARAGRAPHS", {}).items():
            yield name, key, text


def rule_paragraphs():
    """(file, line number, text) of the rule texts: the general disposition's rules (the
    text after two blanks) and the lines of the horary, election and finding texts."""
    for path in [os.path.join(HERE, "radix", "Radix.txt")] + sorted(glob.glob(os.path.join(HERE, "horary", "*.txt"))):
        name = os.path.basename(path)
        for number, line in enumerate(open(path, encoding="utf-8"), 1):
            line = line.strip()
            if line.startswith("[") and "  " in line:
                line = line.split("  ", 1)[1]
            elif line.startswith(("[", "$", "%", "@", "#", "^")):
                continue
            if line:
                yield name, str(number), line


def paragraphs():
    """(file, key, text) of every paragraph of every source."""
    yield from synastry_paragraphs()
    yield from rule_paragraphs()
    for path in SOURCES:
        name = os.path.basename(path)
        key, text = None, []
        for raw in open(path, encoding="utf-8"):
            line = raw.rstrip("\n").strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("+ ") and key:
                text.append(line[2:])
                continue
            if key:
                yield name, key, " ".join(text)
            key, _, first = line.partition(" ")
            text = [first]
        if key:
            yield name, key, " ".join(text)


def restated(text):
    """The first sentence that repeats an earlier one of the paragraph, or None: at least
    four content words of its own and at least 60% of them already said."""
    said = []
    for s in sentences(text):
        own = stems(s)
        for earlier in said:
            if len(own) >= 3 and len(own & earlier) >= 0.6 * len(own):
                return s
        said.append(own)
    return None


def findings():
    for name, key, text in paragraphs():
        if GEOMETRY.search(text):
            yield "geometry", name, key, GEOMETRY.search(text).group(0)
        # A list of bullets ("8 • …") is read item by item: items may share their words.
        r = next(filter(None, (restated(item) for item in text.split("•"))), None)
        if r:
            yield "restated", name, key, r
        if name.startswith("asp_el_r") and SALE.search(text) and not BUYING.search(text):
            yield "sale", name, key, SALE.search(text).group(0)
        if PROFESSION.search(text) and not name.startswith(("asp_el_b", "business_chart")):
            yield "profession", name, key, PROFESSION.search(text).group(0)


def main():
    found = list(findings())
    if "--count" in sys.argv:
        for kind in ("geometry", "restated", "sale", "profession"):
            print(kind, sum(1 for f in found if f[0] == kind))
    else:
        for kind, name, key, what in found:
            print(f"{kind}\t{name}\t{key}\t{what}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
