"""The command line of the source checks that list the faulty places of the program's folders:

    python3 tests/check_<name>.py [root] [folder ...]

The root defaults to the current folder, the folders to the check's own list."""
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
