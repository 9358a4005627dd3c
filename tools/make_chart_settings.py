#!/usr/bin/env python3
"""Writes the default chart settings files of a new installation into data/ and their
copies into data/Reserve/: the per-kind orb sets (X...), the horary set XH, the aspect
colours ZR, the chart design, the planet-strength points, the search settings and the
house-system and orientation files. One decimal integer a line, CR LF.

Usage: tools/make_chart_settings.py [data folder]   (default: data/ beside tools/)
"""
import os
import sys

# Aspect slots in the column order of every orb table.
SLOTS = [0, 30, 60, 120, 150, 90, 180, 45, 135, 72, 36, 144, 108, 40, 80, 100, 20, 51, 'par', 'cpar']
# Aspect families by slot: major, minor classic, creative, karmic, septile, parallels.
FAMILY = {0: 'conj', 180: 'opp', 120: 'major', 90: 'major', 60: 'sextile', 30: 'minor',
          150: 'minor', 45: 'minor', 135: 'minor', 72: 'creative', 36: 'creative',
          144: 'creative', 108: 'creative', 40: 'karmic', 80: 'karmic', 100: 'karmic',
          20: 'karmic', 51: 'septile', 'par': 'parallel', 'cpar': 'parallel'}

# Orbs in degrees of the natal chart by point class (1..17) and family. Classes: 1 Sun and
# Moon, 2 Mercury, Venus, Mars, 3 Jupiter, 4 Saturn, 5 Uranus, Neptune, Pluto, 6 Chiron,
# 7 asteroids, 8 Proserpina, 9 nodes, 10 Lilith, 11 Selena, 12 Asc, 13 Dsc, 14 MC, 15 IC,
# 16 intermediate cusps, 17 Part of Fortune.
NATAL = {
    #           1     2    3    4    5    6    7    8    9    10   11   12   13   14   15   16   17
    'conj':    [10,   8,   8,   7,   6,   4,   2,   2,   4,   3,   2,   6,   6,   6,   6,   2,   3],
    'opp':     [10,   8,   8,   7,   6,   4,   2,   2,   4,   3,   2,   6,   6,   6,   6,   2,   3],
    'major':   [8,    7,   7,   6,   5,   3,   2,   2,   3,   2,   2,   5,   5,   5,   5,   2,   2],
    'sextile': [6,    5,   5,   4,   4,   2,   1.5, 1.5, 2,   2,   1.5, 4,   4,   4,   4,   1.5, 2],
    'minor':   [3,    2.5, 2.5, 2,   2,   1.5, 1,   1,   1.5, 1,   1,   2,   2,   2,   2,   1,   1],
    'creative':[2,    1.5, 1.5, 1.5, 1,   1,   0.5, 0.5, 1,   0.5, 0.5, 1.5, 1.5, 1.5, 1.5, 0.5, 0.5],
    'karmic':  [1.5,  1,   1,   1,   1,   0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1,   1,   1,   1,   0.5, 0.5],
    'septile': [1.5,  1,   1,   1,   1,   0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1,   1,   1,   1,   0.5, 0.5],
    'parallel':[1,    1,   1,   1,   1,   0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1,   1,   1,   1,   0.5, 0.5],
}
MAJOR_STAR_ORB, MINOR_STAR_ORB = 90, 40  # arc minutes

# Moving points of transits, progressions, directions and profections: classes 1..5 are
# Sun; Moon; Mercury, Venus, Mars; Jupiter, Saturn; Uranus, Neptune, Pluto (the life point
# in progressions); the radix points keep their classes beyond.
MOVING = {
    #          majors  sextile  minor  creative/karmic/septile  parallels
    'XT': (2.0, 1.5, 1.0, 0.5, 1.0),
    'XP': (1.0, 1.0, 0.5, 0.25, 0.5),
    'XB': (1.0, 1.0, 0.5, 0.25, 0.5),
    'XF': (1.0, 1.0, 0.5, 0.25, 0.5),
    'XZ': (1.5, 1.0, 0.5, 0.25, 0.5),
    'XG': (1.0, 1.0, 0.5, 0.25, 0.5),
}

# Each set: orb scale of the natal table (or a moving set) and the window's enabled controls.
SCALED = {'XA': 1.0, 'XR': 1.0, 'XO': 1.0, 'XE': 1.0, 'XD': 1.0, 'XI': 1.0,
          'XS': 0.8, 'XU': 0.7, 'XSR': 0.4, 'XUR': 0.3, 'XC': 0.6, 'XV': 0.7}


def minutes(deg):
    return int(round(deg * 60))


def orb_lines_scaled(scale):
    lines = []
    for slot in SLOTS:
        fam = FAMILY[slot]
        for c in range(1, 20):
            if c <= 17:
                lines.append(minutes(NATAL[fam][c - 1] * scale))
            elif slot == 0:
                lines.append(MAJOR_STAR_ORB if c == 18 else MINOR_STAR_ORB)
            else:
                lines.append(0)
    return lines


def orb_lines_moving(name):
    majors, sextile, minor, small, parallel = MOVING[name]
    by_family = {'conj': majors, 'opp': majors, 'major': majors, 'sextile': sextile,
                 'minor': minor, 'creative': small, 'karmic': small, 'septile': small,
                 'parallel': parallel}
    lines = []
    for slot in SLOTS:
        orb = by_family[FAMILY[slot]]
        for c in range(1, 20):
            if c <= 17:
                # The luminaries a little wider, the points beyond the planets narrower.
                factor = 1.25 if c <= 2 else (0.5 if 6 <= c <= 11 or c >= 16 else 1.0)
                lines.append(minutes(orb * factor))
            elif slot == 0:
                lines.append(MAJOR_STAR_ORB if c == 18 else MINOR_STAR_ORB)
            else:
                lines.append(0)
    return lines


