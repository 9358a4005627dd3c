"""The self-tests of the source checks: a check run on a tree of planted files."""
import os
import subprocess
import sys
import tempfile


def run_on_planted(check, files, folders):
    """Writes `files` ({relative path: text}) into a new folder, runs the check script on it
    over `folders` and returns the finished run (its status and output)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        return subprocess.run([sys.executable, check, root, *folders], capture_output=True, text=True)
