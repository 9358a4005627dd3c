#!/usr/bin/env python3
"""The record-kind letter check, run on planted folders: a kind byte compared or in a case
label, the byte's reader called outside the archive's edge and a sex or kind letter held as a
char are caught with their file and line; the typed record kind, the edge files, comments,
strings and other char letters (a time kind, a page cell's kind) pass.

Usage: check_kind_letters_selftest.py <check script>"""
import sys

from plantedtree import run_on_planted

CHECK = sys.argv[1]
CASES = [
    # (status wanted, {file: text}, words the output must hold)
    (1, {"synastry/pair.cpp": "bool f(char k) { return k == '\\xC6'; }\n"}, "synastry/pair.cpp:1: a record's kind byte compared"),
    (1, {"rectify/rule.cpp": "int a;\nswitch (k) { case '\\xCC': break; }\n"}, "rectify/rule.cpp:2: a record's kind byte compared"),
    (1, {"forecast/run.cpp": "bool old(char k) { return '\\xd5' != k; }\n"}, "forecast/run.cpp:1: a record's kind byte compared"),
    (1, {"chart/open.cpp": "RecordKind k = RecordKindOfByte(line[90]);\n"}, "chart/open.cpp:1: the kind byte read or written"),
    (1, {"interp/doc.h": "struct D {\n  char sexLetter = ' ';\n};\n"}, "interp/doc.h:2: a record kind or sex held as a char"),
    (1, {"wheel/input.h": "void take(char kindLetter);\n"}, "wheel/input.h:1: a record kind or sex held as a char"),
    (0, {"chartdata/archive.cpp": "c.recordKind = RecordKindOfByte(line[90]); bool m = b == '\\xCC';\n",
         "chartdata/recordkind.h": "{RecordKind::Man, '\\xCC'},\n",
         "interp/forecasttexts.cpp": "if (line[0] == '\\xC6') {}\n",
         "synastry/pair.cpp": "// a byte == '\\xC6' once\nbool f(RecordKind k) { return SexOf(k) == ChartSex::Female; }\n"
                              "const char* s = \"== '\\xCC'\"; char timeKindLetter = 'L'; char kind = '0';\n"
                              "char glyph = '\\xCC';\n"}, ""),
]

failures = 0
for status, files, wanted in CASES:
    run = run_on_planted(CHECK, files, ["chart", "chartdata", "forecast", "interp", "rectify", "synastry", "wheel"])
    if run.returncode != status or (wanted and wanted not in run.stdout):
        print(f"FAILED: {sorted(files)} gave status {run.returncode}, wanted {status} "
              f"naming '{wanted}': {run.stdout}{run.stderr}")
        failures += 1
if not failures:
    print("the check catches each record kind letter outside the archive's edge")
sys.exit(1 if failures else 0)
