#!/usr/bin/env python3
"""The README speaks to a newcomer as the program folder looks on disk.

- It opens with its Russian part: the text before the first heading marked "(English)"
  holds Russian prose, and such an English part follows.
- Every file or folder its users' part (before "For developers") names in backticks that the program folder has (the shipped
  data/ tree, or a name the shell and the chart data write) is spelled as on disk: a name
  that matches one of them only when case is ignored ("Window" for WINDOW) is an error.
- No message of the program calls the reserve folder «RESERVE»: the folder is `Reserve`.
- What the README says of the program folder is what the code does, in both parts: the files
  it names as copied to the reserve folder at exit are the ones the exit copies
  (`kBackedUpFiles`, app/folderpreparation.cpp); it names every folder pictures are saved in
  (`PictureFolderName`, drawing/pictureexport.cpp); and a folder the preparation of the
  program folder makes at start is not said to appear at the first save.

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



def source_text(relative):
    path = os.path.join(root, relative)
    if not os.path.exists(path):
        return None
    return open(path, encoding="utf-8", errors="replace").read()


def function_body(text, head):
    """The text of the braces that follow `head` in `text`, or None."""
    at = text.find(head)
    if at < 0:
        return None
    start = text.find("{", at)
    depth = 0
    for i in range(start, len(text)):
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        if depth == 0:
            return text[start:i + 1]
    return None


# The two users' parts: the Russian one before the English heading, the English one up to
# the developers' section.
parts = [("the Russian part", users_part[: english.start()] if english else users_part),
         ("the English part", users_part[english.start():] if english else "")]

# The files copied to the reserve folder at exit, named after the marker of each part.
preparation = source_text(os.path.join("app", "folderpreparation.cpp"))
if preparation is not None:
    table = re.search(r"kBackedUpFiles\[\d*\]\s*=\s*\{(.*?)\};", preparation, re.S)
    constants = {}
    for other in sources:
        with open(other, encoding="utf-8", errors="replace") as f:
            constants.update(re.findall(r'constexpr char (k\w+)\[\] = "([^"]+)"', f.read()))
    if table:
        copied = set()
        for name, _ in re.findall(r'\{\s*("[^"]+"|k\w+)\s*,\s*(\w+)\s*\}', table.group(1)):
            copied.add((name.strip('"') if name.startswith('"') else constants.get(name, name)).casefold())
        markers = (("При выходе из программы", "(только целые)"), ("When the program is quit", "(only whole ones)"))
        for (label, text), (start, end) in zip(parts, markers):
            at = text.find(start)
            if at < 0:
                if text:
                    errors.append(f"README.md: {label} does not say which files are copied to Reserve at exit "
                                  f"(no «{start}»)")
                continue
            stop = text.find(end, at)
            named = {n.casefold() for n in re.findall(r"`([^`]+)`", text[at: stop if stop > 0 else len(text)])}
            named.discard("reserve")
            for missing in sorted(copied - named):
                errors.append(f"README.md: {label} leaves `{missing}` out of the files copied to Reserve at exit")
            for extra in sorted(named - copied):
                errors.append(f"README.md: {label} names `{extra}` among the files copied to Reserve at exit; "
                              "the exit does not copy it")

    # Folders the preparation makes at start are there before anything is saved.
    body = function_body(preparation, "PreparedFolder PrepareProgramFolder(")
    made = set(re.findall(r'create_director(?:y|ies)\(ProgramFolder::resolveUnder\(folder, "([^"\\]+)"\)', body or ""))
    for label, text in parts:
        for clause in re.split(r"[.;]\s", text):
            if "при первом сохранении" in clause or "first saved" in clause:
                for folder in sorted(made & set(re.findall(r"`([^`]+)`", clause))):
                    errors.append(f"README.md: {label} says `{folder}` appears at the first save; "
                                  "the program makes it at the first start")

# Every folder pictures are saved in is named where the README says where pictures go.
pictures = source_text(os.path.join("drawing", "pictureexport.cpp"))
body = function_body(pictures, "const char* PictureFolderName(") if pictures else None
if body:
    for folder in sorted(set(re.findall(r'return "([^"]+)";', body))):
        for label, text in parts:
            if text and f"`{folder}`" not in text:
                errors.append(f"README.md: {label} does not name `{folder}`, where pictures are saved")

for e in errors:
    print(e)
if not errors:
    print("the README opens in Russian and names the files as the disk does")
sys.exit(1 if errors else 0)
