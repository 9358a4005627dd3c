#!/usr/bin/env python3
"""Makes the shipped texts agree with the client as she or he reads them, in place:

- a line about the client that speaks of her or him with an unmarked «Он», «Ему», «Его» opening a
  sentence (or an unmarked «он», «ему» in a natal or combination sentence that names no
  «человек») is marked as sex_forms.py marks a source: the pronouns that point back to the
  client and their predicates get «он|она», «спокоен|спокойна»;
- in a sentence that names the client «человек», the words after that noun agree with it
  («Человек переживает кризисы тяжело, и его опыт…»): their marks are taken out, so a woman
  does not read «человек … сама»;
- an instrumental predicate of the client («она становится другим», «вы выйдете обновлённым»)
  and «побыть один» get their feminine form as a mark («другим|другой»).

    python3 tools/texts/agree_client.py --report    # what would change, nothing written
    python3 tools/texts/agree_client.py --write     # data/TEXTS and the Radix source
    --no-pronouns                                   # only the marks after «человек» and the predicates

The check that reads the same sentences is tests/interp/shipped_text_agreement_test.cpp; what
it still names after this is mended by hand. Radix.txt is written through its source
(tools/texts/radix/Radix.txt, then make_radix.py); the other files are the texts themselves."""

import os
import re
import sys

import sex_forms
from textsrc import shipped_names

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TEXTS = os.path.join(ROOT, "data", "TEXTS")
RADIX_SOURCE = os.path.join(HERE, "radix", "Radix.txt")
FORMS = os.path.join(ROOT, "tools", "agreement", "gender-forms.txt")

L = "А-Яа-яЁё"
MARK = re.compile(r"(?<![%s|])([%s]+)\|([%s]+)(?![%s|])" % (L, L, L, L))
QUERENT = {"Horary.txt", "Election.txt", "Finding.txt", "Quesited.txt"}
# As in the check: files where «Он», «Его» opening a sentence speak of someone else.
OTHERS = {"SYNAST-L.txt", "SYNAST-B.txt", "PHASES.txt", "Stars.txt", "DEGREE-A.txt", "sol-asp.txt", "LUN-asp.txt", "s-asp-R.txt", "L-asp-R.txt",
          "HS-SOL-R.txt", "HS-LUN-R.txt", "SOL-P-HR.txt", "LUN-P-HR.txt", "SOL-P-HS.txt", "LUN-P-HS.txt",
          "Asp-El-M.txt", "Asp-El-B.txt", "Asp-El-R.txt", "E-arcs.txt", "Trans-C.txt", "Transits.txt"}
NATAL = {"Aspects.txt", "P-SG-HS.txt", "H-Sign.txt", "DEGREE-R.txt", "Radix.txt",
         "COMBIN-W.txt", "COMBIN-B.txt"}
# The election files are read for an event chart, which has no sex: their «вы» is mended by hand.
NO_SEX = {"Asp-El-M.txt", "Asp-El-B.txt", "Asp-El-R.txt"}

OPENER = re.compile(r"^[«(]?(Он|Ему|Его|Него|Нему|Им(?=\s+(?:движ|управля|руковод|владе)))(?![%s])" % L)
HIS = re.compile(r"(?<![%s|])(он|ему|самому)(?![%s|])" % (L, L))
SENTENCE = re.compile(r"(?<=[.!?…])(\s+)")
PERSON = re.compile(r"(?<![%s|])(?:([%s|]+)\s+)?[Чч]еловек(?:а|у|ом|е)?(?![%s])(\s*,?\s*(?:котор|кто|чь))?"
                    % (L, L, L))
QUALIFIER = re.compile(r"(ый|ий|ой|ая|яя|ое|ее|ого|ому|ым|ую|юю|ей)$")
DETERMINERS = {"этот", "тот", "один", "каждый", "любой", "такой"}


def resolve(line, her):
    if len(line) >= 2 and line[0] in "ЖМ" and line[1] == " ":
        if (line[0] == "Ж") != her:
            return None
        line = line[1:].lstrip(" ")
    return MARK.sub(lambda m: m.group(2) if her else m.group(1), line)


def sentences(text):
    return [s for s in SENTENCE.split(text)[0::2] if s]


def person_end(sentence):
    """Where «человек» naming the client ends in a raw or resolved sentence, or None."""
    for p in PERSON.finditer(sentence):
        before = (p.group(1) or "").split("|")[-1].lower()
        if p.group(2):
            continue
        point_name = p.start(1) > 0 and p.group(1)[0].isupper()  # «с Луной человека»
        if before and before not in ("его", "её") and not point_name and (before in DETERMINERS or QUALIFIER.search(before)):
            continue
        return p.end()
    return None


