"""Names of the time regions: "CC-Name", at most 14 characters, CC the country code.

A region is one country with one zone of the time-zone database. A country with a single
zone is named by the country ("EG-Egypt"); a country with several, by each zone's city
("RU-Moscow", "RU-Novosibirsk"). The set of pairs is zone.tab together with every
(country, zone) pair that a city of the atlas carries, links resolved to their zones.
"""
import re
import unicodedata

import tzsource

# Country names too long or awkward for eleven characters.
SHORT_COUNTRY = {
    "AE": "UAE", "AG": "Antigua", "BA": "Bosnia", "BL": "StBarthelemy", "BQ": "CaribbeanNL",
    "CD": "CongoDemRep", "CF": "CentralAfr", "CG": "CongoRep", "CI": "CotedIvoire",
    "DO": "Dominican", "FM": "Micronesia", "GB": "Britain", "GS": "SouthGeorgia",
    "HM": "HeardIsl", "IO": "BritishIndO", "KN": "StKitts", "KP": "NorthKorea",
    "KR": "SouthKorea", "MF": "StMartin", "PM": "StPierre", "SH": "StHelena",
    "ST": "SaoTome", "SX": "SintMaarten", "TC": "TurksCaicos", "TF": "FrenchSouth",
    "UM": "USMinorIsl", "VC": "StVincent", "VG": "VirginBrit", "VI": "VirginUS",
    "WF": "WallisFutun", "PS": "Palestine", "PN": "Pitcairn", "TT": "Trinidad",
    "VA": "Vatican", "XK": "Kosovo", "MP": "NMariana", "SJ": "Svalbard", "CC": "CocosIsl",
}


def _squeeze(text):
    text = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode()
    text = re.sub(r"\(.*?\)", "", text)
    text = text.replace("&", " ").replace("St ", "St").replace(".", " ")
    return "".join(w[:1].upper() + w[1:] for w in re.split(r"[^A-Za-z]+", text) if w)


def region_names(city_pairs):
    """{(country code, canonical zone): region name} for zone.tab and the given pairs."""
    link_map = tzsource.links()
    pairs = {(cc, tzsource.canonical(z, link_map)) for cc, z in tzsource.zone_tab()}
    pairs |= {(cc, tzsource.canonical(z, link_map)) for cc, z in city_pairs}
    countries = tzsource.country_names()
    by_country = {}
    for cc, z in pairs:
        by_country.setdefault(cc, []).append(z)
    names = {}
    for cc, zones in sorted(by_country.items()):
        taken = set()
        for z in sorted(zones):
            if len(zones) == 1:
                base = SHORT_COUNTRY.get(cc) or _squeeze(countries.get(cc, cc))
            else:
                base = _squeeze(z.split("/")[-1].replace("_", " "))
            base = (cc + "-" + base)[:14]
            name, n = base, 2
            while name in taken:
                name = base[:13] + str(n)
                n += 1
            taken.add(name)
            names[(cc, z)] = name
    return names


def region_of(names, link_map, cc, zone):
    return names[(cc, tzsource.canonical(zone, link_map))]
