#!/usr/bin/env python3
"""Measures the shipped interpretation texts (data/TEXTS/*.txt, Windows-1251): per file the
paragraphs, the median Russian words per paragraph, the share of paragraphs holding a
clipped sentence of one or two words, the share of sentences that recur across the file once
the names are masked (identical, or with one word swapped), and the form of address.

    python3 tools/texts/text_metrics.py                 # every file of data/TEXTS
    python3 tools/texts/text_metrics.py --issue-files   # the interpretation files only
    python3 tools/texts/text_metrics.py DIR_OR_FILE ... # other folders or files
    python3 tools/texts/text_metrics.py -v FILE         # also print the recurring sentences

A paragraph is the run of lines after a key line ('[', '$' or '#' in column 1) up to the
next blank or key line; text before the first key line (a file's title) is not counted."""

import argparse
import collections
import os
import re
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", "TEXTS")

# The interpretation files whose depth and form are measured before and after a rewrite.
ISSUE_FILES = ["P-SG-HS.txt", "H-Sign.txt", "Aspects.txt", "Stars.txt", "sol-asp.txt",
               "LUN-asp.txt", "s-asp-R.txt", "L-asp-R.txt", "Asp-El-M.txt", "Asp-El-B.txt",
               "Asp-El-R.txt", "HS-SOL-R.txt", "HS-LUN-R.txt", "SOL-P-HR.txt", "LUN-P-HR.txt",
               "SOL-P-HS.txt", "LUN-P-HS.txt", "P-Rel-Hs.txt", "Rel-asp.txt", "Rel-midp.txt",
               "SYNAST-L.txt", "SYNAST-B.txt", "COMBIN-W.txt", "COMBIN-B.txt"]

WORD = re.compile(r"[А-Яа-яЁё]+(?:-[А-Яа-яЁё]+)*")
TOKEN = re.compile(r"[А-Яа-яЁёA-Za-z0-9°]+(?:-[А-Яа-яЁёA-Za-z0-9]+)*")
# Names masked before sentences are compared: points, signs, houses, aspects, numbers.
# Words written with a capital inside a sentence are names too (stars, points, signs).
NAME_STEMS = re.compile(
    r"^(солн|лун|меркури|венер|марс|юпитер|сатурн|уран|нептун|плутон|узл|узел|лилит|селен|"
    r"вест|юнон|паллад|церер|хирон|прозерпин|парс|фортун|вертекс|антивертекс|асцендент|"
    r"десцендент|mc|ic|мс|овн|овен|тельц|телец|близнец|рак|льв|лев|дев|вес|скорпион|"
    r"стрел|козерог|водоле|рыб|соединени|секстил|полусекстил|квадрат|полуквадрат|"
    r"полутораквадрат|сесквиквадрат|трин|оппозици|квинконс|квиконс|септил|квинтил|"
    r"биквинтил|децил|нонагон|параллел|контрпараллел|рецепци|соляр|лунар|радикс|"
    r"северн|южн|лунн|[ivx]+$|\d)", re.IGNORECASE)
SENTENCE_END = re.compile(r"(?<=[.!?…])\s+(?=[«\"(]?[А-ЯЁA-Z0-9])")
YOU = re.compile(r"(?<![А-Яа-яЁё])(вы|вас|вам|вами|ваш|ваша|ваше|ваши|вашего|вашей|вашему|"
                 r"вашим|ваших|вашими|вашу|вашем)(?![А-Яа-яЁё])", re.IGNORECASE)
THOU = re.compile(r"(?<![А-Яа-яЁё])(ты|тебя|тебе|тобой|твой|твоя|твоё|твои|твоего|твоей|твоему|"
                  r"твоим|твоих|твою)(?![А-Яа-яЁё])", re.IGNORECASE)
PERSON = re.compile(r"(?<![А-Яа-яЁё])человек(а|у|ом|е)?(?![А-Яа-яЁё])", re.IGNORECASE)


