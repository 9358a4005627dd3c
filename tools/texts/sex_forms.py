#!/usr/bin/env python3
"""Marks in the text sources the words that speak of the client and differ by sex: the
masculine and the feminine form joined by '|' ("его|её", "спокоен|спокойна"), which the
program resolves for the chart's sex when it takes a paragraph into a document.

    python3 tools/texts/sex_forms.py --report FILE...   # what would change, nothing written
    python3 tools/texts/sex_forms.py --write FILE...    # mark the sources in place

FILE is a source of tools/texts/src (key, blank, paragraph; '+ ' continues) or a module of
tools/texts/synastry (a dict of "key": "paragraph"). Lines for one sex only ("Ж ", "М ")
and words already marked are left alone, so a second run changes nothing.

A pronoun speaks of the client when the last thing it can point back to in its paragraph is
the person ("человек" or a pronoun already taken for the client), not a point of the chart,
an astrological term or another person (partner, spouse, parent, child); inanimate common
nouns are not taken as antecedents, since the texts name the client after them. The
predicates of a client's "он" in its clause (past tense, short adjectives, the
instrumental after "себя", "стал", "становится") take the feminine form too. The result
is meant for review: print it with --report and read it."""

import re
import sys

import morph

FEMININE_PRONOUN = {"он": "она", "его": "её", "ему": "ей", "него": "неё", "нему": "ней",
                    "ним": "ней", "нём": "ней", "нем": "ней", "сам": "сама", "самому": "самой",
                    "самим": "самой"}
SUBJECT = {"он", "сам"}
INSTRUMENTAL_PREPOSITIONS = {"с", "со", "за", "над", "под", "перед", "между"}
# Words that name the client by birth when they open a sentence ("Рождённый в 1-й лунный
# день"); after a noun they belong to it ("замысел, родившийся").
CLIENT_PARTICIPLE = {"рождённый": "рождённая", "рожденный": "рожденная",
                     "родившийся": "родившаяся"}

# Antecedents that are persons other than the client, points, terms of the chart.
OTHER_ANIMATE = ("партнёр партнер супруг муж отец брат сын ребёнок ребенок друг начальник "
                 "учитель наставник родитель дед дедушка отчим мужчина собеседник избранник "
                 "возлюбленный соперник противник конкурент клиент покупатель продавец "
                 "человечек врач юрист посредник ученик коллега руководитель шеф босс "
                 "компаньон союзник враг знакомый любимый спутник жених").split()
CHART_TERMS = ("солнце луна меркурий венера марс юпитер сатурн уран нептун плутон хирон узел "
               "асцендент десцендент куспид знак аспект соединение трин квадрат секстиль "
               "квинконс полусекстиль полуквадрат полутораквадрат септиль параллель "
               "контрпараллель соляр лунар транзит период год месяц день гороскоп радикс "
               "вертекс антивертекс парс mc ic").split()
PERSON = {"человек"}

