#!/usr/bin/env python3
"""Writes tools/agreement/gender-forms.txt: the masculine forms that agree with «он» (past
tense «был», short adjectives and participles «склонен», «уверен») beside their feminine
forms («была», «склонна», «уверена»), one pair a line, UTF-8, as the agreement check of the
shipped texts reads them (tests/interp/shipped_text_agreement_test.cpp).

The word forms come from the Russian spelling dictionary of Debian (hunspell-ru, expanded
with unmunch of hunspell-tools; neither is needed at test time). A masculine form is taken
when the dictionary also holds its feminine and its neuter form (был/была/было,
склонен/склонна/склонно) and it is no noun (no plural forms such as «домам», «делам»). Only
pairs of which a form occurs in the shipped texts are written, so the list stays small; run
the script again after adding texts.

A second part, lines "ins masculine feminine", holds the instrumental singular of the full
adjectives and participles that occur in the texts («обновлённым», «обновлённой»; «своим»,
«своей»): the predicate after «быть», «стать», «чувствовать себя», «выйти из кризиса» agrees
with the one it speaks of. A form is taken when the dictionary also holds its feminine
instrumental and its feminine nominative («обновлённая»); a noun in «-ым», «-им» has neither.

Usage: tools/agreement/make_gender_forms.py [source root]
"""
import glob
import os
import re
import subprocess
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
DIC, AFF = "/usr/share/hunspell/ru_RU.dic", "/usr/share/hunspell/ru_RU.aff"

# Words that look like a masculine short form but are read otherwise in the texts:
# prepositions, numerals, pronouns and nouns the dictionary lets through.
NOT_FORMS = {"под", "над", "перед", "один", "мир", "прав", "человек", "вес", "весом", "круг", "запас",
             "подарок", "звонок", "стилем", "участием", "временем", "узел", "затронут", "дал", "мал", "сон",
             "рад", "нужен"}
# Forms the dictionary's shapes do not give, written out.
EXTRA = [("рад", "рада"), ("пылок", "пылка"), ("спокоен", "спокойна"), ("умён", "умна"), ("самому", "самой"),
         ("самого", "саму"), ("одинок", "одинока")]
# Instrumental pronoun adjectives whose feminine nominative has another ending («своя», «одна»),
# and the nouns of a role that have a woman's form of their own («она чувствует себя хозяйкой»).
EXTRA_INSTRUMENTAL = [("своим", "своей"), ("одним", "одной"), ("хозяином", "хозяйкой"), ("учеником", "ученицей"),
                      ("помощником", "помощницей")]


def dictionary_forms():
    out = subprocess.run(["unmunch", DIC, AFF], capture_output=True, check=True).stdout
    return {w.split("/")[0] for w in out.decode("utf-8", "replace").split() if w.islower()}


def noun(w, forms):
    stem_fleeting = w[:-2] + w[-1] if len(w) > 3 and w[-2] in "оеё" else None
    plural = [w + "ам", w + "ами", w + "ов"] + ([stem_fleeting + "ам"] if stem_fleeting else [])
    return any(p in forms for p in plural) or (w + "у" in forms and w + "ом" in forms)


def pair_of(w, forms):
    def first(cands):
        for fem, neut in cands:
            if fem in forms and neut in forms:
                return fem
        return None
    if w.endswith("ёл"):
        return first([(w[:-2] + "ла", w[:-2] + "ло")])
    if w.endswith("л"):
        return first([(w + "а", w + "о")])
    if w[-1] in "гкзсбрп" and w[-2] in "оёеуаяи" and w + "ла" in forms:
        return first([(w + "ла", w + "ло")])
    if w.endswith(("ем", "ём", "ым", "им", "ом")):
        return None  # instrumental forms, not short ones
    if w.endswith(("ан", "ян")):  # participles: «связан», «связана»
        return first([(w + "а", w + "о")])
    if w.endswith(("ен", "ён", "ин", "ын", "он", "ел", "ол", "ок", "ёк", "ек")):
        b = w[:-2]
        return first([(b + "ьна", b + "ьно"), (b + "на", b + "но"), (b + "ена", b + "ено"), (w + "а", w + "о"),
                      (b + "ла", b + "ло"), (b + "ка", b + "ко")])
    if w[-1] not in "аеёиоуыэюяйьъ":
        return first([(w + "а", w + "о")])
    return None


def instrumental_pairs(used, forms):
    """The masculine instrumental singular of a full adjective or participle beside its feminine:
    «обновлённым» «обновлённой», «чужим» «чужой», «синим» «синей»."""
    pairs = {}
    for w in used:
        if len(w) < 4 or w not in forms or not w.endswith(("ым", "им")):
            continue
        stem = w[:-2]
        for fem, nominative in ((stem + "ой", stem + "ая"), (stem + "ей", stem + "яя"), (stem + "ей", stem + "ая")):
            if fem in forms and nominative in forms:
                pairs[w] = fem
                break
    pairs.update(EXTRA_INSTRUMENTAL)
    return pairs


def main():
    forms = dictionary_forms()
    used = set()
    for path in glob.glob(os.path.join(ROOT, "data", "TEXTS", "*.txt")):
        text = open(path, encoding="cp1251").read().lower()
        used.update(re.findall(r"[а-яё]+", text))
    # The sentences of the check's own tables.
    for path in glob.glob(os.path.join(ROOT, "tests", "interp", "*agreement*.cpp")):
        used.update(re.findall(r"[а-яё]+", open(path, encoding="utf-8").read().lower()))
    pairs = {}
    for w in used | {f for f in forms if f in used}:
        if len(w) < 3 or w in NOT_FORMS or w not in forms or noun(w, forms):
            continue
        fem = pair_of(w, forms)
        if fem:
            pairs[w] = fem
    for m, f in EXTRA:
        pairs[m] = f
    # A feminine form that is also the masculine of another pair is left out.
    pairs = {m: f for m, f in pairs.items() if m not in set(pairs.values())}
    instrumental = instrumental_pairs(used, forms)
    with open(os.path.join(ROOT, "tools", "agreement", "gender-forms.txt"), "w", encoding="utf-8") as out:
        out.write("# masculine feminine; generated by tools/agreement/make_gender_forms.py\n")
        for m in sorted(pairs):
            out.write(f"{m} {pairs[m]}\n")
        out.write("# ins masculine feminine: the instrumental singular of full adjectives and participles\n")
        for m in sorted(instrumental):
            out.write(f"ins {m} {instrumental[m]}\n")
    print(len(pairs), "pairs,", len(instrumental), "instrumental pairs")


if __name__ == "__main__":
    main()