def forms():
    instrumental = {}
    with open(FORMS, encoding="utf-8") as f:
        for line in f:
            p = line.split()
            if len(p) == 3 and p[0] == "ins":
                instrumental[p[1]] = p[2]
    return instrumental


INSTRUMENTAL = forms()
FEMININE_INSTRUMENTAL = set(INSTRUMENTAL.values())
PREDICATE = re.compile(
    r"(?<![%s])(быть|побыть|стать|становится|становиться|остаётся|оставаться|остаться|выглядит|выглядеть|"
    r"(?:чувствует|чувствовать|ощущает|ощущать|считает|считать|видит|видеть|показать|показывает|проявить|"
    r"проявляет|почувствовать|почувствует|позволяет|позволить) себя|кажется|казаться|"
    r"(?:делает|делают|сделать|сделает|делать) (?:её|его|вас)(?:\|[а-яё]+)?|выходит|выходить|выйти|выйдете|выходите|"
    r"оказывается|оказаться|бывает|будете|бываете|останетесь|остаётесь|окажетесь|оказываетесь|станете|"
    r"становитесь|выглядите|кажетесь|(?:чувствуете|почувствуете) себя|[Вв]ы)(?![%s])" % (L, L))
TOKEN = re.compile(r"[%s|]+|[,;:—.!?()]" % L)
CLAUSE = re.compile(r"[,;:—()]|\s(?:но|а|или|чтобы|если|когда|пока)\s")
HER_SUBJECT = re.compile(r"(?<![%s])([Оо]на|[Ее]й|себя|себе)(?![%s])" % (L, L))
YOU = re.compile(r"(?<![%s])([Вв]ы|[Вв]ас|[Вв]ам|[Вв]ами)(?![%s])" % (L, L))
YOU_SUBJECT = re.compile(r"(?<![%s])([Вв]ы|[Вв]ам|себя|себе)(?![%s])|(ете|ите|етесь|итесь|ётесь)$" % (L, L))
NOUN_INSTRUMENTAL = re.compile(r"(ом|ем|ём|ой|ей|ью|ами|ями|ам|ям)$")
DEGREE = {"очень", "более", "ещё", "всё", "особенно", "в", "этом", "году", "месяце", "так", "по-настоящему",
          "немного", "заметно", "понастоящему", "вдвойне"}
PREPOSITIONS = {"в", "во", "на", "к", "ко", "с", "со", "от", "для", "по", "при", "за", "из", "у", "о", "об", "даже",
                "рядом", "среди", "перед", "после", "без", "как", "когда", "если", "но", "а"}
NOT_PREDICATES = {"тем", "всем", "этим", "таким", "окружающим"}
ALONE = re.compile(r"(?<![%s])((?:побыть|остаться|оставаться|остаётся|остаётесь|останетесь|быть|бывает|жить|"
                   r"живёт)\s+)один(?![%s|])(?!\s+(?:из|на|раз|день|человек|шаг|долг))" % (L, L))
MOVED = re.compile(r"(?<![%s|])им(?=\s+(?:движ|управля|руковод|владе))" % L)


def mark_pronouns(line):
    """The line marked from the client named before it, as a source paragraph is marked."""
    prefix = "Человек живёт. "
    new = sex_forms.mark_paragraph(prefix + line, [])[len(prefix):]
    if any(OPENER.match(s) for s in sentences(resolve(new, True) or "")):
        parts = SENTENCE.split(new)
        for k in range(0, len(parts), 2):
            if OPENER.match(resolve(parts[k], True) or ""):
                tail = "".join(parts[k:])
                new = "".join(parts[:k]) + sex_forms.mark_paragraph(prefix + tail, [])[len(prefix):]
                break
    # «Ему|Ей самому»: the tool leaves «самому» after a pronoun it marked.
    new = re.sub(r"(Ему\|Ей|ему\|ей) (самому)(?![|%s])" % L, r"\1 самому|самой", new)
    return new


def needs_pronoun_marks(name, line):
    if name in OTHERS or name in QUERENT:
        return False
    w, m = resolve(line, True), resolve(line, False)
    if w is None:
        return False
    ws, ms = sentences(w), sentences(m) if m is not None else []
    for i, s in enumerate(ws):
        if OPENER.match(s):
            return True
        unmarked = len(ws) == len(ms) and s == ms[i]
        if name in NATAL and unmarked and person_end(s) is None and HIS.search(s):
            return True
    return False