# Short adjectives the dictionary lacks, with their feminine forms.
SHORT = {"способен": "способна", "склонен": "склонна", "рад": "рада", "обязан": "обязана",
         "рождён": "рождена", "рожден": "рождена", "одинок": "одинока", "свободен": "свободна",
         "силён": "сильна", "силен": "сильна", "умён": "умна", "прав": "права",
         "доволен": "довольна", "счастлив": "счастлива", "честен": "честна", "открыт": "открыта",
         "спокоен": "спокойна", "уверен": "уверена", "готов": "готова", "должен": "должна",
         "вынужден": "вынуждена", "занят": "занята", "защищён": "защищена",
         "защищен": "защищена", "влюблён": "влюблена", "влюблен": "влюблена",
         "внимателен": "внимательна", "осторожен": "осторожна", "независим": "независима",
         "уязвим": "уязвима", "чуток": "чутка", "щедр": "щедра", "смел": "смела",
         "терпелив": "терпелива", "общителен": "общительна", "деятелен": "деятельна",
         "скромен": "скромна", "требователен": "требовательна", "решителен": "решительна",
         "упрям": "упряма", "горд": "горда", "добр": "добра", "прост": "проста",
         "предан": "предана", "привязан": "привязана", "убеждён": "убеждена",
         "убежден": "убеждена", "недоволен": "недовольна", "неуверен": "неуверена",
         "впечатлителен": "впечатлительна", "раним": "ранима", "обидчив": "обидчива",
         "ревнив": "ревнива", "азартен": "азартна", "практичен": "практична",
         "энергичен": "энергична", "независим": "независима", "замкнут": "замкнута",
         "искренен": "искренна", "искрен": "искренна", "одарён": "одарена",
         "одарен": "одарена", "наделён": "наделена", "наделен": "наделена", "лишён": "лишена",
         "лишен": "лишена", "склонный": "склонный", "ответствен": "ответственна",
         "благодарен": "благодарна", "любопытен": "любопытна", "способный": "способный",
         "настойчив": "настойчива", "сдержан": "сдержанна", "строг": "строга",
         "внушаем": "внушаема", "восприимчив": "восприимчива", "последователен": "последовательна",
         "самостоятелен": "самостоятельна", "талантлив": "талантлива", "трудолюбив": "трудолюбива",
         "честолюбив": "честолюбива", "чувствителен": "чувствительна", "надёжен": "надёжна",
         "надежен": "надежна", "спокоен": "спокойна", "активен": "активна", "мягок": "мягка",
         "верен": "верна", "нетерпелив": "нетерпелива", "любознателен": "любознательна",
         "настроен": "настроена", "погружён": "погружена", "погружен": "погружена",
         "увлечён": "увлечена", "увлечен": "увлечена", "сосредоточен": "сосредоточена",
         "собран": "собранна", "рассеян": "рассеянна", "напряжён": "напряжена",
         "напряжен": "напряжена", "растерян": "растеряна", "остроумен": "остроумна",
         "красноречив": "красноречива", "дипломатичен": "дипломатична", "гибок": "гибка",
         "расположен": "расположена", "нужен": "нужна", "виден": "видна", "заметен": "заметна",
         "известен": "известна", "интересен": "интересна", "полезен": "полезна",
         "незаменим": "незаменима", "неуязвим": "неуязвима", "один": "одна", "полон": "полна",
         "свободолюбив": "свободолюбива"}

# Nouns the dictionary reads as short adjectives only.
NOUNS_NOT_PREDICATES = {"весом", "планов", "итогов"}

# Short participles whose feminine the endings would get wrong.
PARTICIPLES = {"расстроен": "расстроена", "уравновешен": "уравновешена",
               "ориентирован": "ориентирована", "устроен": "устроена", "настроен": "настроена"}

# Nouns of a role the client plays, with their feminine: "делает его|её верным|верной
# спутником|спутницей".
ROLE_NOUNS = {"спутником": "спутницей", "собеседником": "собеседницей",
              "помощником": "помощницей", "хранителем": "хранительницей"}

# Marks the rules get wrong, found in review, and what the text says instead.
REVIEWED = [
    ("даже если он|она кажется небольшим|небольшей", "даже если он кажется небольшим"),
    ("Со временем он|она видит его|её реальным|реальной", "Со временем он|она видит его реальным"),
    ("за какие идеи он готов бороться и куда его тянет дорога",
     "за какие идеи он|она готов|готова бороться и куда его|её тянет дорога"),
    ("надёжным|надёжной и уважаемым специалистом", "надёжным и уважаемым специалистом"),
    ("занят|занята рутиной|рутиная", "занят|занята рутиной"),
    ("ориентирован|ориентированна", "ориентирован|ориентирована"),
    ("Лучше прийти к нему|ней с готовым планом", "Лучше прийти к нему с готовым планом"),
    ("пока он|она не потерял|потеряла ясность, а проверить его|её на деле",
     "пока он не потерял ясность, а проверить его на деле"),
    ("чего ждёт от него|неё супруг, и он склонен к жертвенности",
     "чего ждёт от него|неё супруг, и он|она склонен|склонна к жертвенности"),
]

