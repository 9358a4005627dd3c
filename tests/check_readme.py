#!/usr/bin/env python3
"""The README speaks to a newcomer as the program folder looks on disk.

- It opens with its Russian part: the text before the first heading marked "(English)"
  holds Russian prose, and such an English part follows.
- Every file or folder its users' part (before "For developers") names in backticks that the program folder has (the shipped
  data/ tree, or a name the shell and the chart data write) is spelled as on disk: a name
  that matches one of them only when case is ignored ("Window" for WINDOW) is an error.
- No message of the program calls the reserve folder «RESERVE»: the folder is `Reserve`.

Usage: check_readme.py <source root> <folder> ..."""
import os
import re
import sys

root = sys.argv[1]
folders = sys.argv[2:]
errors = []

readme = open(os.path.join(root, "README.md"), encoding="utf-8").read()
english = re.search(r"^#+ .*\(English\)", readme, re.M)
if not english:
    errors.append("README.md: no part headed '(English)' after the Russian one")
elif len(re.findall(r"[а-яА-ЯёЁ]{3,}", readme[: english.start()])) < 100:
    errors.append("README.md: the part before the English one is not in Russian")

# The names the program folder holds: the shipped tree and the literals that name files.
on_disk = set()
data = os.path.join(root, "data")
for top in (data, os.path.join(data, "Reserve")):
    if os.path.isdir(top):
        on_disk.update(os.listdir(top))
literal = re.compile(r'"([A-Za-z][A-Za-z0-9.\-]{2,})"')
sources = []
for folder in folders:
    for base, _, names in os.walk(os.path.join(root, folder)):
        sources += [os.path.join(base, n) for n in names if n.endswith((".cpp", ".h"))]
for path in sources:
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            on_disk.update(literal.findall(line))
            if "RESERVE" in line and re.search(r'"[^"]*[а-яА-ЯёЁ][^"]*"', line) and \
                    re.search(r'"[^"]*RESERVE[^"]*"', line) and not line.lstrip().startswith("//"):
                errors.append(f"{os.path.relpath(path, root)}:{number}: a message names the folder "
                              "RESERVE; it is Reserve")
by_folded = {}
for name in on_disk:
    by_folded.setdefault(name.casefold(), set()).add(name)

# The user's part: up to the developers' section; paths of the user's home are the system's.
users_part = readme.split("\n## For developers", 1)[0]
for number, line in enumerate(users_part.splitlines(), 1):
    for quoted in re.findall(r"`([^`\s]+)`", line):
        if quoted.startswith("~/."):
            continue
        for part in re.split(r"[/\\]", quoted):
            spellings = by_folded.get(part.casefold())
            if spellings and part not in spellings:
                errors.append(f"README.md:{number}: `{part}` is spelled {' or '.join(sorted(spellings))} on disk")

for e in errors:
    print(e)
if not errors:
    print("the README opens in Russian and names the files as the disk does")
sys.exit(1 if errors else 0)
