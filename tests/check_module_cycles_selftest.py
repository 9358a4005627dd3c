#!/usr/bin/env python3
"""The module-circle check, run on planted folders: two modules whose source files include
each other's headers, and three round a circle, are caught with the includes that close
the circle; a module including its own header, one-way includes and includes of headers
outside the folders checked pass; folders below folders (forecast/month) are checked as
the layout names them.

Usage: check_module_cycles_selftest.py <check script>"""
import sys

from plantedtree import run_on_planted

CHECK = sys.argv[1]
CASES = [
    # (status wanted, {file: text}, lines the output must hold[, folders checked, app alone
    # when not given])
    (1, {"app/main.h": "class Main {};\n",
         "app/main.cpp": '#include "app/main.h"\n#include "app/tools.h"\n',
         "app/tools.h": "class Tools {};\n",
         "app/tools.cpp": '#include "app/tools.h"\n#include "app/main.h"\n'},
     ["Modules that include one another: app/main, app/tools", "app/main includes app/tools.h",
      "app/tools includes app/main.h"]),
    (1, {"app/a.h": '#include "app/b.h"\n', "app/b.cpp": '#include "app/c.h"\n',
         "app/c.cpp": '  #  include "app/a.h"\n'},
     ["Modules that include one another: app/a, app/b, app/c", "app/c includes app/a.h"]),
    (0, {"app/main.h": '#include "app/shell.h"\n', "app/main.cpp": '#include "app/main.h"\n#include "app/tools.h"\n',
         "app/shell.h": "class Shell {};\n", "app/tools.h": '#include "app/shell.h"\n',
         "app/tools.cpp": '#include "app/tools.h"\n#include "core/text.h"\n#include <QWidget>\n',
         "core/text.h": '#include "app/tools.h"\n'},
     []),
    # Folders named by their path below the root, as the layout's nested folders are: a
    # circle inside forecast/month is caught beside a clean chart folder.
    (1, {"chart/rows.h": "int Rows();\n", "chart/rows.cpp": '#include "chart/rows.h"\n',
         "forecast/month/scan.h": '#include "forecast/month/polar.h"\n',
         "forecast/month/polar.cpp": '#include "forecast/month/scan.h"\n#include "chart/rows.h"\n'},
     ["Modules that include one another: forecast/month/polar, forecast/month/scan",
      "forecast/month/polar includes forecast/month/scan.h"],
     ["chart", "forecast/month"]),
]

failures = 0
for status, files, wanted, *folders in CASES:
    run = run_on_planted(CHECK, files, folders[0] if folders else ["app"])
    missing = [line for line in wanted if line not in run.stdout]
    if run.returncode != status or missing:
        failures += 1
        print(f"planted {sorted(files)}: status {run.returncode}, wanted {status}; missing {missing}")
        print(run.stdout)
sys.exit(1 if failures else 0)
