#!/usr/bin/env python3
"""Writes the place atlas data/cities.dat (and its shipped copy data/Reserve/cities.dat),
the default actual place data/Actual (Moscow, also in data/Reserve) and data/Signature.

Places: every city of Debian's libgeonames packages (GeoNames data, 15 000 people and
more) that has a Russian name (in Cyrillic) there, and the few cities of the former
Soviet republics that lack one, named from the table below. Each place gets the time region of its
country and zone (regions.py) and its coordinates rounded to the arc minute. A name that
several countries share stays bare for its most populous place and takes ", country"
(Russian, from the iso-codes package) elsewhere when that fits in 24 characters. The
lines are sorted with the project's one comparator (core/collate.h, reproduced in
text1251.russian_key).

Usage: python3 tools/datagen/make_atlas.py
"""
import gettext
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402
import mark_reserve  # noqa: E402
import places  # noqa: E402
import regions  # noqa: E402
import text1251  # noqa: E402
import tzsource  # noqa: E402

# Russian names of the cities of the former Soviet republics that GeoNames leaves untranslated.
RUSSIAN_NAMES = {
    "Pushkino": "Пушкино", "Beylagan": "Бейлаган", "Hacı Zeynalabdin": "Гаджи-Зейналабдин",
    "Yeni Suraxanı": "Ени-Сураханы", "Amiradzhan": "Амираджан", "Iradan": "Ирадан",
    "Zaysan": "Зайсан", "Shakhtinsk": "Шахтинск", "Dārzciems": "Дарзциемс",
    "Roshal'": "Рошаль", "Obruchevo": "Обручево", "Yovon": "Яван", "Hulbuk": "Хулбук",
    "Vakhsh": "Вахш", "Norak": "Нурек", "Kolkhozobod": "Колхозабад", "Chubek": "Чубек",
    "Boshkengash": "Бошкенгаш", "Proletar": "Пролетарск", "Qayroqqum": "Кайраккум",
    "Abadan": "Абадан", "Yylanly": "Ильялы", "Tagta": "Тахта", "Saýat": "Саят",
    "Gowurdak": "Гаурдак", "Gazojak": "Газоджак", "Podilsk": "Подольск",
    "Toretsk": "Торецк", "Myrnohrad": "Мирноград", "Bolhrad": "Болград", "Varash": "Вараш",
    "Kungrad": "Кунград", "Oltinko‘l": "Алтынкуль", "Sho‘rchi": "Шурчи", "G‘uzor": "Гузар",
    "Galaosiyo Shahri": "Галаасия", "Juma Shahri": "Джума", "Chiroqchi": "Чиракчи",
    "Chelak": "Челек", "Bulung’ur Shahri": "Булунгур", "Oqtosh": "Акташ",
    "Yangirabot": "Янгирабад", "Yangiqo‘rg‘on": "Янгикурган", "Vobkent Shahri": "Вабкент",
    "Dashtobod": "Даштабад", "To‘rqao‘rg‘on": "Туракурган", "Toshloq": "Ташлак",
    "Toshbuloq": "Ташбулак", "Shovot": "Шават", "Shofirkon Shahri": "Шафиркан",
    "Salor": "Салар", "Qo’shko’pir": "Кошкупыр", "Parkent": "Паркент",
    "Paxtakor Shahri": "Пахтакор", "Quvasoy": "Кувасай", "Qo‘rg‘ontepa": "Кургантепа",
    "Kirguli": "Киргули", "Qibray": "Кибрай", "Xo‘jaobod": "Ходжаабад",
    "Haqqulobod": "Хаккулабад", "Kosonsoy": "Касансай", "Hazorasp": "Хазарасп",
    "G’ijduvon Shahri": "Гиждуван", "Do’stlik Shahri": "Дустлик", "Chortoq": "Чартак",
    "Bo‘ka": "Бука", "Oltiariq": "Алтыарык",
    # ... and those whose "Russian" name there is written in Latin letters.
    "Homyel": "Гомель", "Chystyakove": "Чистяково", "Stakhanov": "Кадиевка",
    "Lyman": "Лиман", "Korostyshiv": "Коростышев", "Novyy Turtkul’": "Новый Турткуль",
    "Əhmədbəyli": "Ахмедбейли",
}
# Russian names that GeoNames spells with a Latin letter among the Cyrillic ones.
MIXED_SCRIPT_NAMES = {"Грeнобль": "Гренобль", "Камогаwа": "Камогава"}
CYRILLIC = re.compile("[а-яА-ЯёЁ]")
LATIN = re.compile("[A-Za-z]")
FORMER_USSR = {"RU", "UA", "BY", "MD", "KZ", "KG", "UZ", "TJ", "TM", "AZ", "AM", "GE",
               "LT", "LV", "EE"}

