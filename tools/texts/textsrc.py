"""Reading the UTF-8 sources of the interpretation texts and writing the
shipped files of data/TEXTS (Windows-1251, CR LF).

A source file holds one paragraph per line: a key, a blank, the paragraph.
Lines starting with '#' and empty lines are comments.  A paragraph may be
continued on the next line when that line starts with '+ '."""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "src")
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "data", "TEXTS")


def read_source(*names):
    """Paragraphs of one or more source files as {key: [line, ...]}."""
    result = {}
    for name in names:
        path = os.path.join(SRC, name)
        last = None
        with open(path, encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                line = raw.rstrip("\n").rstrip()
                if not line or line.startswith("#"):
                    continue
                if line.startswith("+ "):
                    if last is None:
                        sys.exit(f"{name}:{number}: continuation without a paragraph")
                    result[last].append(line[2:].strip())
                    continue
                key, _, text = line.partition(" ")
                if not text.strip():
                    sys.exit(f"{name}:{number}: key {key} without text")
                if key in result:
                    sys.exit(f"{name}:{number}: key {key} twice")
                result[key] = [text.strip()]
                last = key
    return result


def check_paragraph(file_name, key, lines):
    for line in lines:
        if line.startswith("[") or line.startswith("$"):
            sys.exit(f"{file_name} {key}: a paragraph line may not begin with '[' or '$'")
        try:
            line.encode("cp1251")
        except UnicodeEncodeError as e:
            sys.exit(f"{file_name} {key}: not Windows-1251: {e}")


def write_file(file_name, lines):
    """Writes data/TEXTS/<file_name> in Windows-1251 with CR LF."""
    os.makedirs(OUT, exist_ok=True)
    data = "".join(line + "\r\n" for line in lines).encode("cp1251")
    path = os.path.join(OUT, file_name)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    print(f"{file_name}: {len(lines)} lines, {len(data)} bytes")


def require(file_name, paragraphs, keys):
    missing = [k for k in keys if k not in paragraphs]
    if missing:
        print(f"{file_name}: {len(missing)} keys without text: {' '.join(missing[:20])}"
              + (" ..." if len(missing) > 20 else ""), file=sys.stderr)
    return missing


SIGNS_IN = ["в Овне", "в Тельце", "в Близнецах", "в Раке", "во Льве", "в Деве",
            "в Весах", "в Скорпионе", "в Стрельце", "в Козероге", "в Водолее", "в Рыбах"]
ROMAN = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]


def in_house(h):
    return ("во " if h == 2 else "в ") + ROMAN[h - 1] + " доме"


# Points of the keyed-paragraph files by their two-digit number.
POINTS = {1: "Солнце", 2: "Луна", 3: "Меркурий", 4: "Венера", 5: "Марс",
          6: "Юпитер", 7: "Сатурн", 8: "Уран", 9: "Нептун", 10: "Плутон",
          11: "Северный Лунный Узел", 13: "Лилит", 14: "Селена", 15: "Веста",
          16: "Юнона", 17: "Паллада", 18: "Церера", 19: "Хирон",
          20: "Прозерпина", 21: "Парс Фортуны", 22: "Вертекс"}


def shipped_names(argv):
    """The shipped text files a tool is asked for on its command line (all when none is named)."""
    only = [a for a in argv[1:] if not a.startswith("--")]
    return [n for n in sorted(os.listdir(OUT)) if n.endswith(".txt") and (not only or n in only)]
