"""Period lines of a time-region file that reproduce a zone's history of UT offsets.

A period line holds a standard offset and, optionally, a daylight shift with a start and
an end rule evaluated in every year (see the time-region file format). The builder walks
the history from its first instant: at each period start it tries a line without daylight
time and lines whose rules are read off the next transitions (as a fixed day, the n-th or
the last weekday of the month), and keeps the line that agrees with the history for the
longest stretch under the universal-time reader's own test. Irregular years thus end up
as short periods of their own, regular ones share one period.

A period starts where its predecessor stops agreeing, in universal time, so the
universal-time reader is exact. Where the new line also agrees before that instant, the
start moves back to a quiet moment (preferably 1 January, else the 1st of a month) at
least a day away from any change, so that the clock-time readers, which compare the same
key with a local clock time, choose a line that gives the same answer too. Where the
start has to stay on the change (a new standard offset, say), a bridge period of two or
three days says the change as a daylight rule at its local time, so that both readers
find it where the clock makes it.
"""
import bisect

from tzsource import civil, days_from_civil, days_in_month, seconds, weekday

DAY = 86400


class Line:
    """One period line: standard offset s, and (shift, start rule, end rule) or None."""
    __slots__ = ("s", "dst", "lmt", "_cache")

    def __init__(self, s, dst=None, lmt=False):
        self.s, self.dst, self.lmt = s, dst, lmt
        self._cache = {}

    def key(self):
        return (self.s, self.dst)

    def instants(self, y):
        """(UT instant of the start, UT instant of the end, case) of the rules in year y."""
        got = self._cache.get(y)
        if got is None:
            d, start, end = self.dst
            ks, a = rule_moment(start, y)
            ke, b = rule_moment(end, y)
            case = "N" if ks < ke else ("S" if ks > ke else "E")
            got = (a - self.s, b - d - self.s, case)
            self._cache[y] = got
        return got

    def offset(self, t, year=None):
        """The universal-time reader's offset at UT instant t."""
        if self.dst is None:
            return self.s
        a, b, case = self.instants(civil(t)[0] if year is None else year)
        if case == "N":
            on = a <= t < b
        elif case == "S":
            on = not (b <= t < a)
        else:
            on = False
        return self.s + self.dst[0] if on else self.s

    def text(self, start):
        out = key_text(civil(start)) + offset_text(self.s, "~" if self.lmt else ":")
        if self.dst is not None:
            d, a, b = self.dst
            out += rule_text(a) + rule_text(b) + offset_text(d, ":")
        return out


def key_text(c):
    return "%04d%02d%02d%02d%02d%02d" % c


