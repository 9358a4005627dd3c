#!/usr/bin/env python3
"""Writes FIXSTARS.INI of the point table "Неподвижные звезды" from the star catalogue the
ephemeris library ships (sefstars.txt of Debian's swe-standard-data, Hipparcos positions,
ICRS, epoch 2000): for each star below its Russian name, designation, epoch year, right
ascension, declination, proper motions per century (right ascension in seconds of time,
declination in arc seconds) and brightness. Windows-1251, CR LF.

Usage: make_fixstars_ini.py [catalogue] [output]
"""
import math
import os
import sys

# Designation and Russian name, in order of right ascension.
STARS = [
    ("alAnd", "Альферац"), ("beCas", "Каф"), ("gaPeg", "Альгениб"), ("alCas", "Шедар"),
    ("beAnd", "Мирах"), ("alUMi", "Полярная"), ("alAri", "Хамаль"), ("alCet", "Менкар"),
    ("bePer", "Алголь"), ("alPer", "Мирфак"), ("alTau", "Альдебаран"),
    ("beOri", "Ригель"), ("alAur", "Капелла"), ("gaOri", "Беллатрикс"), ("beTau", "Эль-Нат"),
    ("epOri", "Альнилам"), ("alCol", "Факт"), ("alOri", "Бетельгейзе"), ("alCar", "Канопус"),
    ("gaGem", "Альхена"), ("alCMa", "Сириус"), ("epCMa", "Адара"), ("alGem", "Кастор"),
    ("alCMi", "Процион"), ("beGem", "Поллукс"), ("alHya", "Альфард"), ("alLeo", "Регул"),
    ("ga-1Leo", "Альгиеба"), ("alUMa", "Дубхе"), ("deLeo", "Зосма"), ("beLeo", "Денебола"),
    ("gaCrv", "Гиена"), ("alCru", "Акрукс"), ("epUMa", "Алиот"), ("gaVir", "Порриму"),
    ("alVir", "Спика"), ("etUMa", "Бенетнаш"), ("beCen", "Агена"), ("alBoo", "Арктур"),
    ("alCen", "Толиман"), ("al-2Lib", "Южная Чаша"), ("beLib", "Северная Чаша"),
    ("alCrB", "Гемма"), ("alSer", "Унук"), ("deSco", "Дшубба"), ("alSco", "Антарес"),
    ("alOph", "Рас Альхаге"), ("laSco", "Шаула"), ("gaDra", "Этамин"), ("epSgr", "Каус Австралис"),
    ("alLyr", "Вега"), ("siSgr", "Нунки"), ("alAql", "Альтаир"), ("al-2Cap", "Альгеди"),
    ("deCap", "Денеб Альгеди"), ("alCyg", "Денеб"), ("epPeg", "Эниф"), ("alPsA", "Фомальгаут"),
    ("beAqr", "Садалсууд"), ("alAqr", "Садалмелик"), ("bePeg", "Шеат"), ("alPeg", "Маркаб"),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    source = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/libswe/ephe/sefstars.txt"
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "data", "FIXSTARS.INI")
    rows = {}
    with open(source, encoding="latin-1") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = [x.strip() for x in line.split(",")]
            if len(fields) < 14 or fields[2] != "ICRS":
                continue
            rows.setdefault(fields[1], fields)
    out = ["# Неподвижные звезды таблицы \"Неподвижные звезды\": название, обозначение, эпоха,",
           "# прямое восхождение (ч, м, с), склонение (°, ', \"), собственное движение за столетие",
           "# (по прямому восхождению в секундах времени, по склонению в секундах дуги), -, блеск."]
    for designation, name in STARS:
        key = designation.replace(" ", "")
        r = rows.get(key) or rows.get(designation)
        if r is None:
            print("missing", designation, file=sys.stderr)
            continue
        h, m, s = int(r[3]), int(r[4]), float(r[5])
        sign = "-" if r[6].startswith("-") else "+"
        d, dm, ds = abs(int(r[6])), int(r[7]), float(r[8])
        dec = (d + dm / 60 + ds / 3600) * (-1 if sign == "-" else 1)
        pm_ra = float(r[9]) / 1000 / math.cos(math.radians(dec)) / 15 * 100   # s of time / century
        pm_dec = float(r[10]) / 1000 * 100                                    # arcsec / century
        mag = float(r[13])
        out.append("%s,%s,2000,%02d,%02d,%06.3f,%s%02d,%02d,%05.2f,%.4f,%.3f,0, %5.2f" %
                   (name, key, h, m, s, sign, d, dm, ds, pm_ra, pm_dec, mag))
    with open(output, "wb") as f:
        f.write(("\r\n".join(out) + "\r\n").encode("cp1251"))


if __name__ == "__main__":
    main()
