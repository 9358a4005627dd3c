"""The keys the program can ask of each aspect-keyed text file, and the ones a shipped file
must answer with a paragraph of its own.

Point numbers are those of the aspect-keyed files: 1 Sun, 2 Moon, 3..10 Mercury..Pluto,
11 North Node, 12 South Node, 13 Ascendant, 14 MC, 15 Descendant, 16 IC, 17..24 the cusps
II, III, V, VI, VIII, IX, XI, XII, 90 Part of Fortune, 91 Selena, 92 Lilith, 93 Chiron,
94 Proserpina.

How the program asks (interp/aspectcodes.cpp, sectionwriters.cpp, aspecttable.cpp,
clicktoread.cpp; chart/planetrows.cpp builds the entries):
- every angle 0, 20, 30, 36, 40, 45, 51, 60, 72, 80, 90, 100, 108, 120, 135, 144, 150, 180
  has an orb in every shipped orb set, so any of them can be asked for any listed pair;
- 020, 080, 100 fall back to 040 and 036, 108, 144 to 072: the 040 and 072 paragraphs
  serve their whole family and name no single aspect;
- 030 falls back to 060, 045 to 090, 135 to 180, a parallel to 000: another aspect's
  paragraph, so every pair needs its own 030, 045, 135, ПРЛ and КПР (the cusps, the Part
  of Fortune, Selena, Lilith, Chiron and Proserpina as much as the main points);
- parallels are listed only between bodies with a declination (rows 1..20 of the planet
  table) of one chart: never for the angles and cusps, the Part of Fortune, or a return's
  points against the radix, nor in the relocation chart (whose pairs all hold an angle);
- within one chart Mercury and Venus stay near the Sun (largest elongation and an orb):
  Sun-Mercury reaches 31°, Sun-Venus 50°, Mercury-Venus 79°;
- pairs that stand in one relation in every chart are no aspects: the two nodes, the
  Ascendant and the Descendant, the MC and the IC."""

# Points with a declination in the planet table (parallels): Sun..Pluto, the nodes, Selena,
# Lilith, Chiron, Proserpina.  (Ceres..Vesta have no paragraphs in the shipped files.)
DECLINATION_POINTS = list(range(1, 13)) + [91, 92, 93, 94]
BODIES = list(range(1, 13)) + [90, 91, 92, 93, 94]
CUSPS = list(range(13, 25))

ANGLE = {"000": 0, "020": 20, "030": 30, "036": 36, "040": 40, "045": 45, "051": 51,
         "060": 60, "072": 72, "080": 80, "090": 90, "100": 100, "108": 108, "120": 120,
         "135": 135, "144": 144, "150": 150, "180": 180}
# The family paragraph a rarer minor aspect reads.
FAMILY = {"020": "040", "080": "040", "100": "040", "036": "072", "108": "072", "144": "072"}
# The code tried when a code has no paragraph (interp/aspectcodes.cpp).
FALLBACK = dict(FAMILY, **{"030": "060", "045": "090", "135": "180", "ПРЛ": "000",
                           "КПР": "000"})
PARALLELS = ["ПРЛ", "КПР"]
RECEPTIONS = ["ВРУ", "ВРЭ", "ВРИ", "ВРП"]
# The largest angle a pair of one chart can form.
ONE_CHART_LIMIT = {(1, 3): 31, (1, 4): 50, (3, 4): 79}
NEVER = {(11, 12), (13, 15), (14, 16)}


def pair_limit(p, q, one_chart):
    return ONE_CHART_LIMIT.get((min(p, q), max(p, q)), 180) if one_chart else 180


def needed_codes(p, q, one_chart, parallels):
    """The codes a pair must answer: every reachable angle's own code (the rarer minors by
    their family paragraph); the parallels where the pair can form one."""
    limit = pair_limit(p, q, one_chart)
    out = []
    for code, angle in ANGLE.items():
        if angle > limit:
            continue
        target = FAMILY.get(code, code)
        if target not in out:
            out.append(target)
    if parallels and p in DECLINATION_POINTS and q in DECLINATION_POINTS:
        out += PARALLELS
    return out


def chart_pairs():
    """Pairs of one chart's planet table (smaller number first): the bodies with each other
    and with the cusps, the Ascendant with the cusps other than the MC; never the pairs that
    hold in every chart."""
    points = BODIES + CUSPS
    out = []
    for a in points:
        for b in points:
            if a >= b or (a, b) in NEVER:
                continue
            if a in CUSPS and b in CUSPS and not (a == 13 and b != 14):
                continue
            out.append((a, b))
    return out


def against_radix_pairs():
    """A return's point (first) against a radix point (second); the planet table skips the
    two nodes and the Ascendant with the MC, and cusp pairs without the Ascendant."""
    points = BODIES + CUSPS
    out = []
    for a in points:
        for b in points:
            if {a, b} in ({11, 12}, {13, 14}):
                continue
            if a in CUSPS and b in CUSPS and 13 not in (a, b):
                continue
            out.append((a, b))
    return out


def relocation_pairs():
    """The relocation document's pairs: a body to the Ascendant or the MC."""
    return [(p, q) for p in BODIES for q in (13, 14)]


def key(p, code, q):
    return f"{p:02}.{code}.{q:02}"


def reception_pairs():
    return [(p, q) for p in range(1, 11) for q in range(p + 1, 11)]


def one_chart_keys(receptions=True):
    """Aspects.txt, sol-asp.txt, LUN-asp.txt and the election files."""
    keys = []
    if receptions:
        keys += [key(p, r, q) for p, q in reception_pairs() for r in RECEPTIONS]
    for p, q in chart_pairs():
        keys += [key(p, c, q) for c in needed_codes(p, q, True, True)]
    return keys


def against_radix_keys():
    """s-asp-R.txt, L-asp-R.txt: ordered keys, no parallels."""
    return [key(p, c, q) for p, q in against_radix_pairs()
            for c in needed_codes(p, q, False, False)]


def relocation_keys():
    """Rel-asp.txt: ordered keys, no parallels."""
    return [key(p, c, q) for p, q in relocation_pairs()
            for c in needed_codes(p, q, False, False)]
