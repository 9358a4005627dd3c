#!/usr/bin/env python3
"""Writes the shipped judgement rule files data/TEXTS/Horary.txt, Election.txt and
Finding.txt (Windows-1251, CR LF) from the UTF-8 sources in tools/texts/horary/.
Horary.txt is restored at start-up from the reserve folder, so data/Reserve gets a copy
of it too.  Run from anywhere: python3 tools/texts/make_horary.py"""

import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCES = ROOT / "tools" / "texts" / "horary"
FILES = {"Horary.txt": ("TEXTS", "Reserve"), "Election.txt": ("TEXTS",), "Finding.txt": ("TEXTS",)}


def main():
    for name, folders in FILES.items():
        lines = (SOURCES / name).read_text(encoding="utf-8").splitlines()
        data = ("\r\n".join(lines) + "\r\n").encode("cp1251")
        for folder in folders:
            (ROOT / "data" / folder / name).write_bytes(data)
    # The reserve copy's mark follows it (data/Reserve/Marks).
    subprocess.run([sys.executable, str(ROOT / "tools" / "datagen" / "mark_reserve.py")], check=True)


if __name__ == "__main__":
    main()