def offset_text(v, sep):
    sign = "-" if v < 0 else "+"
    v = abs(v)
    return "%s%02d%s%02d%s%02d" % (sign, v // 3600, sep, v // 60 % 60, sep, v % 60)


def rule_text(r):
    kind, wd, month, hh, mm, ss = r
    return "%s%s%02d%02d%02d%02d" % (kind, wd, month, hh, mm, ss)


def rule_day(rule, y):
    """Day of the month of a rule in year y, possibly past the month's end (5th weekday)."""
    kind, wd, month = rule[0], int(rule[1]) % 7, rule[2]
    if kind == "L":
        c = days_in_month(month, y)
        wc = weekday(y, month, c) % 7
        return c - (wc - wd) % 7
    if kind in "0123":
        return int(kind + rule[1])
    w1 = weekday(y, month, 1) % 7
    return 1 + (wd - w1) % 7 + 7 * (int(kind) - 3 - 1)


def rule_moment(rule, y):
    """(TimeKey text, instant counted continuously) of a rule's date and time in year y."""
    day = rule_day(rule, y)
    hh, mm, ss = rule[3:]
    key = "%04d%02d%02d%02d%02d%02d" % (y, rule[2], day, hh, mm, ss)
    return key, days_from_civil(y, rule[2], day) * DAY + hh * 3600 + mm * 60 + ss


def encodings(local_instant):
    """Rules that name the local date and time of an instant: last, n-th weekday, fixed day."""
    y, m, d, hh, mm, ss = civil(local_instant)
    wd = str(weekday(y, m, d))
    out = []
    if d + 7 > days_in_month(m, y):
        out.append(("L", wd, m, hh, mm, ss))
    n = (d - 1) // 7 + 1
    if n <= 4:  # a fifth weekday is better said as the last one
        out.append((str(n + 3), wd, m, hh, mm, ss))
    out.append((str(d // 10), str(d % 10), m, hh, mm, ss))
    return out


def generality(line):
    """Lower is preferred between lines that agree equally long: plain, then weekday rules."""
    if line.dst is None:
        return 0
    return 1 + sum(1 for r in line.dst[1:] if r[0] in "0123")


class History:
    def __init__(self, hist, horizon):
        self.times = [t for t, _ in hist]
        self.offs = [o for _, o in hist]
        self.horizon = horizon

    def at(self, t):
        return self.offs[bisect.bisect_right(self.times, t) - 1]

    def points(self, lo, hi):
        """Transition instants in (lo, hi)."""
        i = bisect.bisect_right(self.times, lo)
        j = bisect.bisect_left(self.times, hi)
        return self.times[i:j]


def breakpoints(line, lo, hi, hist):
    """Instants in (lo, hi) where the line or the history may change."""
    pts = set(hist.points(lo, hi))
    if line.dst is not None:
        for y in range(civil(lo)[0], civil(hi - 1)[0] + 1):
            ys = seconds(y, 1, 1)
            a, b, _ = line.instants(y)
            for p in (ys, a, b):
                if lo < p < hi and ys <= p < seconds(y + 1, 1, 1):
                    pts.add(p)
    return sorted(pts)


def agrees_until(line, start, hist):
    """First instant from start on where the line and the history differ (or the horizon)."""
    if line.offset(start) != hist.at(start):
        return start
    lo = start
    step = 366 * DAY
    while lo < hist.horizon:
        hi = min(lo + step, hist.horizon)
        for p in breakpoints(line, lo, hi, hist):
            if line.offset(p) != hist.at(p):
                return p
        lo = hi
        if hi < hist.horizon and line.offset(hi) != hist.at(hi):
            return hi
    return hist.horizon


def agrees_since(line, end, lo, hist):
    """Earliest b in [lo, end] such that the line and the history agree on [b, end)."""
    pts = [lo] + breakpoints(line, lo, end, hist)
    for k in range(len(pts) - 1, -1, -1):
        if line.offset(pts[k]) != hist.at(pts[k]):
            return pts[k + 1] if k + 1 < len(pts) else end
    return lo


def candidates(k, hist):
    out = [Line(hist.at(k))]
    times, offs = hist.times, hist.offs
    idx = bisect.bisect_right(times, k) - 1
    seen = set()
    for j in range(max(1, idx - 2), min(len(times) - 1, idx + 5)):
        before, mid, after = offs[j - 1], offs[j], offs[j + 1]
        if before != after or mid == before or times[j + 1] - times[j] > 366 * DAY:
            continue
        low, high = min(before, mid), max(before, mid)
        if mid > before:
            t_on, t_off = times[j], times[j + 1]
        else:
            t_on, t_off = times[j + 1], times[j]
        for ra in encodings(t_on + low):
            for rb in encodings(t_off + high):
                dst = (high - low, ra, rb)
                if (low, dst) not in seen:
                    seen.add((low, dst))
                    out.append(Line(low, dst))
    return out


def build(hist, horizon_year):
    """[(start instant, Line)] reproducing the history up to 1 January of the horizon year."""
    h = History(hist, seconds(horizon_year, 1, 1))
    periods = []
    k = h.times[0]
    while k < h.horizon:
        best, best_end = None, k
        for c in candidates(k, h):
            end = agrees_until(c, k, h)
            if end > best_end or (end == best_end and best is not None
                                  and generality(c) < generality(best)):
                best, best_end = c, end
        if not periods:
            best.lmt = best.s != 0
        periods.append([k, best])
        k = best_end
    _quiet_starts(periods, h)
    return _bridged(periods, h)


def _quiet_starts(periods, h):
    for i in range(1, len(periods)):
        k, line = periods[i]
        lo = max(periods[i - 1][0] + 1, k - 2 * 366 * DAY)
        earliest = agrees_since(line, k, lo, h)
        first, last = earliest + DAY, k - DAY
        if first > last:
            continue
        choice = None
        y, m = civil(last)[:2]
        while choice is None:  # the latest 1 January, else the latest 1st of a month
            t = seconds(y, 1, 1)
            if t < first:
                break
            if t <= last and not h.points(t - DAY, t + DAY):
                choice = t
            y -= 1
        if choice is None:
            y, m = civil(last)[:2]
            t = seconds(y, m, 1)
            while t >= first:
                if t <= last and not h.points(t - DAY, t + DAY):
                    choice = t
                    break
                m -= 1
                if m == 0:
                    y, m = y - 1, 12
                t = seconds(y, m, 1)
        if choice is None:
            for t in range(last, first - 1, -DAY):
                if not h.points(t - DAY, t + DAY):
                    choice = t
                    break
        if choice is not None:
            periods[i][0] = choice


def _bridge_lines(before, after, x):
    """Lines that make the one change at instant x as a daylight rule.

    Forward, the old offset is standard time and daylight time begins at the local time
    of the change; backward, the new offset is standard time and daylight time ends at
    the local time of the change. A change at the turn of a year is also said on the
    old year's last day with the hour past 24, and with rules across the new year, since
    each reader evaluates the rules in the year of the moment it is asked.
    """
    y, m, d, hh, mm, ss = civil(x + before)
    ats = [(str(d // 10), str(d % 10), m, hh, mm, ss)]
    if m == 1 and d == 1:
        ats.append(("3", "1", 12, hh + 24, mm, ss))
    if after > before:
        ends = [("3", "1", 12, 23, 59, 59), ("1", "5", 1, 0, 0, 0)]
        return [Line(before, (after - before, at, e)) for at in ats for e in ends]
    starts = [("0", "1", 1, 0, 0, 0), ("0", "1", 12, 0, 0, 0)]
    return [Line(after, (before - after, st, at)) for at in ats for st in starts]


def clock_offset(line, c):
    """The clock-time reader's offset at the local clock instant c."""
    if line.dst is None:
        return line.s
    y = civil(c)[0]
    t = key_text(civil(c))
    ks, _ = rule_moment(line.dst[1], y)
    ke, _ = rule_moment(line.dst[2], y)
    if ks < ke:
        on = ks <= t < ke
    elif ks > ke:
        on = not (ke <= t < ks)
    else:
        on = False
    return line.s + line.dst[0] if on else line.s


def _clock_agrees(line, lo, hi, h):
    """Whether the clock-time reader agrees with the history for every clock time whose
    key lies in [lo, hi), the skipped or repeated clock times of a change aside."""
    pts = set(range(lo, hi, 900))
    for x in h.points(lo - DAY, hi + DAY):
        o1, o2 = h.at(x - 1), h.at(x)
        pts.update(p for p in (x + o1 - 1, x + o1, x + o2 - 1, x + o2) if lo <= p < hi)
    for c in sorted(pts):
        # the moments whose local clock reads c
        wants = {o for o in set(h.offs) if h.at(c - o) == o}
        if len(wants) == 1 and clock_offset(line, c) not in wants:
            return False
    return True


def _bridged(periods, h):
    """Periods where each start that has to sit on a change of offset is replaced by a
    short bridge around it, from the midnight a day before to the midnight a day after
    (universal time), when the change stands alone there. A change whose local time and
    universal time fall in different years takes two bridge periods split at 1 January
    00:00, one said in each year."""
    changes = set(h.times)

    def fits(line, lo, hi):
        return agrees_since(line, hi, lo, h) == lo and _clock_agrees(line, lo, hi, h)

    out = [periods[0]]
    for i in range(1, len(periods)):
        x, line = periods[i]
        nxt = periods[i + 1][0] if i + 1 < len(periods) else h.horizon
        q1 = (x // DAY - 1) * DAY
        q2 = (x // DAY + 2) * DAY
        bridge = None
        if x in changes and out[-1][0] < q1 and q2 < nxt and \
                h.points(q1 - DAY, q2 + DAY) == [x]:
            before, after = h.at(x - 1), h.at(x)
            lines = _bridge_lines(before, after, x)
            bridge = next(([[q1, b]] for b in lines if fits(b, q1, q2)), None)
            new_year = seconds(civil(q2)[0], 1, 1)
            if bridge is None and q1 < new_year < q2:
                lines += [Line(before), Line(after)]
                bridge = next(([[q1, b1], [new_year, b2]] for b1 in lines for b2 in lines
                               if fits(b1, q1, new_year) and fits(b2, new_year, q2)), None)
        if bridge:
            out += bridge + [[q2, line]]
        else:
            out.append([x, line])
    return out
