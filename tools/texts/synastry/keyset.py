"""The keys every synastry text file answers with a paragraph of its own.

Point numbers (both charts): 1 Sun, 2 Moon, 3-10 Mercury..Pluto, 11 North Node,
12 South Node, 13 Ascendant, 14 MC, 15 Descendant, 16 IC.  The first number of a key is
the point of the chart that comes first (the man's in love synastry, the first partner's in
business synastry, the natal chart's in a combination), the second the other chart's.

Codes: 000 conjunction, 090 square, 120 trine, 150 quincunx, 180 opposition, the minor
families 040 (novile; the program also reads it for 20°, 80° and 100°), 051 (septile) and
072 (quintile; also for 36°, 108° and 144°), and the parallels "ПРЛ" / "КПР" between the
Sun and Saturn.  The program falls back from a sextile or semisextile to the trine, from a
semisquare to the square, from a sesquiquadrate to the opposition and from a parallel to
the conjunction, so the set below covers every aspect of these points it can ask for.
"""

MAIN_POINTS = range(1, 17)
PARALLEL_POINTS = range(1, 8)    # Sun..Saturn
PARALLEL_CODES = ("ПРЛ", "КПР")
MAJOR_CODES = ("000", "090", "120", "150", "180")
MINOR_CODES = ("040", "051", "072")  # written after the major ones


def key(p, code, q):
    return "%02d.%s.%02d" % (p, code, q)


def required_keys():
    keys = []
    for p in MAIN_POINTS:
        for q in MAIN_POINTS:
            for code in MAJOR_CODES:
                keys.append(key(p, code, q))
            if p in PARALLEL_POINTS and q in PARALLEL_POINTS:
                for code in PARALLEL_CODES:
                    keys.append(key(p, code, q))
            for code in MINOR_CODES:
                keys.append(key(p, code, q))
    return keys
