"""Builders of the forecast click texts: the Moon in the signs, the lunar phases with the
rulers of the day and hour and the void Moon, the retrograde planets of the transits."""

from textsrc import read_source, require, write_file

SIGN_NAMES = ["Луна в Овне", "Луна в Тельце", "Луна в Близнецах", "Луна в Раке", "Луна во Льве",
              "Луна в Деве", "Луна в Весах", "Луна в Скорпионе", "Луна в Стрельце",
              "Луна в Козероге", "Луна в Водолее", "Луна в Рыбах"]
PHASE_KEYS = {"248": "Новолуние", "249": "Первая четверть", "250": "Полнолуние",
              "251": "Последняя четверть", "252": "Лунное затмение", "253": "Солнечное затмение"}
SECTIONS = {"M": "Луна без курса", "H": "Управитель часа", "D": "Управитель дня"}
RETRO = {5: "Меркурий", 6: "Венера", 7: "Марс", 8: "Юпитер", 9: "Сатурн", 10: "Уран",
         11: "Нептун", 12: "Плутон"}


def _keyed(lines, key_line, text):
    lines.append(key_line)
    lines.extend(text)
    lines.append("")


def moon_signs():
    name = "MOONSIGN.txt"
    paragraphs = read_source("moon_signs.txt")
    missing = require(name, paragraphs, [f"{s:02}" for s in range(1, 13)])
    lines = []
    for s in range(1, 13):
        if f"{s:02}" in paragraphs:
            _keyed(lines, f"[{s:02}] {SIGN_NAMES[s - 1]}", paragraphs[f"{s:02}"])
    write_file(name, lines)
    return missing


def phases():
    """`[` + the phase glyph + `]` (the glyph's byte), then [M], [H], [D]."""
    name = "PHASES.txt"
    paragraphs = read_source("phases.txt")
    missing = require(name, paragraphs, list(PHASE_KEYS) + list(SECTIONS))
    lines = []
    for key, title in PHASE_KEYS.items():
        if key in paragraphs:
            glyph = bytes([int(key)]).decode("cp1251")
            _keyed(lines, f"[{glyph}] {title}", paragraphs[key])
    for key, title in SECTIONS.items():
        if key in paragraphs:
            _keyed(lines, f"[{key}] {title}", paragraphs[key])
    write_file(name, lines)
    return missing


def retrograde_transits():
    name = "R-TR-PL.txt"
    paragraphs = read_source("retro_transits.txt")
    missing = require(name, paragraphs, [f"{c:02}" for c in RETRO])
    lines = []
    for c, planet in RETRO.items():
        if f"{c:02}" in paragraphs:
            _keyed(lines, f"[{c:02}] {planet} ретроградный", paragraphs[f"{c:02}"])
    write_file(name, lines)
    return missing


BUILDERS = [moon_signs, phases, retrograde_transits]