# Verbs after which an instrumental adjective agrees with their subject ("он стал
# спокойнее", "он кажется холодным") or, with "себя", with the client ("чувствует себя").
LINKING = {"стать", "становиться", "оставаться", "остаться", "оказываться", "оказаться",
           "казаться", "показаться", "быть", "бывать", "выглядеть"}
# Verbs after which an instrumental adjective agrees with their object ("делает его
# спокойным").
LINKING_OBJECT = {"делать", "сделать", "считать", "видеть", "называть", "находить"}

WORD = re.compile(r"[А-Яа-яЁё]+(?:\|[А-Яа-яЁё]+)*")
CLAUSE_END = re.compile(r"[.;:!?—–()«»\"]|, (?:а|но|что|чтобы|когда|если|потому|который|которая|которое|которые|где|хотя|пока|как)\b")
SENTENCE_END = re.compile(r"[.!?]")


def cased(model, form):
    return form[:1].upper() + form[1:] if model[:1].isupper() else form


def readings(word):
    return morph.analysed(word)


def is_noun_of(word, genders, cases=None):
    for lemma, tags in readings(word):
        if ("n" in tags or "np" in tags) and "sg" in tags and tags & genders:
            if cases is None or tags & cases:
                return lemma
    return None


def antecedent_class(word):
    """'P' the client, 'O' another person or a term of the chart (masculine or neuter), or
    None when the word cannot be an antecedent the texts mean."""
    low = word.lower()
    if low == "оно":
        return "O"
    lemma = is_noun_of(low, {"m", "nt", "mfn"})
    if low in PERSON or lemma in PERSON:
        return "P"
    if lemma in OTHER_ANIMATE or lemma in CHART_TERMS or low in CHART_TERMS:
        return "O"
    for lemma2, tags in readings(low):
        if "np" in tags and "sg" in tags and tags & {"m", "nt"}:
            return "O"
    return None


FUNCTION_WORDS = {"и", "или", "но", "а", "не", "ни", "в", "во", "на", "с", "со", "к", "ко", "по",
                  "из", "от", "до", "за", "для", "при", "без", "о", "об", "у", "как", "что",
                  "чем", "же", "ли", "бы", "уже", "ещё", "тоже", "также", "даже", "только"}
NOT_INSTRUMENTAL = {"другим", "своим", "этим", "тем", "всем", "ним", "им", "самим", "одним",
                    "каким", "таким", "любым", "нашим", "вашим", "чужим", "многим", "ничем"}


def short_by_suffix(low):
    """The feminine of an unknown short adjective or past-tense verb by its ending."""
    if low.endswith("лся"):
        return low[:-3] + "лась"
    if low.endswith("л") and len(low) > 3 and low[-2] in "аеиоуыяё":
        return low + "а"
    if low in PARTICIPLES:
        return PARTICIPLES[low]
    if low.endswith("ен") and len(low) > 4:
        stem = low[:-2]
        if stem.endswith("л"):
            return stem + "ьна"
        if stem[-1] in "оеа":
            return stem + "йна"
        return stem + "на"
    if low.endswith("ён") and len(low) > 4:
        return low[:-2] + "ена"
    if re.search(r"(лив|чив|рив|сив|ован|ован|ан|ян|ыт|ит)$", low) and len(low) > 4 and not low.endswith("ит"):
        return low + "а"
    return None