def paragraphs(path):
    """The paragraphs of a file, each as one string."""
    text = open(path, "rb").read().decode("cp1251", errors="replace")
    out, block, keyed = [], [], False
    for line in text.replace("\r\n", "\n").split("\n"):
        key = line[:1] in ("[", "$", "#")
        if key or not line.strip():
            if block and keyed:
                out.append(" ".join(block))
            block = []
            keyed = keyed or key
        else:
            block.append(line.strip())
    if block and keyed:
        out.append(" ".join(block))
    return out


def sentences(paragraph):
    return [s.strip() for s in SENTENCE_END.split(paragraph) if s.strip()]


def masked(sentence):
    """The sentence's words in lower case, names replaced by '_'."""
    out = []
    for i, token in enumerate(TOKEN.findall(sentence)):
        name = NAME_STEMS.match(token) or (i > 0 and token[:1].isupper())
        out.append("_" if name else token.lower())
    return tuple(out)


def recurring_share(sentence_list):
    """Share of sentences that another sentence of the file repeats once names are masked:
    identical, or (from four words on) with exactly one word swapped."""
    forms = [masked(s) for s in sentence_list]
    forms = [f for f in forms if f]
    if not forms:
        return 0.0, []
    exact = collections.Counter(forms)
    swapped = collections.Counter()
    for f in set(forms):
        if len(f) >= 4:
            for i in range(len(f)):
                swapped[f[:i] + ("*",) + f[i + 1:]] += 1
    recur = []
    for f in forms:
        again = exact[f] > 1 or (len(f) >= 4 and any(
            swapped[f[:i] + ("*",) + f[i + 1:]] > 1 for i in range(len(f))))
        if again:
            recur.append(f)
    return len(recur) / len(forms), recur


def measure(path):
    paras = paragraphs(path)
    words = [len(WORD.findall(p)) for p in paras]
    all_sentences, clipped = [], 0
    you = person = thou = 0
    for p in paras:
        ss = sentences(p)
        all_sentences += ss
        if any(1 <= len(WORD.findall(s)) <= 2 for s in ss):
            clipped += 1
        you += bool(YOU.search(p))
        person += bool(PERSON.search(p))
        thou += bool(THOU.search(p))
    share, recur = recurring_share(all_sentences)
    if you and person:
        address = "смешанная"
    elif you:
        address = "вы"
    elif person:
        address = "человек"
    else:
        address = "безличная"
    return {
        "paragraphs": len(paras),
        "median": statistics.median(words) if words else 0,
        "clipped": clipped / len(paras) if paras else 0.0,
        "recurring": share,
        "you": you,
        "person": person,
        "thou": thou,
        "address": address,
        "recur_examples": collections.Counter(recur).most_common(8),
    }


def header():
    return (f"{'file':<14} {'paragraphs':>10} {'median words':>12} {'clipped':>8} "
            f"{'recurring':>9}  address (paragraphs with вы / человек)")


def row(name, m):
    return (f"{name:<14} {m['paragraphs']:>10} {m['median']:>12g} {m['clipped']:>8.1%} "
            f"{m['recurring']:>9.1%}  {m['address']} ({m['you']} / {m['person']})"
            + (f", ты in {m['thou']}" if m["thou"] else ""))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("paths", nargs="*", help="folders or files (default data/TEXTS)")
    ap.add_argument("--issue-files", action="store_true",
                    help="only the interpretation files whose depth and form are measured")
    ap.add_argument("-v", "--verbose", action="store_true",
                    help="print the most frequent recurring sentences of each file")
    args = ap.parse_args()
    files = []
    for p in args.paths or [TEXTS]:
        if os.path.isdir(p):
            names = ISSUE_FILES if args.issue_files else sorted(
                n for n in os.listdir(p) if n.lower().endswith(".txt"))
            files += [os.path.join(p, n) for n in names if os.path.exists(os.path.join(p, n))]
        else:
            files.append(p)
    print(header())
    for f in files:
        m = measure(f)
        print(row(os.path.basename(f), m))
        if args.verbose:
            for form, count in m["recur_examples"]:
                print(f"    {count}x {' '.join(form)[:110]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
