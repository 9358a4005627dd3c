#!/usr/bin/env python3
"""Writes data/Reserve/Marks: the SHA-256 and the number of lines of each shipped reserve copy
that the program restores or merges but does not back up at close (the atlas, marked anew by
the program when an update replaces it; ELECT and the texts), so that a copy cut at a line end
is told from the shipped one. One line per copy:
"<sha256 hex> <lines> <name under Reserve>", Windows-1251 with CR LF. make_atlas.py runs it
after writing the atlas; the writers of the other copies run it too, and a test compares the
marks with the shipped files."""

import hashlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402
import text1251  # noqa: E402

MARKED = ["cities.dat", "ELECT", "Horary.txt", "Radix.txt"]


def main():
    reserve = os.path.join(common.DATA, "Reserve")
    marks = []
    for name in MARKED:
        with open(os.path.join(reserve, name), "rb") as f:
            data = f.read()
        lines = data.count(b"\n") + (0 if data.endswith(b"\n") or not data else 1)
        marks.append("%s %d %s" % (hashlib.sha256(data).hexdigest(), lines, name))
    text1251.write_lines(os.path.join(reserve, "Marks"), marks)


if __name__ == "__main__":
    main()
