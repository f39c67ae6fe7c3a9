#!/usr/bin/env python3
"""Draws the showcase's three 16x16 tree images as 24-bit BMP files.

The outputs are committed; run this again only to change them:
    python3 examples/showcase/images/make_images.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write_bmp(name, pixels):
    """pixels: 16 rows of 16 (r, g, b), top row first."""
    rows = b"".join(bytes(c for rgb in row for c in (rgb[2], rgb[1], rgb[0])) for row in reversed(pixels))
    info = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(head + info + rows)


def draw(shape):
    return [[shape(x, y) for x in range(16)] for y in range(16)]


WHITE, EDGE = (255, 255, 255), (60, 60, 60)


def folder(x, y):
    if 2 <= y <= 3 and 1 <= x <= 6:
        return (220, 170, 40)
    if 4 <= y <= 13 and 1 <= x <= 14:
        return EDGE if y in (4, 13) or x in (1, 14) else (250, 200, 60)
    return WHITE


def page(x, y):
    if 1 <= y <= 14 and 3 <= x <= 12:
        if y in (1, 14) or x in (3, 12):
            return EDGE
        return (90, 110, 200) if y % 3 == 0 and 5 <= x <= 10 else WHITE
    return WHITE


def gear(x, y):
    dx, dy = x - 7.5, y - 7.5
    r2 = dx * dx + dy * dy
    tooth = (abs(dx) < 1.6 or abs(dy) < 1.6) and r2 < 56
    if r2 < 6:
        return WHITE
    if r2 < 30 or tooth:
        return (110, 120, 130)
    return WHITE


write_bmp("folder.bmp", draw(folder))
write_bmp("page.bmp", draw(page))
write_bmp("gear.bmp", draw(gear))