def long_by_suffix(low, case):
    """The feminine of a masculine long adjective in the nominative or instrumental."""
    if case == "nom":
        if low.endswith("ый") or low.endswith("ой"):
            return low[:-2] + "ая"
        if low.endswith("ий"):
            return low[:-2] + ("ая" if low[-3] in "кгхжшщч" else "яя")
    if case == "ins" and low not in NOT_INSTRUMENTAL and len(low) > 4:
        if low.endswith("ым"):
            return low[:-2] + "ой"
        if low.endswith("им"):
            return low[:-2] + ("ой" if low[-3] in "кгх" else "ей")
    return None


def feminine_predicate(word):
    """The feminine form of a past-tense verb or short adjective in the masculine that the
    dictionaries know, or None."""
    low = word.lower()
    if low in SHORT:
        return cased(word, SHORT[low])
    if low in NOUNS_NOT_PREDICATES or any("n" in t for _, t in readings(low)):
        return None  # "следит за весом", "планов": a noun, not a predicate
    for lemma, tags in readings(low):
        if "past" in tags and "m" in tags and "sg" in tags and tags & {"vblex", "vbser", "vbmod"}:
            order = [t for t in ("vblex", "vbser", "vbmod", "perf", "impf", "iv", "tv", "past") if t in tags]
            form = morph.generate(lemma, order + ["f", "sg"])
            if form is None and low.endswith("лся"):
                form = low[:-3] + "лась"
            elif form is None and low.endswith("л"):
                form = low + "а"
            if form and low.endswith("ся") and not form.endswith(("сь", "ся")):
                form += "сь"
            return cased(word, form) if form else None
        if "short" in tags and "m" in tags and "sg" in tags:
            form = morph.generate(lemma, [t for t in ("adj", "vblex", "perf", "impf", "tv", "pp", "pasv", "sint") if t in tags] + ["short", "f", "sg"])
            if form:
                return cased(word, form.split("/")[-1])
    return None


def feminine_by_suffix(word):
    """The feminine of a word the dictionaries lack, guessed from its ending."""
    low = word.lower()
    if not readings(low) and low not in FUNCTION_WORDS:
        form = short_by_suffix(low)
        return cased(word, form) if form else None
    return None


def feminine_instrumental(word):
    low = word.lower()
    for lemma, tags in readings(low):
        if "adj" in tags and "ins" in tags and "m" in tags and "sg" in tags:
            form = morph.generate(lemma, [t for t in ("adj", "sint", "pp", "pasv", "perf", "impf") if t in tags] + ["f", "an", "sg", "ins"])
            if form:
                return cased(word, form)
    if not readings(low) or any("adj" in t and "ins" in t and "m" in t for _, t in readings(low)):
        form = long_by_suffix(low, "ins")
        return cased(word, form) if form else None
    return None


NEW_SUBJECT = {"что", "чтобы", "когда", "если", "потому", "который", "которая", "которое",
               "которые", "которого", "которой", "которому", "где", "хотя", "пока", "как", "а",
               "зато", "пусть", "тогда", "ведь"}
OTHER_SUBJECTS = {"я", "ты", "мы", "вы", "они", "она", "оно", "это", "всё", "все", "кто",
                  "который", "которая", "которое", "которые", "каждый", "никто"}
CARRY = {"и", "или", "более", "менее", "очень", "вполне", "особенно", "не", "всё", "все",
         "довольно", "слишком", "весьма", "так", "столь", "уже", "ещё", "тоже", "также"}


def is_noun(word):
    return any(("n" in t or "np" in t) for _, t in readings(word.lower()))


def inanimate_antecedent(word):
    """A masculine or neuter inanimate noun in the nominative or accusative."""
    for lemma, tags in readings(word.lower()):
        if "n" in tags and "sg" in tags and tags & {"m", "nt"} and "nn" in tags and tags & {"nom", "acc"}:
            return lemma not in PERSON
    return False


