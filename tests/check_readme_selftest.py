#!/usr/bin/env python3
"""The README check, run on planted trees: an English-only README, a file name spelled
otherwise than on disk and a message naming «RESERVE» are each caught; a Russian README
with an English part, names as on disk and path literals "RESERVE\\..." pass.

Usage: check_readme_selftest.py <check script>"""
import sys

from plantedtree import run_on_planted

CHECK = sys.argv[1]
RUSSIAN = "# Программа\n\n" + "Программа хранит архив гороскопов и строит карты. " * 40 + "\n\n# Program (English)\n\nText.\n"
CASES = [
    # (status wanted, {file: text}, words the output must hold)
    (1, {"README.md": "# Program\n\nOnly English here.\n\n# Program (English)\n", "data/WINDOW": ""},
     "not in Russian"),
    (1, {"README.md": RUSSIAN + "Copies of `Window` in `Reserve`.\n", "data/WINDOW": "", "data/Reserve/x": ""},
     "`Window` is spelled WINDOW"),
    (1, {"README.md": RUSSIAN, "app/msg.cpp": 'auto m = Ru("Копия в папке RESERVE");\n'},
     "app/msg.cpp:1"),
    (0, {"README.md": RUSSIAN + "Copies of `WINDOW` in `Reserve/DataBase.dat`.\n", "data/WINDOW": "",
         "data/Reserve/x": "", "app/prep.cpp": 'path("RESERVE\\\\DataBase.dat");\n// RESERVE: копия\n'}, ""),
]

failures = 0
for status, files, wanted in CASES:
    run = run_on_planted(CHECK, files, ["app"])
    if run.returncode != status or (wanted and wanted not in run.stdout):
        print(f"FAILED: {sorted(files)} gave status {run.returncode}, wanted {status} "
              f"naming '{wanted}': {run.stdout}{run.stderr}")
        failures += 1
if not failures:
    print("the check catches an English-first README, names spelled otherwise and RESERVE in messages")
sys.exit(1 if failures else 0)
