"""The system time-zone database (/usr/share/zoneinfo, Debian's tzdata) as plain data.

A zone becomes its history of UT offsets: a list of (instant, offset) pairs, instants in
seconds of universal time counted from 0001-01-01 00:00:00 on the proleptic Gregorian
calendar, the first pair standing for everything before the first transition (local mean
time). The explicit transitions of the compiled file are followed by those of its closing
POSIX rule up to a horizon year.
"""
import os
import re
import struct

ZONEINFO = "/usr/share/zoneinfo"


# ---- calendar in seconds from 0001-01-01 --------------------------------------------

def days_from_civil(y, m, d):
    """Days from 0001-01-01 to the date; d may run past the month's end."""
    y2 = y - (m <= 2)
    era = y2 // 400
    yoe = y2 - era * 400
    mp = (m + 9) % 12
    doy = (153 * mp + 2) // 5 + d - 1
    doe = yoe * 365 + yoe // 4 - yoe // 100 + doy
    return era * 146097 + doe - 306  # 306: days from 0000-03-01 to 0001-01-01


def civil_from_days(n):
    z = n + 306
    era = z // 146097
    doe = z - era * 146097
    yoe = (doe - doe // 1460 + doe // 36524 - doe // 146096) // 365
    doy = doe - (365 * yoe + yoe // 4 - yoe // 100)
    mp = (5 * doy + 2) // 153
    d = doy - (153 * mp + 2) // 5 + 1
    m = mp + 3 if mp < 10 else mp - 9
    return yoe + era * 400 + (m <= 2), m, d


def seconds(y, m, d, hh=0, mm=0, ss=0):
    return days_from_civil(y, m, d) * 86400 + hh * 3600 + mm * 60 + ss


def civil(t):
    """(year, month, day, hour, minute, second) of an instant."""
    days, rem = divmod(t, 86400)
    y, m, d = civil_from_days(days)
    return y, m, d, rem // 3600, rem // 60 % 60, rem % 60


def weekday(y, m, d):
    """1 Monday .. 7 Sunday."""
    return (days_from_civil(y, m, d) % 7) + 1  # 0001-01-01 was a Monday


def days_in_month(m, y):
    if m == 2:
        return 29 if (y % 4 == 0 and y % 100 != 0) or y % 400 == 0 else 28
    return 30 if m in (4, 6, 9, 11) else 31


UNIX_EPOCH = seconds(1970, 1, 1)


# ---- POSIX TZ rule of the file's footer ---------------------------------------------

def _parse_offset(text, pos):
    m = re.compile(r"([+-]?)(\d{1,3})(?::(\d{1,2}))?(?::(\d{1,2}))?").match(text, pos)
    sign = -1 if m.group(1) == "-" else 1
    val = int(m.group(2)) * 3600 + int(m.group(3) or 0) * 60 + int(m.group(4) or 0)
    return sign * val, m.end()


def _parse_name(text, pos):
    if text[pos] == "<":
        end = text.index(">", pos)
        return text[pos + 1:end], end + 1
    m = re.compile(r"[A-Za-z]+").match(text, pos)
    return m.group(0), m.end()


def _parse_rule(text):
    """(date rule, time in seconds) of one ',date[/time]' part."""
    if "/" in text:
        date, time = text.split("/", 1)
        t, _ = _parse_offset(time, 0)
    else:
        date, t = text, 7200
    return date, t


def parse_posix(tz):
    """{'std': utoff, 'dst': utoff or None, 'start': rule, 'end': rule} of a POSIX TZ text."""
    pos = 0
    _, pos = _parse_name(tz, pos)
    off, pos = _parse_offset(tz, pos)
    rule = {"std": -off, "dst": None}
    if pos >= len(tz):
        return rule
    _, pos = _parse_name(tz, pos)
    if pos < len(tz) and tz[pos] != ",":
        off2, pos = _parse_offset(tz, pos)
        rule["dst"] = -off2
    else:
        rule["dst"] = rule["std"] + 3600
    parts = tz[pos + 1:].split(",")
    rule["start"] = _parse_rule(parts[0])
    rule["end"] = _parse_rule(parts[1])
    return rule


def _rule_day(date, y):
    """Days from 0001-01-01 of a POSIX date rule in year y."""
    if date[0] == "M":
        m, w, d = (int(x) for x in date[1:].split("."))
        first = days_from_civil(y, m, 1)
        wd_first = (first + 1) % 7  # 0 Sunday
        day = 1 + (d - wd_first) % 7 + 7 * (w - 1)
        if w == 5:
            while day > days_in_month(m, y):
                day -= 7
        return first + day - 1
    if date[0] == "J":
        n = int(date[1:])  # 1..365, 29 February never counted
        day = days_from_civil(y, 1, 1) + n - 1
        if n >= 60 and days_in_month(2, y) == 29:
            day += 1
        return day
    return days_from_civil(y, 1, 1) + int(date)


def posix_transitions(rule, year):
    """UT instants and new offsets of the two changes of a year, in time order."""
    if rule["dst"] is None:
        return []
    std, dst = rule["std"], rule["dst"]
    sd, st = rule["start"]
    ed, et = rule["end"]
    start = _rule_day(sd, year) * 86400 + st - std
    end = _rule_day(ed, year) * 86400 + et - dst
    return sorted([(start, dst), (end, std)])


# ---- compiled zone files ------------------------------------------------------------

def read_tzif(path):
    """(transitions [(instant, utoff)], type-0 utoff, footer text) of a TZif file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"TZif":
        raise ValueError(path + ": not a TZif file")
    version = data[4]

    def header(off):
        return struct.unpack(">6l", data[off + 20:off + 44])

    isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt = header(0)
    off = 44
    if version >= 0x32:  # skip the 32-bit block
        off += timecnt * 5 + typecnt * 6 + charcnt + leapcnt * 8 + isstdcnt + isutcnt
        isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt = header(off)
        off += 44
        tsize, tfmt = 8, ">%dq"
    else:
        tsize, tfmt = 4, ">%dl"
    times = struct.unpack(tfmt % timecnt, data[off:off + timecnt * tsize])
    off += timecnt * tsize
    idx = data[off:off + timecnt]
    off += timecnt
    types = [struct.unpack(">lBB", data[off + 6 * i:off + 6 * i + 6]) for i in range(typecnt)]
    off += typecnt * 6 + charcnt + leapcnt * (tsize + 4) + isstdcnt + isutcnt
    footer = ""
    if version >= 0x32:
        footer = data[off:].split(b"\n")[1].decode()
    trans = [(UNIX_EPOCH + t, types[i][0]) for t, i in zip(times, idx)]
    return trans, types[0][0], footer


def zone_history(zone, horizon_year=2100):
    """[(instant, utoff)] of a zone: the first pair from 0001-01-01, then every change."""
    trans, first, footer = read_tzif(os.path.join(ZONEINFO, zone))
    hist = [(seconds(1, 1, 1), first)]
    for t, off in trans:
        if t <= hist[0][0]:
            hist[0] = (hist[0][0], off)
            continue
        hist.append((t, off))
    if footer:
        rule = parse_posix(footer)
        last = hist[-1][0]
        y0 = civil(last)[0]
        for y in range(y0, horizon_year + 1):
            for t, off in posix_transitions(rule, y):
                if t > last:
                    hist.append((t, off))
    merged = []
    for t, off in hist:  # changes of name or of the daylight flag alone change no offset
        if not merged or merged[-1][1] != off:
            merged.append((t, off))
    return merged


# ---- zone names ---------------------------------------------------------------------

def links():
    """{link name: canonical zone} from the database's source text."""
    out = {}
    with open(os.path.join(ZONEINFO, "tzdata.zi"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("L "):
                _, target, name = line.split()
                out[name] = target
    return out


def canonical(zone, link_map):
    while zone in link_map:
        zone = link_map[zone]
    return zone


def version():
    with open(os.path.join(ZONEINFO, "tzdata.zi"), encoding="utf-8") as f:
        return f.readline().split()[-1]


def zone_tab():
    """[(country code, zone)] of zone.tab."""
    out = []
    with open(os.path.join(ZONEINFO, "zone.tab"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            parts = line.rstrip("\n").split("\t")
            out.append((parts[0], parts[2]))
    return out


def country_names():
    """{country code: English name} of iso3166.tab."""
    out = {}
    with open(os.path.join(ZONEINFO, "iso3166.tab"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, name = line.rstrip("\n").split("\t")
            out[code] = name
    return out