def masculine_after_person(line):
    """Takes the marks out of the words after «человек» naming the client in each sentence."""
    parts = SENTENCE.split(line)
    for k in range(0, len(parts), 2):
        end = person_end(parts[k])
        if end is not None:
            parts[k] = parts[k][:end] + MARK.sub(lambda m: m.group(1), parts[k][end:])
    return "".join(parts)


def mark_predicates(name, line):
    """Marks the instrumental predicates of the client and «один» in a line about her or him."""
    about = "|" in line or line.startswith("Ж ")
    parts = SENTENCE.split(line)
    for k in range(0, len(parts), 2):
        s = parts[k]
        w = resolve(s, True)
        if w is None:
            continue
        to_you = bool(YOU.search(w)) and name not in NO_SEX
        if not (about or to_you):
            continue
        end = person_end(s)
        limit = end if end is not None else len(s)
        edits = []
        for p in PREDICATE.finditer(s):
            found = None
            previous = ""
            reach = 1 if p.group(1).lower() == "вы" else 4
            makes = p.group(1).startswith(("дел", "сдел"))
            for k2, t in enumerate(TOKEN.finditer(s, p.end(1))):
                low = t.group().lower()
                if k2 >= reach or not low[0].isalpha():
                    break
                if makes and low not in DEGREE and low.split("|")[0] not in INSTRUMENTAL and low not in FEMININE_INSTRUMENTAL:
                    break
                if low.split("|")[0] in INSTRUMENTAL or low in FEMININE_INSTRUMENTAL:
                    found = t
                    break
                previous = low
            if previous in PREPOSITIONS:  # «придирчива к знакомым»
                continue
            if found is None or found.start() >= limit or found.group().split("|")[0] in NOT_PREDICATES:
                continue
            chain = [found]
            noun = False
            for t in TOKEN.finditer(s, found.end()):
                low = t.group().lower()
                if low in (",", "и"):
                    continue
                if low.split("|")[0] in INSTRUMENTAL or low in FEMININE_INSTRUMENTAL:
                    chain.append(t)
                    continue
                noun = bool(NOUN_INSTRUMENTAL.search(low))
                break
            if noun:
                continue
            verb = p.group(1)
            clause = CLAUSE.split(resolve(s[:p.start(1)], True))[-1]
            seems = verb.startswith("каж")
            subject = HER_SUBJECT.search(clause)
            if to_you:
                ok = verb.lower() == "вы" or verb.endswith("вас") or YOU_SUBJECT.search(verb) or YOU_SUBJECT.search(clause)
            else:
                ok = verb.endswith("её") or (subject and not (seems and subject.group(1).lower() == "ей"))
            if ok:
                for t in chain:
                    word = t.group()
                    if "|" not in word and word in INSTRUMENTAL and word not in NOT_PREDICATES:
                        edits.append((t.start(), t.end(), word + "|" + INSTRUMENTAL[word]))
        for a in ALONE.finditer(s):
            if a.start() < limit:
                edits.append((a.end(1), a.end(1) + 4, "один|одна"))
        for mv in MOVED.finditer(s):
            if mv.start() < limit and "|" in s:
                edits.append((mv.start(), mv.end(), "им|ею"))
        for a, b, text in sorted(set(edits), reverse=True):
            s = s[:a] + text + s[b:]
        parts[k] = s
    return "".join(parts)


def mend(name, line, pronouns=True):
    if name in QUERENT or not line.strip() or line.startswith(("[", "$", "#")) and name != "Radix.txt":
        return line
    new = line
    if pronouns and needs_pronoun_marks(name, new):
        new = mark_pronouns(new)
    new = masculine_after_person(new)
    new = mark_predicates(name, new)
    return new


def main():
    write = "--write" in sys.argv
    for name in shipped_names(sys.argv):
        path = RADIX_SOURCE if name == "Radix.txt" else os.path.join(TEXTS, name)
        radix = name == "Radix.txt"
        raw = open(path, "rb").read()
        text = raw.decode("utf-8" if radix else "cp1251")
        eol = "\n" if radix else "\r\n"
        lines = text.split(eol)
        changed = 0
        for i, line in enumerate(lines):
            new = mend(name, line, "--no-pronouns" not in sys.argv)
            if new != line:
                changed += 1
                if not write:
                    print(f"{name}:{i + 1}:\n  - {line}\n  + {new}")
                lines[i] = new
        if changed:
            print(f"{name}: {changed} lines", file=sys.stderr)
        if write and changed:
            data = eol.join(lines)
            open(path, "wb").write(data.encode("utf-8" if radix else "cp1251"))


if __name__ == "__main__":
    main()
