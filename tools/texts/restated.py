#!/usr/bin/env python3
"""Finds the paragraphs of the shipped texts that say one thing twice in the same words (a run of
five words, or of three words two of which have five letters or more, held twice without
overlap, the three after the first sentence: «Покупки и продажи удаются, а знания окупаются. …
а знания окупаются быстрее вложений»), as the check ShippedTextForms reads them, and takes out the shorter of the two
sentences when it is not the paragraph's first (which names the aspect) and the longer one
says all it says.

    python3 tools/texts/restated.py --report [FILE...]   # each paragraph and what would go
    python3 tools/texts/restated.py --write [FILE...]    # data/TEXTS in place (Windows-1251, CR LF)

What it cannot mend this way is printed as «by hand»."""

import os
import re
import sys

from textsrc import shipped_names

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", "TEXTS")
WORD = re.compile(r"[А-Яа-яЁё]+(?:-[А-Яа-яЁё]+)*")
SENTENCE = re.compile(r"(?<=[.!?…])\s+")


def words(text):
    return [w.lower().replace("ё", "е") for w in WORD.findall(text)]


def repeated_run(line):
    w = words(line)
    first = len(words(SENTENCE.split(line)[0]))  # the first sentence names the theme the others take up
    seen = {}
    for i in range(len(w) - 2):
        if i + 5 <= len(w):
            run = tuple(w[i:i + 5])
            if run in seen:
                return run
            seen[run] = i
        run = tuple(w[i:i + 3])
        if i < first or sum(len(x) >= 5 for x in run) < 2:
            continue
        if run in seen and seen[run] + 3 <= i:
            return run
        seen.setdefault(run, i)
    return None


def holds(sentence, run):
    w = words(sentence)
    n = len(run)
    return any(tuple(w[i:i + n]) == run for i in range(len(w) - n + 1))


def mend(line):
    """The line without its restating sentence, or None when it cannot be mended so."""
    run = repeated_run(line)
    if not run:
        return line
    sentences = SENTENCE.split(line)
    holders = [i for i, s in enumerate(sentences) if holds(s, run)]
    if len(holders) < 2:
        return None  # both in one sentence
    a, b = holders[0], holders[1]
    shorter = a if len(words(sentences[a])) <= len(words(sentences[b])) else b
    longer = b if shorter == a else a
    if shorter == 0:
        return None
    # The shorter one goes when the longer one holds most of its words.
    mine, theirs = set(words(sentences[shorter])), set(words(sentences[longer]))
    if len(mine - theirs) > max(2, len(mine) // 2):
        return None
    return " ".join(s for i, s in enumerate(sentences) if i != shorter)


def main():
    write = "--write" in sys.argv
    for name in shipped_names(sys.argv):
        path = os.path.join(TEXTS, name)
        lines = open(path, "rb").read().decode("cp1251").split("\r\n")
        mended = by_hand = 0
        for i, line in enumerate(lines):
            new = line
            for _ in range(3):  # a paragraph may say two things twice
                step = mend(new)
                if step is None or step == new:
                    break
                new = step
            if repeated_run(new):
                by_hand += 1
                print(f"{name}:{i + 1}: by hand «{' '.join(repeated_run(new))}»: {new}")
            if new != line:
                mended += 1
                if not write:
                    print(f"{name}:{i + 1}:\n  - {line}\n  + {new}")
                lines[i] = new
        if mended or by_hand:
            print(f"{name}: {mended} mended, {by_hand} by hand", file=sys.stderr)
        if write and mended:
            open(path, "wb").write("\r\n".join(lines).encode("cp1251"))


if __name__ == "__main__":
    main()
