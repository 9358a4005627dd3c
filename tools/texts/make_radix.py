#!/usr/bin/env python3
"""Writes the shipped radix rule file data/TEXTS/Radix.txt and its reserve copy
data/Reserve/Radix.txt (Windows-1251, CR LF) from the UTF-8 source
tools/texts/radix/Radix.txt.  Run from anywhere: python3 tools/texts/make_radix.py"""

import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "tools" / "texts" / "radix" / "Radix.txt"


def main():
    lines = SOURCE.read_text(encoding="utf-8").splitlines()
    data = ("\r\n".join(lines) + "\r\n").encode("cp1251")
    for folder in ("TEXTS", "Reserve"):
        (ROOT / "data" / folder / "Radix.txt").write_bytes(data)
    # The reserve copy's mark follows it (data/Reserve/Marks).
    subprocess.run([sys.executable, str(ROOT / "tools" / "datagen" / "mark_reserve.py")], check=True)


if __name__ == "__main__":
    main()
