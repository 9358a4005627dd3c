#!/usr/bin/env python3
"""The module-circle check, run on planted folders: two modules whose source files include
each other's headers, and three round a circle, are caught with the includes that close
the circle; a module including its own header, one-way includes and includes of headers
outside the folders checked pass.

Usage: check_module_cycles_selftest.py <check script>"""
import os
import subprocess
import sys
import tempfile

CHECK = sys.argv[1]
CASES = [
    # (status wanted, {file: text}, lines the output must hold)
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
]

failures = 0
for status, files, wanted in CASES:
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        run = subprocess.run([sys.executable, CHECK, root, "app"], capture_output=True, text=True)
        missing = [line for line in wanted if line not in run.stdout]
        if run.returncode != status or missing:
            failures += 1
            print(f"planted {sorted(files)}: status {run.returncode}, wanted {status}; missing {missing}")
            print(run.stdout)
sys.exit(1 if failures else 0)