def enabled(name, control):
    """Whether the orbs window enables a control for a set (it writes 0 for a disabled
    check box and -1 for a disabled radio group)."""
    letter = name[1]
    if control == 'rulership':
        return letter in 'ADEIOR' and name not in ('XSR', 'XUR') or name in ('XS', 'XU')
    if control in ('points', 'kinds'):
        return letter not in 'GZ'
    if control == 'parallax':
        return letter not in 'BFGPSTUZ'
    if control == 'signs':
        return letter not in 'BCFGPTVZ' and name not in ('XSR', 'XUR')
    raise ValueError(control)


def kind_settings(name):
    lines = orb_lines_moving(name) if name in MOVING else orb_lines_scaled(SCALED[name])
    pts = enabled(name, 'points')
    # Chiron, asteroids, Proserpina, Lilith and Selena, Vertex, Part of Fortune.
    lines += [1, 0, 1, 1, 1, 1] if pts else [0] * 6
    lines.append(0)  # horizontal parallax: off where it may be set
    rul = enabled(name, 'rulership')
    lines.append(1 if rul else 0)  # mutual reception by rulership
    kinds = enabled(name, 'kinds')
    lines.append(1 if kinds else -1)  # Lilith: true
    lines.append(2 if rul else -1)  # rulers: with the second rulers
    lines += [0, 0, 1] if kinds else [-1, -1, -1]  # Part of Fortune, Selena, nodes: true
    lines += [20, 100, 90]  # exact, applying, separating orb percent
    lines.append(0)  # signs for major aspects
    assert len(lines) == 397
    return lines


def horary_settings():
    moieties = [(7, 30), (6, 0), (3, 30), (3, 30), (3, 45), (6, 0), (5, 0),  # Sun..Saturn
                (2, 30), (2, 30), (2, 30), (2, 0), (3, 0), (3, 0)]         # Uranus..MC
    lines = [d * 60 + m for d, m in moieties]
    lines.append(300)  # a house begins 5 degrees before its cusp
    lines.append(60)   # star orb
    # Night Part of Fortune, mean node, aspects to Asc, MC, node, no semisextiles and
    # quincunxes, reception by rulership, no Vertex, antiscia, no parallels, traditional
    # rulers, signs for major aspects.
    lines += [1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 0, 1]
    assert len(lines) == 27
    return lines


def colour(r, g, b):
    return r + 256 * g + 65536 * b


ASPECT_COLOURS = [colour(0, 0, 255), colour(255, 0, 0), colour(0, 150, 0),
                  colour(140, 0, 170), colour(210, 120, 0), colour(120, 120, 120)]

DESIGN = [16777215, 16777215, 16777215, 16777215, 15335423,
          7369953, 9276813, 15118697, 13406595, 42, 40, 39, 33,
          1, 0, 16449535]

STRENGTH = (
    [5, 5, 4, 4, 3, 2, 1]                      # domicile .. face
    + [5, 3, 1, 4, 3, -2, 4, -2, 2, 5, 4, -5]  # houses I .. XII
    + [-5, 2]                                  # retrograde, fast
    + [-2, -2, -2, 2, 2, 2]                    # oriental: Moon, Mercury, Venus, Mars, Jupiter, Saturn
    + [2, 2, 2, -2, -2, -2]                    # occidental: the same six
    + [4, -2, -5, -4, -5, -4, -5, 5, 5]        # direct, slow, combust, beams, detriment, fall, peregrine, free, cazimi
    + [5, 4, 3, -5, -4, -3, 4, -4]             # partile Jupiter/Venus, Mars/Saturn, nodes
    + [-5, -3, 5, -5, 4, -4, 300, 300]         # besieged, Spica, Algol, within, distances
    + [-3, 6, 4, 300, -2, 1]                   # combust other sign, Regulus, beams other sign, line 64
)

FINDSET = [1, 1, 1, 1, 1, 1, 1,   # objects of the Moon's last conjunction
           1, 1,                  # objects of the Moon's aspects in its sign
           1, 1, 1, 1, 1, 1, 0,   # aspects shown: Asc, Dsc, MC, IC, nodes, Part of Fortune, cusps
           0, 0,                  # planets in motion
           3, 2, 2, 1, 1]         # significator points

KIND_SETS = ['XA', 'XR', 'XO', 'XS', 'XSR', 'XU', 'XUR', 'XV', 'XE', 'XC', 'XD', 'XI',
             'XT', 'XP', 'XB', 'XF', 'XZ', 'XG']


def all_files():
    files = {name: kind_settings(name) for name in KIND_SETS}
    files['XDIR'] = files['XB']  # start-up creates a missing XB from XDIR, XF from XDIF
    files['XDIF'] = files['XF']
    files['XH'] = horary_settings()
    files['ZR'] = ASPECT_COLOURS
    files['Design'] = DESIGN
    assert len(STRENGTH) == 64
    files['STRENGTH'] = STRENGTH
    assert len(FINDSET) == 23
    files['FINDSET'] = FINDSET
    files['Z'] = [1, 7]   # Placidus; equal houses from the MC beyond the polar circles
    files['ZH'] = [3, 7]  # Regiomontanus for horary charts
    files['ZZ'] = [1]     # from the Ascendant, clockwise
    return files


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'data')
    for folder in (data, os.path.join(data, 'Reserve')):
        os.makedirs(folder, exist_ok=True)
        for name, values in all_files().items():
            with open(os.path.join(folder, name), 'wb') as f:
                f.write(b''.join(b'%d\r\n' % v for v in values))


if __name__ == '__main__':
    main()
