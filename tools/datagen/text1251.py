"""Windows-1251 text files with CR LF, and the project's one sort order of names.

The order reproduces core/collate.h: bytes compared case-insensitively with Russian
letters after every other byte in alphabetical order and Ё right after Е; a shorter text
that is a prefix of a longer one comes first; texts equal so far are ordered by their raw
bytes.
"""
import os
import unicodedata


def _lower(b):
    if 0x41 <= b <= 0x5A or 0xC0 <= b <= 0xDF:
        return b + 32
    if b == 0xA8:  # Ё
        return 0xB8
    return b


def _weight(b):
    b = _lower(b)
    if b == 0xB8:  # ё right after е
        return 0x200 + 2 * (0xE5 - 0xE0) + 1
    if b >= 0xE0:
        return 0x200 + 2 * (b - 0xE0)
    return b


_WEIGHTS = tuple(_weight(b) for b in range(256))


def russian_key(data: bytes):
    """Sort key of Windows-1251 bytes in the order of core/collate.h."""
    return (tuple(_WEIGHTS[b] for b in data), data)


def to_cp1251(text: str) -> bytes:
    """Encodes text; characters the code page lacks lose their accents or become '?'."""
    out = bytearray()
    for ch in text:
        try:
            out += ch.encode("cp1251")
        except UnicodeEncodeError:
            base = unicodedata.normalize("NFKD", ch).encode("cp1251", "ignore")
            out += base if base else b"?"
    return bytes(out)


def write_lines(path, lines):
    """Writes Windows-1251 lines (bytes or str) with CR LF, through a temporary file."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    data = b"".join((l if isinstance(l, bytes) else to_cp1251(l)) + b"\r\n" for l in lines)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def read_lines(path):
    """Reads a CR LF file as a list of bytes lines."""
    with open(path, "rb") as f:
        data = f.read()
    lines = data.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return lines
