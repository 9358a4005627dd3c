#!/usr/bin/env python3
"""Re-reads data/TR and compares its offsets with the system time-zone database.

The region files are read the way the program reads them: the universal-time reader
(the period line whose start key is the last one not after the asked universal-time key;
its standard offset; its daylight rules evaluated in the asked year and compared as
continuous instants) and the clock-time reader (the same with the local clock key and
the rule keys compared as texts). The database is read through Python's zoneinfo, an
implementation independent of the generator's.

Moments: every 3 days and 5 hours from 1900 to 2040, and around every change of offset
in that span the second before, the second of the change and moments 1, 2, 3, 6, 12 and
24 hours either side. The universal-time reader must agree at every moment; the
clock-time reader is asked at the local clock time of every moment, except the clock
times that a change skips or repeats, which the reader answers by its own rule.

Usage: python3 tools/datagen/check_time_regions.py [region ...]
Exit status 1 when a file is missing or the universal-time reader differs anywhere; the
clock-time differences are reported (a change at midnight of 1 January, which a period
can only start at in universal time, leaves a few hours of clock time on the old side).
"""
import bisect
import datetime
import os
import sys
import zoneinfo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402
import places  # noqa: E402
import regions  # noqa: E402

EPOCH = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)


# ---- the readers, written from the file format ------------------------------------

def days_in_month(m, y):
    if m == 2:
        return 29 if (y % 4 == 0 and y % 100 != 0) or y % 400 == 0 else 28
    return 30 if m in (4, 6, 9, 11) else 31


def weekday_of_date(d, m, y):
    """0 Sunday .. 6 Saturday, counted from 31 December 1899 (a Sunday)."""
    return (datetime.date(y, m, 1).toordinal() + d - 1 - datetime.date(1899, 12, 31).toordinal()) % 7


def rule_date(rule, y):
    kind, wd, m = rule[0], int(rule[1]) % 7, int(rule[2:4])
    if kind == "L":
        c = days_in_month(m, y)
        return m, c - (weekday_of_date(c, m, y) - wd) % 7
    if kind in "0123":
        return m, int(rule[0:2])
    w1 = weekday_of_date(1, m, y)
    return m, 1 + (wd - w1) % 7 + 7 * (int(kind) - 3 - 1)


def timekey(y, mo, d, h, mi, s):
    return "%04d%02d%02d%02d%02d%02d" % (y, mo, d, h, mi, s)


def count_seconds(y, mo, d, h, mi, s):
    """Seconds from 0001-01-01, a day past the month's end counting into the next month."""
    return (datetime.date(y, mo, 1).toordinal() + d - 1) * 86400 + h * 3600 + mi * 60 + s


def in_daylight(start_key, end_key, start, end, x):
    """Daylight time at x: the case is chosen by comparing the rule keys as texts."""
    if start_key < end_key:
        return start <= x < end
    if start_key > end_key:  # across the new year
        return not (end <= x < start)
    return False


class RegionFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            lines = f.read().decode("cp1251").split("\r\n")
        self.periods = []
        for line in lines[1:]:
            if len(line) < 14:
                continue
            k = line[:14]
            key = timekey(int(k[0:4]), int(k[4:6]), int(k[6:8]), int(k[8:10]),
                          int(k[10:12]), int(k[12:14]))
            self.periods.append((key, line))

    def choose(self, key):
        chosen = None
        for k, line in self.periods:
            if k <= key:
                chosen = line
        return chosen

    @staticmethod
    def parts(line):
        if line is None or len(line) < 23 or "?" in line[14:]:
            return None
        s = int(line[15:17]) * 3600 + int(line[18:20]) * 60 + int(line[21:23])
        if line[14] == "-":
            s = -s
        if len(line) < 43:
            return s, None
        d = 3600
        if len(line) >= 52:
            d = int(line[44:46]) * 3600 + int(line[47:49]) * 60 + int(line[50:52])
            if line[43] == "-":
                d = -d
        return s, (d, line[23:33], line[33:43])

    @staticmethod
    def rule_keys(rules, y):
        out = []
        for r in rules:
            m, day = rule_date(r, y)
            h, mi, s = int(r[4:6]), int(r[6:8]), int(r[8:10])
            out.append((timekey(y, m, day, h, mi, s), count_seconds(y, m, day, h, mi, s)))
        return out

    def period_at(self, dt):
        """(key of dt, standard offset, daylight rules or None) of the chosen period line."""
        key = timekey(dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.second)
        p = self.parts(self.choose(key))
        return (key, 0, None) if p is None else (key,) + p

    def utc_offset(self, dt):
        """The universal-time reader at a UTC datetime."""
        _, s, dst = self.period_at(dt)
        if dst is None:
            return s
        d, a_rule, b_rule = dst
        (ks, a), (ke, b) = self.rule_keys((a_rule, b_rule), dt.year)
        b -= d
        u = count_seconds(dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.second) + s
        return s + d if in_daylight(ks, ke, a, b, u) else s

    def local_offset(self, dt):
        """The clock-time reader at a local clock datetime."""
        t, s, dst = self.period_at(dt)
        if dst is None:
            return s
        d, a_rule, b_rule = dst
        (ks, _), (ke, _) = self.rule_keys((a_rule, b_rule), dt.year)
        return s + d if in_daylight(ks, ke, ks, ke, t) else s


