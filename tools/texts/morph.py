"""Russian word analysis and generation for the text tools, through the morphological
dictionaries of Apertium (Debian: apt-get install apertium-rus-ukr lttoolbox).

analyse(words) -> {word: [(lemma, {tags})]}; generate(lemma, tags) -> form or None."""

import subprocess

ANALYSER = "/usr/share/apertium/apertium-rus-ukr/rus-ukr.automorf.bin"
GENERATOR = "/usr/share/apertium/apertium-rus-ukr/ukr-rus.autogen.bin"

_analysed = {}


def analyse(words):
    """The readings of each word (lower case), looked up once per word."""
    todo = sorted({w.lower() for w in words if w.lower() not in _analysed})
    if todo:
        out = subprocess.run(["lt-proc", "-w", ANALYSER], input="\n".join(todo) + "\n",
                             capture_output=True, text=True, check=True).stdout.split("\n")
        for word, line in zip(todo, out):
            readings = []
            line = line.strip()
            if line.startswith("^") and line.endswith("$"):
                for r in line[1:-1].split("/")[1:]:
                    if r.startswith("*"):
                        continue
                    lemma, _, rest = r.partition("<")
                    readings.append((lemma, set(("<" + rest).replace(">", "").split("<")[1:])))
            _analysed[word] = readings
    return {w: _analysed[w.lower()] for w in words}


_generated = {}


def generate(lemma, tags):
    """The form of a lemma with the tags in Apertium's order, or None."""
    key = (lemma, tuple(tags))
    if key not in _generated:
        _generated[key] = _generate(lemma, tags)
    return _generated[key]


def _generate(lemma, tags):
    query = "^" + lemma + "".join(f"<{t}>" for t in tags) + "$"
    out = subprocess.run(["lt-proc", "-g", GENERATOR], input=query + "\n", capture_output=True,
                         text=True, check=True).stdout.strip()
    if not out or out.startswith("#") or out.startswith("@"):
        return None
    return out.split("/")[0]


def analysed(word):
    """The readings of one word (lower case), looked up now when not yet known."""
    found = _analysed.get(word.lower())
    return found if found is not None else analyse([word])[word]
