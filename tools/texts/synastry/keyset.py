"""The keys every synastry text file answers with a paragraph of its own.

Point numbers (both charts): 1 Sun, 2 Moon, 3-10 Mercury..Pluto, 11 North Node,
12 South Node, 13 Ascendant, 14 MC, 15 Descendant, 16 IC.  The first number of a key is
the point of the chart that comes first (the man's in love synastry, the first partner's in
business synastry, the natal chart's in a combination), the second the other chart's.

Codes: 000 conjunction, 030 semisextile, 045 semisquare, 060 sextile, 090 square,
120 trine, 135 sesquiquadrate, 150 quincunx, 180 opposition, the minor families 040 (the
program also reads it for 20°, 80° and 100°; the paragraph names no single aspect), 051
(septile) and 072 (also for 36°, 108° and 144°; names no single aspect), and the parallels
"ПРЛ" / "КПР" between the bodies Sun..Pluto and the nodes (the sheet lists parallels of
bodies only).  The program falls back from a sextile or semisextile to the trine, from a
semisquare to the square, from a sesquiquadrate to the opposition and from a parallel to
the conjunction: another aspect's paragraph, so every one of them has its own key here.

Every file answers every key in both orders: the first number is always the point of the
chart that comes first, and a paragraph speaks of the first and the second chart's points
in that order.
"""

MAIN_POINTS = range(1, 17)
PARALLEL_POINTS = range(1, 13)   # Sun..Pluto and the nodes
FIRST_PARALLEL_POINTS = range(1, 8)  # Sun..Saturn: written in both orders in every file
PARALLEL_CODES = ("ПРЛ", "КПР")
MAJOR_CODES = ("000", "090", "120", "150", "180")
MINOR_CODES = ("040", "051", "072")  # written after the major ones
OWN_MINOR_CODES = ("060", "030", "045", "135")  # no longer read through a fallback


def key(p, code, q):
    return "%02d.%s.%02d" % (p, code, q)


def required_keys(folder=None):
    """The keys of one file (its folder under tools/texts/synastry); without a folder the
    keys every file shares."""
    keys = []
    for p in MAIN_POINTS:
        for q in MAIN_POINTS:
            for code in MAJOR_CODES:
                keys.append(key(p, code, q))
            if p in FIRST_PARALLEL_POINTS and q in FIRST_PARALLEL_POINTS:
                for code in PARALLEL_CODES:
                    keys.append(key(p, code, q))
            for code in MINOR_CODES:
                keys.append(key(p, code, q))
            if folder is None:
                continue
            for code in OWN_MINOR_CODES:
                keys.append(key(p, code, q))
            if p in PARALLEL_POINTS and q in PARALLEL_POINTS and not (
                    p in FIRST_PARALLEL_POINTS and q in FIRST_PARALLEL_POINTS):
                for code in PARALLEL_CODES:
                    keys.append(key(p, code, q))
    return keys
