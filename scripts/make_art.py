#!/usr/bin/env python3
"""Draws the game's pictures (icons, panels, vehicles, drivers) into content/sprites as PNG files.

Our own art, made from shapes: run it again after changing a shape here; the PNGs are kept in the
repository so a build needs no Python. Standard library only (zlib and struct write the PNGs).
Each picture is drawn white or in its own colours; the screens tint it with the image's colour.
"""
import math
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content', 'sprites')
SS = 3  # samples per pixel along each axis, for smooth edges


def png(path, w, h, pixels):
    raw = b''.join(b'\x00' + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def render(w, h, shade):
    """shade(x, y) -> (r, g, b, a) in 0..1 at a point of the picture (0..w, 0..h, y down)."""
    px = bytearray(w * h * 4)
    for y in range(h):
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    r, g, b, a = shade(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS)
                    acc[0] += r * a; acc[1] += g * a; acc[2] += b * a; acc[3] += a
            n = SS * SS
            a = acc[3] / n
            i = (y * w + x) * 4
            if a > 0:
                px[i:i + 4] = bytes([min(255, int(acc[0] / acc[3] * 255 + 0.5)), min(255, int(acc[1] / acc[3] * 255 + 0.5)),
                                     min(255, int(acc[2] / acc[3] * 255 + 0.5)), min(255, int(a * 255 + 0.5))])
    return px


# Shapes as tests of a point: each returns True inside.
def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def box(x0, y0, x1, y1, r=0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        qx = max(x0 + r - x, 0, x - (x1 - r)); qy = max(y0 + r - y, 0, y - (y1 - r))
        return qx * qx + qy * qy <= r * r
    return inside


def poly(points):
    def inside(x, y):
        c = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                c = not c
        return c
    return inside


def layers(*items):
    """items: (shape, colour) drawn in order, later on top; colour (r, g, b[, a]) 0..255."""
    def shade(x, y):
        out = (0, 0, 0, 0)
        for shape, col in items:
            if shape(x, y):
                a = col[3] / 255 if len(col) > 3 else 1
                out = (col[0] / 255, col[1] / 255, col[2] / 255, a)
        return out
    return shade


def star_points(cx, cy, r0, r1, n=5):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r0
        t = -math.pi / 2 + i * math.pi / n
        pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts


W = (255, 255, 255)


def sprites():
    s = {}
    s['lock'] = (64, 64, layers((ring(32, 26, 12, 18), W), (box(12, 26, 52, 58, 6), W), (circle(32, 40, 5), (0, 0, 0, 0)),
                                (box(30, 40, 34, 50), (0, 0, 0, 0))))
    s['coin_icon'] = (64, 64, layers((circle(32, 32, 30), (196, 140, 20)), (circle(32, 32, 25), (244, 196, 48)),
                                     (ring(32, 32, 18, 21), (214, 160, 30)), (box(29, 20, 35, 44, 2), (214, 160, 30))))
    s['star'] = (96, 96, layers((poly(star_points(48, 52, 19, 44)), W)))
    s['check'] = (48, 48, layers((circle(24, 24, 23), W), (poly([(12, 25), (20, 33), (36, 15), (39, 18), (20, 39), (9, 28)]), (0, 0, 0, 0))))
    s['cross'] = (48, 48, layers((circle(24, 24, 23), W), (poly([(14, 17), (17, 14), (34, 31), (31, 34)]), (0, 0, 0, 0)),
                                 (poly([(31, 14), (34, 17), (17, 34), (14, 31)]), (0, 0, 0, 0))))
    # A glowing frame around a level card (the newest open level).
    def highlight(x, y):
        w, h, r = 340, 180, 36
        inside_outer = box(0, 0, w, h, r)(x, y)
        inside_inner = box(10, 10, w - 10, h - 10, r - 10)(x, y)
        return (1, 1, 1, 1) if inside_outer and not inside_inner else (0, 0, 0, 0)
    s['highlight'] = (340, 180, highlight)
    # Driving controls.
    s['steer_left'] = (96, 96, layers((poly([(20, 48), (64, 18), (64, 78)]), W)))
    s['steer_right'] = (96, 96, layers((poly([(76, 48), (32, 18), (32, 78)]), W)))
    s['pedal'] = (96, 128, layers((box(14, 8, 82, 120, 14), W), (box(24, 24, 72, 30), (0, 0, 0, 0)), (box(24, 44, 72, 50), (0, 0, 0, 0)),
                                  (box(24, 64, 72, 70), (0, 0, 0, 0)), (box(24, 84, 72, 90), (0, 0, 0, 0))))
    s['horn'] = (64, 64, layers((poly([(8, 24), (22, 24), (44, 8), (44, 56), (22, 40), (8, 40)]), W), (ring(40, 32, 14, 18), W),
                                (box(0, 0, 46, 64), (0, 0, 0, 0)), (poly([(8, 24), (22, 24), (44, 8), (44, 56), (22, 40), (8, 40)]), W)))
    s['siren'] = (64, 64, layers((box(14, 22, 50, 52, 12), W), (box(8, 50, 56, 58, 2), W), (box(30, 6, 34, 16), W),
                                 (poly([(8, 10), (11, 7), (18, 14), (15, 17)]), W), (poly([(56, 10), (53, 7), (46, 14), (49, 17)]), W)))
    s['camera'] = (64, 64, layers((box(6, 18, 58, 54, 8), W), (box(20, 10, 40, 20, 3), W), (circle(32, 36, 12), (0, 0, 0, 0)),
                                  (circle(32, 36, 7), W)))
    s['pause'] = (64, 64, layers((box(16, 12, 27, 52, 3), W), (box(37, 12, 48, 52, 3), W)))
    s['reset'] = (64, 64, layers((ring(32, 34, 16, 22), W), (poly([(32, 34), (64, 0), (64, 34)]), (0, 0, 0, 0)),
                                 (poly([(36, 4), (50, 14), (36, 24)]), W)))
    s['video'] = (64, 64, layers((box(4, 14, 44, 50, 6), W), (poly([(46, 32), (60, 20), (60, 44)]), W)))
    # Vehicles, from the side, in their own colours.
    wheel = lambda cx: [(circle(cx, 98, 15), (30, 30, 34)), (circle(cx, 98, 7), (170, 170, 176))]
    s['truck'] = (256, 128, layers((box(8, 40, 170, 96, 4), (232, 120, 40)), (box(172, 52, 236, 96, 8), (58, 110, 165)),
                                   (box(184, 60, 224, 78, 4), (190, 220, 240)), *wheel(48), *wheel(128), *wheel(206)))
    s['pickup'] = (256, 128, layers((box(16, 66, 240, 96, 10), (200, 40, 50)), (poly([(120, 66), (140, 36), (200, 36), (220, 66)]), (200, 40, 50)),
                                    (poly([(132, 64), (146, 42), (196, 42), (210, 64)]), (190, 220, 240)), *wheel(60), *wheel(196)))
    s['carrier'] = (256, 128, layers((box(4, 74, 200, 86, 2), (90, 96, 110)), (poly([(4, 74), (60, 40), (200, 40), (200, 48), (64, 48), (16, 74)]), (90, 96, 110)),
                                     (box(200, 44, 252, 96, 8), (42, 157, 143)), (box(210, 52, 244, 70, 4), (190, 220, 240)),
                                     *wheel(40), *wheel(90), *wheel(226)))
    s['forklift'] = (256, 128, layers((box(60, 50, 180, 100, 8), (244, 196, 48)), (box(90, 14, 150, 52, 4), (60, 60, 66)),
                                      (box(96, 20, 144, 50, 2), (190, 220, 240)), (box(40, 10, 50, 104), (60, 60, 66)),
                                      (box(6, 96, 50, 104), (60, 60, 66)), *wheel(86), *wheel(160)))
    # Drivers: a head and shoulders with the work clothes of each.
    def person(cap, coat, extra=None):
        items = [(box(64, 80, 192, 128, 40), coat), (circle(128, 56, 30), (236, 196, 160)), (box(96, 22, 160, 40, 10), cap),
                 (box(90, 36, 176, 44, 4), cap)]
        if extra:
            items += extra
        return (256, 128, layers(*items))
    s['driver'] = person((40, 80, 160), (40, 80, 160))
    s['mechanic'] = person((200, 60, 40), (230, 120, 40), [(box(118, 86, 138, 128), (60, 60, 66))])
    s['pilot'] = person((30, 40, 60), (230, 230, 236), [(box(110, 50, 146, 58, 4), (30, 40, 60)), (poly([(128, 84), (112, 128), (144, 128)]), (30, 40, 60))])
    # The splash: evening sky over hills, the road and a truck on its way.
    truck = [(box(150, 118, 226, 142, 2), (232, 120, 40)), (box(228, 124, 258, 142, 4), (58, 110, 165)),
             (box(234, 128, 252, 135, 2), (190, 220, 240)), (circle(168, 144, 6), (30, 30, 34)),
             (circle(204, 144, 6), (30, 30, 34)), (circle(246, 144, 6), (30, 30, 34))]
    def splash(x, y):
        for shape, col in reversed(truck):
            if shape(x, y):
                return (col[0] / 255, col[1] / 255, col[2] / 255, 1)
        if y > 146 - 0.04 * (x - 160) ** 2 / 40 and y > 140:
            return (0.22, 0.24, 0.28, 1) if y < 160 else (0.16, 0.30, 0.20, 1)
        if y > 120 + 14 * math.sin(x / 37) + 8 * math.sin(x / 13 + 1):
            return (0.20, 0.36, 0.26, 1)
        t = y / 180
        return (0.08 + 0.55 * t, 0.13 + 0.25 * t, 0.30 + 0.05 * t, 1)
    s['splash'] = (320, 180, splash)
    return s


def main():
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])
    for name, (w, h, shade) in sprites().items():
        if only and name not in only:
            continue
        png(os.path.join(OUT, name + '.png'), w, h, render(w, h, shade))
        print('content/sprites/%s.png %dx%d' % (name, w, h))


if __name__ == '__main__':
    main()
