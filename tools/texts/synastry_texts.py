"""Writes the four synastry text files of data/TEXTS (Windows-1251, CR LF) from the
paragraphs in tools/texts/synastry/ (one folder per file) and tells which required keys
(synastry/keyset.py) each file still lacks.

A key line is "#PP.CCC.QQ" (the program reads the key from the second character); the
paragraph follows it up to the first empty line."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
OUT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", "TEXTS")

import importlib  # noqa: E402

from synastry import keyset  # noqa: E402

# File -> (title, folder); the paragraphs of a file come from every module of its folder
# under tools/texts/synastry/ (several writers work on one file, each in a module of
# their own).
FILES = {
    "SYNAST-L.txt": ("Любовная синастрия: тексты взаимных аспектов мужчины и женщины.", "love"),
    "SYNAST-B.txt": ("Деловая синастрия: тексты взаимных аспектов двух партнёров.", "business"),
    "COMBIN-W.txt": ("Совмещение натального гороскопа и гороскопа свадьбы.", "wedding"),
    "COMBIN-B.txt": ("Совмещение натального гороскопа и бизнес-карты.", "business_chart"),
}


def paragraphs_of(folder):
    out = {}
    path = os.path.join(HERE, "synastry", folder)
    for name in sorted(os.listdir(path)):
        if not name.endswith(".py") or name == "__init__.py":
            continue
        part = importlib.import_module("synastry.%s.%s" % (folder, name[:-3])).PARAGRAPHS
        for key, text in part.items():
            assert key not in out, "%s/%s: key %s written twice" % (folder, name, key)
            out[key] = text
    return out


def sort_key(k):
    p, code, q = k.split(".")
    return (int(p), int(q), code)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (title, module) in FILES.items():
        required = keyset.required_keys(module)
        paragraphs = paragraphs_of(module)
        unknown = sorted(set(paragraphs) - set(required))
        if unknown:
            print("TEXTS/%s: keys outside the required set (kept): %s" % (name, " ".join(unknown[:20])))
        lines = [title, "Ключ: точка первой карты, код аспекта, точка второй карты.", ""]
        for key in sorted(paragraphs, key=sort_key):
            text = " ".join(paragraphs[key].split())
            assert text, key
            lines += ["#" + key, text, ""]
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("cp1251"))
        missing = [k for k in required if k not in paragraphs]
        print("TEXTS/%s: %d paragraphs, %d required keys missing" % (name, len(paragraphs), len(missing)))
        if missing:
            by_code = {}
            for k in missing:
                code = k.split(".")[1]
                by_code[code] = by_code.get(code, 0) + 1
            print("    missing by aspect code: " + ", ".join("%s %d" % c for c in sorted(by_code.items())))


if __name__ == "__main__":
    main()
