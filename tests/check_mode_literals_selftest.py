#!/usr/bin/env python3
"""The chart-kind literal check, run on planted folders: a kind spelled "XH" in a comparison,
a table or an argument is caught with its file and line; a kind written as ChartKind, the
file-name edge, comments, longer names ("XSR", "XDIR") and the house numeral "XI" beside
"XII" pass.

Usage: check_mode_literals_selftest.py <check script>"""
import sys

from plantedtree import run_on_planted

CHECK = sys.argv[1]
CASES = [
    # (status wanted, {file: text}, words the output must hold)
    (1, {"wheel/legend.cpp": 'bool h(const std::string& m) { return m == "XH"; }\n'}, 'wheel/legend.cpp:1: "XH"'),
    (1, {"app/menus.cpp": 'int a;\nconst char* kTitles[] = {"XR", "XS"};\n'}, 'app/menus.cpp:2: "XR"'),
    (1, {"synastry/pair.cpp": 'void f() { open("XV"); }\n'}, 'synastry/pair.cpp:1: "XV"'),
    (1, {"interp/doc.cpp": 'bool e(const std::string& m) { return m != "XI"; }\n'}, 'interp/doc.cpp:1: "XI"'),
    (0, {"chart/kindfiles.cpp": 'std::string f() { return "XR"; }\n',
         "chart/orbsets.cpp": '{"XA", "caption"},\n',
         "wheel/legend.cpp": '// "XH" a horary chart\nbool h(ChartKind k) { return k == ChartKind::Horary; }\n'
                             '/* "XD" */ const char* kFiles[] = {"XSR", "XDIR", "XZ", "XG", "XL"};\n'
                             'const char* kHouses[] = {"IX", "X", "XI", "XII"};\n'}, ""),
]

failures = 0
for status, files, wanted in CASES:
    run = run_on_planted(CHECK, files, ["app", "chart", "interp", "synastry", "wheel"])
    if run.returncode != status or (wanted and wanted not in run.stdout):
        print(f"FAILED: {sorted(files)} gave status {run.returncode}, wanted {status} "
              f"naming '{wanted}': {run.stdout}{run.stderr}")
        failures += 1
if not failures:
    print("the check catches each chart kind spelled as its file name")
sys.exit(1 if failures else 0)
