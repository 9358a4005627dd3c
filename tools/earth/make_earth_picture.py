#!/usr/bin/env python3
"""Writes ZEM.TXT, the small picture of the Earth drawn in the centre of the chart wheel.

The picture is 58 x 58 colours, one decimal integer a line, column by column (line
58x + y + 1 is column x, row y). 15983806 marks the background around the globe. Colours
are blue * 65536 + green * 256 + red.

The globe is an orthographic view of a coarse land mask drawn for this project: one
character per 10 x 10 degree cell, '#' land, '.' sea, rows from 90 N down to 90 S,
columns from 180 W eastwards. Run: python3 tools/earth/make_earth_picture.py data/ZEM.TXT
"""
import math
import sys

SIDE = 58
BACKGROUND = 15983806
CENTRE_LAT, CENTRE_LON = 25.0, 35.0  # Europe, Africa and Asia face the viewer

LAND = [
    "..............##....................",  # 90..80 N
    "......#####.####...#...######.......",  # 80..70
    ".###########.####.####################",  # 70..60
    ".....#######.....######################",  # 60..50
    ".....#######.....#####################.",  # 50..40
    "......####.......##..###########.#.....",  # 40..30
    ".......###......#########.#####.......",  # 30..20
    "........##......######.#..#.##........",  # 20..10
    "..........###.....#####......###......",  # 10..0
    "..........#####....###.......#####....",  # 0..10 S
    "..........####.....####.......###.....",  # 10..20
    "...........###.....##.......####......",  # 20..30
    "...........##..................#......",  # 30..40
    "..........##.......................#..",  # 40..50
    "...........#..........................",  # 50..60
    "......####....######.....#######......",  # 60..70
    "######################################",  # 70..80
    "######################################",  # 80..90 S
]


def is_land(lat, lon):
    row = min(int((90 - lat) // 10), len(LAND) - 1)
    line = LAND[row]
    col = int(((lon + 180) % 360) // 10)
    return col < len(line) and line[col] == "#"


def colour(red, green, blue):
    return int(blue) * 65536 + int(green) * 256 + int(red)


def pixel(x, y):
    radius = SIDE / 2 - 1
    u = (x + 0.5 - SIDE / 2) / radius
    v = (SIDE / 2 - y - 0.5) / radius
    rho = math.hypot(u, v)
    if rho > 1:
        return BACKGROUND
    c = math.asin(rho)
    phi0, lam0 = math.radians(CENTRE_LAT), math.radians(CENTRE_LON)
    if rho == 0:
        lat, lon = phi0, lam0
    else:
        lat = math.asin(math.cos(c) * math.sin(phi0) + v * math.sin(c) * math.cos(phi0) / rho)
        lon = lam0 + math.atan2(u * math.sin(c),
                                rho * math.cos(phi0) * math.cos(c) - v * math.sin(phi0) * math.sin(c))
    lat, lon = math.degrees(lat), (math.degrees(lon) + 180) % 360 - 180
    light = 0.55 + 0.45 * math.cos(c)  # darker toward the rim
    if abs(lat) > 70 and is_land(lat, lon):
        base = (235, 240, 245)  # polar ice
    elif is_land(lat, lon):
        base = (70, 150, 60) if abs(lat) < 55 else (120, 140, 90)
    else:
        base = (40, 95, 185)
    return colour(*(min(255, round(ch * light)) for ch in base))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "data/ZEM.TXT"
    values = [pixel(x, y) for x in range(SIDE) for y in range(SIDE)]
    with open(out, "wb") as f:
        f.write("".join(f"{v}\r\n" for v in values).encode("ascii"))


if __name__ == "__main__":
    main()
