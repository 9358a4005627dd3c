#!/usr/bin/env python3
"""Writes data/TR (one time-region file per region) and its backup copy data/Reserve/TR
with the backup date data/Reserve/Current, from the system time-zone database.

Every region ("CC-Name", see regions.py) gets the history of its zone: the database's
local mean time from the year 1, then every change of offset and every daylight-time
rule up to the rules in force today, which the last period carries on. Period starts
are keys of universal time (see periods.py for how they are placed). The header is the
build time of the database, then "tzdata", its version and the zone the file follows.

Usage: python3 tools/datagen/make_time_regions.py
"""
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402
import periods  # noqa: E402
import places  # noqa: E402
import regions  # noqa: E402
import text1251  # noqa: E402
import tzsource  # noqa: E402


def region_files():
    """{region name: (zone, [period line texts])}."""
    cities = places.read_cities()
    names = regions.region_names({(c["cc"], c["tz"]) for c in cities})
    out = {}
    histories = {}
    for (cc, zone), region in sorted(names.items(), key=lambda kv: kv[1]):
        if zone not in histories:
            hist = tzsource.zone_history(zone, common.HORIZON_YEAR)
            histories[zone] = [line.text(start) for start, line in
                               periods.build(hist, common.HORIZON_YEAR)]
        out[region] = (zone, histories[zone])
    return out


def main():
    files = region_files()
    for folder in (os.path.join(common.DATA, "TR"), os.path.join(common.DATA, "Reserve", "TR")):
        os.makedirs(folder, exist_ok=True)
        for old in glob.glob(os.path.join(folder, "*.tr")):
            os.remove(old)
        for region, (zone, lines) in files.items():
            header = common.stamp_key() + common.signature_text() + " " + zone
            text1251.write_lines(os.path.join(folder, region + ".tr"), [header] + lines)
    s = common.stamp()
    text1251.write_lines(os.path.join(common.DATA, "Reserve", "Current"),
                         ["%d.%02d.%d, %d:%02d:%02d" % (s.day, s.month, s.year,
                                                        s.hour, s.minute, s.second)])
    print("%d regions, %d period lines" % (len(files), sum(len(v[1]) for v in files.values())))


if __name__ == "__main__":
    main()
