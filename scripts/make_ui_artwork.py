#!/usr/bin/env python3
"""Draws the toolkit's bitmap resources (scroll bars, spin box, tabs, tree icons, busy animation) as
PNG files in ui/resources/<type>/<id>, which the ui library compiles in. Run it after changing the artwork."""

import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "resources")


class Image:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill for _ in range(w)] for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, l, t, r, b, c):
        for y in range(t, b):
            for x in range(l, r):
                self.set(x, y, c)

    def frame(self, l, t, r, b, c):
        for x in range(l, r):
            self.set(x, t, c)
            self.set(x, b - 1, c)
        for y in range(t, b):
            self.set(l, y, c)
            self.set(r - 1, y, c)

    def triangle(self, pts, c):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            for x in range(int(min(xs)), int(max(xs)) + 1):
                if inside(pts, x + 0.5, y + 0.5):
                    self.set(x, y, c)

    def png(self):
        raw = b"".join(b"\0" + b"".join(struct.pack("4B", *p) for p in row) for row in self.px)
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def inside(pts, x, y):
    sign = None
    for i in range(3):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % 3]
        d = (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1)
        if d != 0:
            if sign is None:
                sign = d > 0
            elif (d > 0) != sign:
                return False
    return True


FACE, HOT, BORDER, INK, GREY_INK = (236, 236, 236, 255), (200, 214, 235, 255), (160, 160, 160, 255), (70, 70, 70, 255), (180, 180, 180, 255)
WHITE, BLUE = (255, 255, 255, 255), (10, 36, 106, 255)


def save(kind, ident, image):
    folder = os.path.join(ROOT, kind)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, str(ident)), "wb") as f:
        f.write(image.png())


def arrow_button(w, h, direction, face, ink):
    img = Image(w, h, face)
    img.frame(0, 0, w, h, BORDER)
    cx, cy = w / 2, h / 2
    tri = {"left": [(cx - 3, cy), (cx + 2, cy - 4), (cx + 2, cy + 4)],
           "right": [(cx + 3, cy), (cx - 2, cy - 4), (cx - 2, cy + 4)],
           "up": [(cx, cy - 3), (cx - 4, cy + 2), (cx + 4, cy + 2)],
           "down": [(cx, cy + 3), (cx - 4, cy - 2), (cx + 4, cy - 2)]}[direction]
    img.triangle(tri, ink)
    return img


# Scroll bars: arrows (normal, disabled, hot), track patterns, the thumb.
for direction, (normal, disabled, hot) in {"left": (12500, 12501, 12514), "right": (12503, 12502, 12515),
                                           "up": (12508, 12506, 12516), "down": (12509, 12507, 12517)}.items():
    w, h = (16, 15) if direction in ("left", "right") else (15, 16)
    save("bitmap", normal, arrow_button(w, h, direction, FACE, INK))
    save("bitmap", disabled, arrow_button(w, h, direction, FACE, GREY_INK))
    save("bitmap", hot, arrow_button(w, h, direction, HOT, INK))
track = Image(8, 15, (245, 245, 245, 255))
track.rect(0, 0, 8, 1, (225, 225, 225, 255))
save("bitmap", 12505, track)
track = Image(15, 8, (245, 245, 245, 255))
track.rect(0, 0, 1, 8, (225, 225, 225, 255))
save("bitmap", 12511, track)
thumb = Image(12, 12, (205, 205, 205, 255))
thumb.frame(0, 0, 12, 12, (150, 150, 150, 255))
save("bitmap", 12504, thumb)

# Spin box, 78 x 30: the number field and the increment and decrement areas.
def spin(up_ink, down_ink, up_face=FACE, down_face=FACE, field=WHITE):
    img = Image(78, 30, field)
    img.frame(0, 0, 78, 30, BORDER)
    img.rect(32, 1, 55, 29, up_face)
    img.rect(55, 1, 77, 29, down_face)
    img.frame(32, 0, 55, 30, BORDER)
    img.frame(54, 0, 78, 30, BORDER)
    img.triangle([(43.5, 10), (38, 19), (49, 19)], up_ink)
    img.triangle([(66, 20), (60.5, 11), (71.5, 11)], down_ink)
    return img


save("bitmap", 13438, spin(INK, INK))
save("bitmap", 13436, spin(GREY_INK, INK))
save("bitmap", 13437, spin(INK, GREY_INK))
save("bitmap", 13439, spin(INK, INK, up_face=HOT))
save("bitmap", 13440, spin(INK, INK, down_face=HOT))
save("bitmap", 13441, spin(GREY_INK, GREY_INK, field=(240, 240, 240, 255)))
editing = Image(78, 30)
editing.frame(0, 0, 32, 30, (51, 153, 255, 255))
save("bitmap", 13442, editing)

# Tab items, 20 x 18 with a nine-grid centre (5, 0, 15, 18): normal, hover, selected.
for ident, face in ((13311, (230, 230, 230, 255)), (13310, HOT), (13309, WHITE)):
    tab = Image(20, 18, face)
    tab.frame(0, 0, 20, 18, BORDER)
    save("bitmap", ident, tab)

# The tab strip's collapse box, 15 x 14: pages shown (checked) point up, hidden point down.
for ident, face, up in ((13444, FACE, False), (13443, HOT, False), (13445, HOT, False),
                        (13447, FACE, True), (13446, HOT, True), (13448, HOT, True)):
    box = Image(15, 14, face)
    box.frame(0, 0, 15, 14, BORDER)
    box.triangle([(7.5, 4), (3.5, 9), (11.5, 9)] if up else [(7.5, 10), (3.5, 5), (11.5, 5)], INK)
    save("bitmap", ident, box)

# Tree icons, three of 16 x 15 on magenta: a closed folder, an open folder, a document.
icons = Image(48, 15, (255, 0, 255, 255))
icons.rect(1, 4, 15, 13, (232, 190, 90, 255)); icons.rect(1, 2, 7, 4, (232, 190, 90, 255))
icons.frame(1, 4, 15, 13, (160, 120, 40, 255))
icons.rect(17, 4, 31, 13, (240, 205, 110, 255)); icons.rect(17, 2, 23, 4, (240, 205, 110, 255))
icons.frame(17, 4, 31, 13, (160, 120, 40, 255)); icons.rect(19, 7, 31, 13, (250, 225, 150, 255))
icons.rect(36, 1, 45, 14, WHITE); icons.frame(36, 1, 45, 14, (110, 110, 110, 255))
for y in (4, 6, 8, 10):
    icons.rect(38, y, 43, y + 1, (150, 150, 150, 255))
save("bitmap", 12534, icons)

# The busy animation: twelve 32 x 32 frames of a turning ring of dots.
for frame in range(12):
    img = Image(32, 32)
    for dot in range(12):
        shade = 60 + 15 * ((dot - frame) % 12)
        angle = 2 * math.pi * dot / 12
        cx, cy = 16 + 11 * math.sin(angle), 16 - 11 * math.cos(angle)
        for y in range(32):
            for x in range(32):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= 6.5:
                    img.set(x, y, (shade, shade, min(255, shade + 40), 255))
    save("png", 13801 + frame, img)
