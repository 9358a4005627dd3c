"""Writes data/DICTIONARY/Russian.dic, the pronunciation dictionary of the Russian voice.

Entries are applied from the first line to the last, so the longer phrases (a Roman
numeral with the word "дом") stand before the bare numerals.  Windows-1251, CR LF."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", "DICTIONARY", "Russian.dic")

# Roman numeral: nominative, genitive, dative, instrumental, prepositional of the ordinal.
NUMERALS = [
    ("XII", "двенадцатый", "двенадцатого", "двенадцатому", "двенадцатым", "двенадцатом"),
    ("XI", "одиннадцатый", "одиннадцатого", "одиннадцатому", "одиннадцатым", "одиннадцатом"),
    ("X", "десятый", "десятого", "десятому", "десятым", "десятом"),
    ("IX", "девятый", "девятого", "девятому", "девятым", "девятом"),
    ("VIII", "восьмой", "восьмого", "восьмому", "восьмым", "восьмом"),
    ("VII", "седьмой", "седьмого", "седьмому", "седьмым", "седьмом"),
    ("VI", "шестой", "шестого", "шестому", "шестым", "шестом"),
    ("V", "пятый", "пятого", "пятому", "пятым", "пятом"),
    ("IV", "четвёртый", "четвёртого", "четвёртому", "четвёртым", "четвёртом"),
    ("III", "третий", "третьего", "третьему", "третьим", "третьем"),
    ("II", "второй", "второго", "второму", "вторым", "втором"),
    ("I", "первый", "первого", "первому", "первым", "первом"),
]

# Case-sensitive abbreviations, labels and glyph words of the chart (the three-letter signs
# of the tables, the cusp labels), read as words.
LABELS = [
    ("MC", "эм-си"),
    ("МС", "эм-си"),
    ("IC", "ай-си"),
    ("Aе", "Асцендент"),
    ("Dе", "Десцендент"),
    ("Asc", "Асцендент"),
    ("Dsc", "Десцендент"),
    ("ASC", "Асцендент"),
    ("DSC", "Десцендент"),
    ("СТЭ*", "эс-тэ-э"),  # also in "СТЭ-соединение"
    ("Асц.", "Асцендент"),
    ("Асц", "Асцендент"),
    ("Дсц", "Десцендент"),
    ("Овн", "Овен"),
    ("Тел", "Телец"),
    ("Блз", "Близнецы"),
    ("Льв", "Лев"),
    ("Дев", "Дева"),
    ("Ско", "Скорпион"),
    ("Стр", "Стрелец"),
    ("Коз", "Козерог"),
    ("Вод", "Водолей"),
    ("Рыб", "Рыбы"),
    ("GMT", "по Гринвичу"),
    ("UT", "всемирное время"),
    ("R", "ретроградный"),
]

# Abbreviations of the texts, regardless of case.
ABBREVIATIONS = [
    ("т.$е.", "то есть"),
    ("т.$к.", "так как"),
    ("т.$д.", "так далее"),
    ("т.$п.", "тому подобное"),
    ("т.е.", "то есть"),
    ("т.к.", "так как"),
    ("и$т.д.", "и так далее"),
    ("и$т.п.", "и тому подобное"),
    ("см.", "смотрите"),
    ("напр.", "например"),
    ("гр.", "градусов"),
    ("мин.", "минут"),
    ("сек.", "секунд"),
    ("вкл.", "включительно"),
]

# Shortened astrological terms of tables and notes, read in full, regardless of case.
TERMS = [
    ("ретр.", "ретроградный"),
    ("соед.", "соединение"),
    ("опп.", "оппозиция"),
    ("квадр.", "квадрат"),
    ("сект.", "секстиль"),
    ("асп.", "аспект"),
    ("сев.$узел", "Северный узел"),
    ("юж.$узел", "Южный узел"),
    ("ч.$фортуны", "Часть Фортуны"),
    ("упр.", "управитель"),
    ("дол.", "долгота"),
    ("шир.", "широта"),
    ("скл.", "склонение"),
    ("вост.", "восточной"),
    ("зап.", "западной"),
    ("сев.", "северной"),
    ("юж.", "южной"),
]


def main():
    lines = []
    for numeral, nom, gen, dat, ins, pre in NUMERALS:
        lines += [
            "$%s дом=%s дом" % (numeral, nom),
            "$%s дома=%s дома" % (numeral, gen),
            "$%s дому=%s дому" % (numeral, dat),
            "$%s домом=%s домом" % (numeral, ins),
            "$%s доме=%s доме" % (numeral, pre),
        ]
    lines += ["$%s=%s" % pair for pair in LABELS]
    for numeral, nom, *_ in NUMERALS:
        lines.append("$%s=%s" % (numeral, nom))
    lines += ["%s=%s" % pair for pair in ABBREVIATIONS]
    lines += ["%s=%s" % pair for pair in TERMS]
    # The degree and minute signs after a number.
    lines += ["*°*=$градусов$", "*'=$минут"]
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write("".join(l + "\r\n" for l in lines).encode("cp1251"))
    print(OUT, len(lines))


if __name__ == "__main__":
    main()
