"""The command line of the source checks that list the faulty places of the program's folders:

    python3 tests/check_<name>.py [root] [folder ...]

The root defaults to the current folder, the folders to the check's own list."""
import os
import sys


def run(faults, folders, found_message, clean_message):
    """Prints each place `faults(root, folders)` finds, then the count with `found_message`
    (status 1) or `clean_message` (status 0); returns the status."""
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    found = faults(root, sys.argv[2:] or folders)
    for f in found:
        print(f)
    if found:
        print(f"{len(found)} {found_message}")
        return 1
    print(clean_message)
    return 0


def source_files(root, folders, skipped=()):
    """(path relative to root with '/', text) of every .cpp and .h file under the folders, in
    order; a listed folder's subfolders are walked with it unless listed on their own (then
    they are not walked twice); the relative paths in `skipped` are left out."""
    for folder in folders:
        for dirpath, dirs, names in os.walk(os.path.join(root, folder)):
            dirs[:] = [d for d in dirs if os.path.relpath(os.path.join(dirpath, d), root) not in folders]
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                if rel in skipped:
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    yield rel, f.read()
