"""Developer helper: lists one-sentence paragraphs of a source file, or appends
sentences given on stdin as `KEY sentence` to the paragraphs of those keys."""
import re, sys
path = "src/" + sys.argv[1]
lines = open(path, encoding="utf-8").read().split("\n")
if len(sys.argv) > 2 and sys.argv[2] == "list":
    for l in lines:
        if l and not l.startswith("#"):
            k, _, t = l.partition(" ")
            if len(re.findall(r"[.!?](\s|$)", t)) < 2:
                print(l)
    sys.exit()
extra = {}
for l in sys.stdin.read().split("\n"):
    if l.strip():
        k, _, t = l.partition(" ")
        extra[k] = t.strip()
out = []
for l in lines:
    k = l.partition(" ")[0]
    if k in extra and not l.startswith("#"):
        l = l.rstrip() + " " + extra.pop(k)
    out.append(l)
if extra:
    sys.exit("unknown keys: " + " ".join(extra))
open(path, "w", encoding="utf-8").write("\n".join(out))
