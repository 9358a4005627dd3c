#!/usr/bin/env python3
"""The function-name check, run on planted folders: a header's camelCase function and a
file-local PascalCase one are caught with their file; PascalCase in a header, camelCase
helpers, methods and a function another file declares for itself pass.

Usage: check_function_names_selftest.py <check script>"""
import sys

from plantedtree import run_on_planted

CHECK = sys.argv[1]
CASES = [
    # (status wanted, {file: text}, words the output must hold)
    (1, {"core/fields.h": "namespace vm {\nint readField(int a);\n}\n"}, "core/fields.h: readField"),
    (1, {"chart/cells.cpp": "namespace vm {\nnamespace {\nint CellText(int a) { return a; }\n}\n"
                            "int Use() { return CellText(1); }\n}\n",
         "chart/cells.h": "namespace vm {\nint Use();\n}\n"}, "chart/cells.cpp: CellText"),
    (1, {"wheel/draw.cpp": "static int Shade(int a) { return a; }\nint draw() { return Shade(2); }\n"},
     "wheel/draw.cpp: Shade"),
    (0, {"core/fields.h": "namespace vm {\nint ReadField(int a);\nclass Row {\n public:\n"
                          "  int cellText() const;\n  Row();\n};\n}\n",
         "core/fields.cpp": "#include \"core/fields.h\"\nnamespace vm {\nnamespace {\n"
                            "int digitsOf(int a) { return a; }\n}\nint ReadField(int a) { return digitsOf(a); }\n"
                            "int Row::cellText() const { return 1; }\nRow::Row() {}\n}\n"}, ""),
    (0, {"core/series.cpp": "double JupiterSeries(double t) { return t; }\n",
         "core/bodies.cpp": "double JupiterSeries(double t);\ndouble at(double t) { return JupiterSeries(t); }\n"},
     ""),
]

failures = 0
for status, files, wanted in CASES:
    run = run_on_planted(CHECK, files, ["core", "chart", "wheel"])
    if run.returncode != status or (wanted and wanted not in run.stdout):
        print(f"FAILED: {sorted(files)} gave status {run.returncode}, wanted {status} "
              f"naming '{wanted}': {run.stdout}{run.stderr}")
        failures += 1
if not failures:
    print("the check catches each function named against the convention")
sys.exit(1 if failures else 0)