def feminine_nominative(word):
    low = word.lower()
    for lemma, tags in readings(low):
        if "adj" in tags and "nom" in tags and "m" in tags and "sg" in tags and "short" not in tags:
            form = morph.generate(lemma, [t for t in ("adj", "sint", "pp", "pasv", "perf", "impf") if t in tags] + ["f", "sg", "nom"])
            if form:
                return cased(word, form)
    if not readings(low) or any("adj" in t and "nom" in t and "m" in t for _, t in readings(low)):
        form = long_by_suffix(low, "nom")
        return cased(word, form) if form else None
    return None


def role_follows(words, k):
    """The instrumental adjectives after word k end in a noun of a role."""
    for m in words[k + 1:]:
        low = m.group().lower()
        if low in ROLE_NOUNS:
            return True
        if low != "и" and not feminine_instrumental(low):
            return False
    return False


def mark_paragraph(text, notes):
    """The paragraph with the client's words marked; notes gets one line per change."""
    words = list(WORD.finditer(text))
    out = []
    last = 0
    current = None
    clause_client = False
    linking_seen = False
    pending_instrumental = False
    sentence_nouns = []  # inanimate antecedents of the sentence since the last person
    sentence_first_noun = True
    slot = False
    subject_client = False
    resume_client = False
    for k, m in enumerate(words):
        between = text[(words[k - 1].end() if k else 0):m.start()]
        word = m.group()
        low = word.lower()
        following = words[k + 1].group() if k + 1 < len(words) else ""
        after = text[m.end():words[k + 1].start()] if k + 1 < len(words) else ""
        sentence_start = k == 0 or bool(SENTENCE_END.search(between))
        if sentence_start and resume_client:
            current = "P"
            resume_client = False
        if sentence_start:
            sentence_nouns = []
            sentence_first_noun = True
            previous_subject_client = subject_client
            subject_client = (low in PERSON and word[0].isupper()) or low in CLIENT_PARTICIPLE
            if low in FEMININE_PRONOUN and previous_subject_client:
                current = "P"  # a sentence opening with "Он" goes on about the previous subject
        in_client_clause = clause_client
        if clause_client and (low in OTHER_SUBJECTS or any(
                ("n" in t or "np" in t) and "nom" in t for _, t in readings(low))):
            clause_client = False  # a subject of its own
        if clause_client and readings(low) and all(
                "past" in t and "m" not in t for _, t in readings(low)):
            clause_client = False  # "то, что казалось": a verb of another subject
        if CLAUSE_END.search(between) or SENTENCE_END.search(between):
            clause_client = False
            linking_seen = False
            pending_instrumental = False
        if "|" in word:
            current = "P"
            sentence_nouns = []
            continue
        replacement = None
        if low in CLIENT_PARTICIPLE and sentence_start:
            replacement = cased(word, CLIENT_PARTICIPLE[low])
            current = "P"
            clause_client = True
        elif low in FEMININE_PRONOUN:
            thing = False
            if low in ("его", "него", "нему", "нём", "нем", "ним"):
                object_use = low != "его" or after.strip() or not (is_noun(following) or any("adj" in t or "det" in t for _, t in readings(following.lower())))
                thing = object_use and bool(sentence_nouns)
            previous = words[k - 1].group().lower() if k else ""
            if low == "его" and following.lower() in ("нет", "нету") and not after.strip():
                thing = True  # "там, где его нет": the genitive of a thing
            if low == "ним" and previous not in INSTRUMENTAL_PREPOSITIONS:
                thing = True  # "к ним", "по ним": the plural dative
            if low in ("самому", "самим", "самого") and not after.strip() and following.lower() not in ("себе", "собой", "себя"):
                thing = True  # "самим присутствием": agrees with its noun
            if current == "P" and not thing:
                replacement = cased(word, FEMININE_PRONOUN[low])
                if sentence_start:
                    subject_client = True
                if low in SUBJECT:
                    clause_client = True
                if low == "его" and linking_seen:
                    pending_instrumental = True
        elif clause_client or pending_instrumental:
            fem = feminine_predicate(word) if clause_client else None
            if not fem and clause_client and slot:
                fem = feminine_by_suffix(word)
            followed_by_noun = (not after.strip() and following and following.lower() not in FUNCTION_WORDS
                                and following.lower() not in CARRY and not feminine_predicate(following))
            if fem and fem.lower() != low:
                replacement = fem
            elif low == "себя" or any(l in LINKING for l, _ in readings(low)):
                pending_instrumental = True
            elif pending_instrumental and low in ROLE_NOUNS:
                replacement = cased(word, ROLE_NOUNS[low])
            elif pending_instrumental and feminine_instrumental(word):
                if not followed_by_noun or role_follows(words, k):
                    replacement = feminine_instrumental(word)
            elif clause_client and slot and feminine_nominative(word) and not followed_by_noun:
                replacement = feminine_nominative(word)
            elif low not in CARRY:
                pending_instrumental = False
        else:
            if any(l in LINKING_OBJECT for l, _ in readings(low)):
                linking_seen = True
            cls = antecedent_class(word)
            if cls == "O" and in_client_clause and any("nom" in t for _, t in readings(low)):
                cls = None  # the client's predicate: "он хороший друг"
            if cls == "O" and not any("nom" in t for _, t in readings(low)):
                # Another person in an oblique case ("через партнёра") may be meant in its
                # own sentence; the next sentence goes back to the paragraph's subject.
                if current == "P":
                    resume_client = True
                current = cls
            elif cls:
                current = cls
                resume_client = False
                if cls == "P":
                    sentence_nouns = []
            if is_noun(word):
                if inanimate_antecedent(word) and not sentence_first_noun and cls != "P":
                    sentence_nouns.append(word)
                sentence_first_noun = False
        if replacement and replacement.lower() != low:
            slot = True
        elif low in SUBJECT and clause_client:
            slot = True
        elif not (low in CARRY or low in ("но", "был", "стал", "становится", "остаётся")
                  or (low.endswith("о") and not readings(low))):
            slot = False
        if replacement and replacement.lower() != low:
            out.append(text[last:m.start()] + word + "|" + replacement)
            last = m.end()
            notes.append(f"{word}|{replacement}: …{text[max(0, m.start() - 70):m.start()]}[{word}]{text[m.end():m.end() + 40]}…")
    out.append(text[last:])
    result = "".join(out)
    for wrong, right in REVIEWED:
        result = result.replace(wrong, right)
    return result


