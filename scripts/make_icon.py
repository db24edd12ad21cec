#!/usr/bin/env python3
"""Draws the desktop icon (app/desktop/velmora-SIZE.png) from the game's own art: the evening sky,
the hills and the orange truck of the splash picture (scripts/make_art.py), on a rounded tile.

Run it again after changing a shape here; the PNGs are kept in the repository so a build or an
install needs no Python. Standard library only.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import box, circle, png, render  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'app', 'desktop')
SIZES = (48, 128, 256)
TILE = box(8, 8, 248, 248, 44)  # the icon is drawn on 256 x 256 and scaled to each size

# The splash's truck, larger, driving towards the viewer's right.
TRUCK = [(box(40, 132, 168, 180, 4), (232, 120, 40)), (box(172, 142, 222, 180, 8), (58, 110, 165)),
         (box(182, 150, 212, 164, 3), (190, 220, 240)),
         (circle(70, 184, 13), (30, 30, 34)), (circle(70, 184, 6), (170, 170, 176)),
         (circle(134, 184, 13), (30, 30, 34)), (circle(134, 184, 6), (170, 170, 176)),
         (circle(198, 184, 13), (30, 30, 34)), (circle(198, 184, 6), (170, 170, 176))]


def icon(x, y):
    if not TILE(x, y):
        return (0, 0, 0, 0)
    for shape, col in reversed(TRUCK):
        if shape(x, y):
            return (col[0] / 255, col[1] / 255, col[2] / 255, 1)
    if y > 196:  # the road, with its dashed middle line
        if 214 < y < 220 and int(x / 28) % 2 == 0:
            return (0.95, 0.85, 0.35, 1)
        return (0.22, 0.24, 0.28, 1)
    if y > 118 + 16 * math.sin(x / 41) + 9 * math.sin(x / 15 + 1):
        return (0.20, 0.36, 0.26, 1)
    if (x - 190) ** 2 + (y - 70) ** 2 < 22 ** 2:  # the low sun
        return (0.98, 0.78, 0.42, 1)
    t = y / 200
    return (0.08 + 0.55 * t, 0.13 + 0.25 * t, 0.30 + 0.05 * t, 1)


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in SIZES:
        k = 256 / size
        path = os.path.join(OUT, 'velmora-%d.png' % size)
        png(path, size, size, render(size, size, lambda x, y: icon(x * k, y * k)))
        print('app/desktop/velmora-%d.png' % size)


if __name__ == '__main__':
    main()