# ---- the database ----------------------------------------------------------------

def db_offset(zone, ts):
    return int(datetime.datetime.fromtimestamp(ts, zone).utcoffset().total_seconds())


def transitions(zone, lo, hi):
    """Instants (Unix seconds) of every change of offset in [lo, hi], by bisection."""
    out = []
    step = 86400
    t, off = lo, db_offset(zone, lo)
    while t < hi:
        n = min(t + step, hi)
        o = db_offset(zone, n)
        if o != off:
            a, b = t, n
            while b - a > 1:
                mid = (a + b) // 2
                if db_offset(zone, mid) == off:
                    a = mid
                else:
                    b = mid
            out.append(b)
            t, off = b, db_offset(zone, b)
            continue
        t = n
    return out


def check_region(path, zone_name):
    region = RegionFile(path)
    zone = zoneinfo.ZoneInfo(zone_name)
    lo = int((datetime.datetime(1900, 1, 1, tzinfo=datetime.timezone.utc) - EPOCH).total_seconds())
    hi = int((datetime.datetime(2040, 12, 31, tzinfo=datetime.timezone.utc) - EPOCH).total_seconds())
    changes = transitions(zone, lo, hi)
    moments = set(range(lo, hi, 3 * 86400 + 5 * 3600))
    ambiguous = []  # [first, last) clock times each change skips or repeats
    for c in changes:
        moments.update((c - 1, c))
        for h in (1, 2, 3, 6, 12, 24):
            moments.update((c - h * 3600, c + h * 3600))
        o1, o2 = db_offset(zone, c - 1), db_offset(zone, c)
        ambiguous.append((c + min(o1, o2), c + max(o1, o2)))
    utc_diff, local_diff, local_asked, samples = 0, 0, 0, []
    for ts in sorted(moments):
        dt = EPOCH + datetime.timedelta(seconds=ts)
        want = db_offset(zone, ts)
        got = region.utc_offset(dt)
        if got != want:
            utc_diff += 1
            if len(samples) < 3:
                samples.append("UT %s: file %d, database %d" % (dt.isoformat(), got, want))
        local_ts = ts + want
        i = bisect.bisect_right(ambiguous, (local_ts, float("inf"))) - 1
        if i >= 0 and ambiguous[i][0] <= local_ts < ambiguous[i][1]:
            continue
        local_asked += 1
        clock = dt + datetime.timedelta(seconds=want)
        if region.local_offset(clock) != want:
            local_diff += 1
            if len(samples) < 6:
                samples.append("clock %s: file %d, database %d"
                               % (clock.replace(tzinfo=None).isoformat(), region.local_offset(clock), want))
    return len(moments), utc_diff, local_asked, local_diff, samples


def main():
    cities = places.read_cities()
    names = regions.region_names({(c["cc"], c["tz"]) for c in cities})
    wanted = set(sys.argv[1:])
    folder = os.path.join(common.DATA, "TR")
    totals = [0, 0, 0, 0]
    missing = 0
    checked = 0
    for (cc, zone), region in sorted(names.items(), key=lambda kv: kv[1]):
        if wanted and region not in wanted:
            continue
        path = os.path.join(folder, region + ".tr")
        if not os.path.exists(path):
            print("%s: missing file" % region)
            missing += 1
            continue
        n, ud, la, ld, samples = check_region(path, zone)
        checked += 1
        for i, v in enumerate((n, ud, la, ld)):
            totals[i] += v
        if ud or ld:
            print("%s (%s): %d of %d moments differ in universal time, %d of %d clock times"
                  % (region, zone, ud, n, ld, la))
            for s in samples:
                print("    " + s)
    print("%d regions compared; universal-time reader: %d moments, %d differ; "
          "clock-time reader outside skipped and repeated clock times: %d moments, %d differ"
          % (checked, totals[0], totals[1], totals[2], totals[3]))
    return 1 if totals[1] or missing else 0


if __name__ == "__main__":
    sys.exit(main())