# Places the program names itself, at the coordinates it carries for them.
FIXED_COORDINATES = {"360995": (30 * 60, 31 * 60 + 7)}  # Гиза: 30°00'с 031°07'в

# Short Russian country names where the iso-codes one is long.
SHORT_COUNTRY = {
    "US": "США", "GB": "Великобритания", "AE": "ОАЭ", "KR": "Южная Корея", "KP": "КНДР",
    "RU": "Россия", "CD": "ДР Конго", "CF": "ЦАР", "DO": "Доминикана", "CZ": "Чехия",
    "BA": "Босния", "MK": "Сев. Македония", "TW": "Тайвань", "IR": "Иран",
    "SY": "Сирия", "VE": "Венесуэла", "BO": "Боливия", "TZ": "Танзания", "LA": "Лаос",
    "VN": "Вьетнам", "MD": "Молдавия", "PS": "Палестина", "NL": "Нидерланды",
}

ACTUAL_ID = "524901"  # Москва


def country_names_ru():
    with open("/usr/share/iso-codes/json/iso_3166-1.json", encoding="utf-8") as f:
        entries = json.load(f)["3166-1"]
    tr = gettext.translation("iso_3166-1", "/usr/share/locale", ["ru"])
    out = {}
    for e in entries:
        name = tr.gettext(e.get("common_name", e["name"]))
        out[e["alpha_2"]] = SHORT_COUNTRY.get(e["alpha_2"], name)
    return out


def coordinate_text(lat_min, lon_min):
    """DD°MM'L   DDD°MM'L of signed arc minutes, in Windows-1251."""
    la, lo = abs(lat_min), abs(lon_min)
    return ("%02d°%02d'%s   %03d°%02d'%s" % (la // 60, la % 60, "с" if lat_min >= 0 else "ю",
                                             lo // 60, lo % 60, "в" if lon_min >= 0 else "з"))


def atlas_line(name, region, lat_min, lon_min):
    name_bytes = text1251.to_cp1251(name)[:24].ljust(24)
    rest = "  " + region.ljust(14) + "   " + coordinate_text(lat_min, lon_min)
    return name_bytes + text1251.to_cp1251(rest)


def main():
    cities = places.read_cities()
    link_map = tzsource.links()
    names = regions.region_names({(c["cc"], c["tz"]) for c in cities})
    countries = country_names_ru()

    chosen = []
    for c in cities:
        ru = c["ru"] if c["ru"] and CYRILLIC.search(c["ru"]) else None
        if ru is None and c["cc"] in FORMER_USSR:
            ru = RUSSIAN_NAMES.get(c["name"])
        if not ru:
            continue
        ru = MIXED_SCRIPT_NAMES.get(ru.strip(), ru)
        assert not LATIN.search(ru), ru  # a new mixed name goes into MIXED_SCRIPT_NAMES
        lat, lon = FIXED_COORDINATES.get(c["id"], (round(c["lat"] * 60), round(c["lon"] * 60)))
        region = regions.region_of(names, link_map, c["cc"], c["tz"])
        chosen.append(dict(c, ru=ru.strip(), lat_min=lat, lon_min=lon, region=region))

    # A name shared by several countries: bare for its most populous place.
    biggest = {}
    for c in chosen:
        b = biggest.get(c["ru"])
        if b is None or c["population"] > b["population"]:
            biggest[c["ru"]] = c
    lines = {}
    actual = None
    for c in chosen:
        name = c["ru"]
        if c["cc"] != biggest[name]["cc"]:
            longer = name + ", " + countries.get(c["cc"], c["cc"])
            if len(longer) <= 24:
                name = longer
        line = atlas_line(name, c["region"], c["lat_min"], c["lon_min"])
        assert len(line) == 61, line
        lines[line] = c
        if c["id"] == ACTUAL_ID:
            actual = (c, line)

    atlas = sorted(lines, key=text1251.russian_key)
    for folder in (common.DATA, os.path.join(common.DATA, "Reserve")):
        text1251.write_lines(os.path.join(folder, "cities.dat"), atlas)

    c, line = actual
    lat_d, lat_m = divmod(abs(c["lat_min"]), 60)
    lon_d, lon_m = divmod(abs(c["lon_min"]), 60)
    sl = -1 if c["lat_min"] < 0 else 1
    so = -1 if c["lon_min"] < 0 else 1
    actual_lines = [c["ru"], str(sl * lat_d), str(sl * lat_m), str(so * lon_d), str(so * lon_m),
                    line, c["region"]]
    for folder in (common.DATA, os.path.join(common.DATA, "Reserve")):
        text1251.write_lines(os.path.join(folder, "Actual"), actual_lines)
    text1251.write_lines(os.path.join(common.DATA, "Signature"), ["", "0"])
    mark_reserve.main()
    print("%d places in %d regions" % (len(atlas), len({c["region"] for c in lines.values()})))


if __name__ == "__main__":
    main()