SRC_LINE = re.compile(r"^(\S+ )(.*)$")
PY_LINE = re.compile(r'^(\s*"[^"]+":\s*")(.*)("\s*,?\s*)$')


def process(path, write):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    morph.analyse({w for line in lines for w in re.findall(r"[А-Яа-яЁё]+", line)})
    notes = []
    changed = 0
    for i, line in enumerate(lines):
        if path.endswith(".py"):
            m = PY_LINE.match(line)
            head, body, tail = (m.group(1), m.group(2), m.group(3)) if m else (None, None, None)
        else:
            if not line or line.startswith("#"):
                continue
            if line.startswith("+ "):
                head, body, tail = "+ ", line[2:], ""
            else:
                m = SRC_LINE.match(line)
                head, body, tail = (m.group(1), m.group(2), "") if m else (None, None, None)
        if body is None or body.startswith("Ж ") or body.startswith("М "):
            continue
        before = len(notes)
        new = mark_paragraph(body, notes)
        for k in range(before, len(notes)):
            notes[k] = f"{path}:{i + 1}: {notes[k]}"
        if new != body:
            lines[i] = head + new + tail
            changed += 1
    if write and changed:
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
    return notes


def main():
    write = "--write" in sys.argv
    files = [a for a in sys.argv[1:] if not a.startswith("--")]
    total = 0
    for path in files:
        notes = process(path, write)
        total += len(notes)
        for n in notes:
            print(n)
    print(f"{total} words marked", file=sys.stderr)


if __name__ == "__main__":
    main()
