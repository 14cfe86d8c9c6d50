#!/usr/bin/python3
"""Draws the bitmap resources of the toolkit (scroll bars, spin box, tabs, tree icons, busy animation) and
of the windows built on it (the print view's bar, page frame and paper backgrounds, the preview's and the
binder's buttons and backgrounds, the pickers' placeholder and tree images) as PNG files in
ui/resources/<type>/<id>, which the ui library compiles in. Run it after changing the artwork; the captions
painted into buttons need Debian's python3-pil and the WenQuanYi Micro Hei face (fc-match)."""

import math
import os
import struct
import subprocess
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

    def blend(self, x, y, c, alpha):
        """c laid over the pixel at opacity alpha (0..1)."""
        if 0 <= x < self.w and 0 <= y < self.h and alpha > 0:
            old = self.px[y][x]
            a = alpha * c[3] / 255
            out_a = a + old[3] / 255 * (1 - a)
            if out_a <= 0:
                return
            mix = [round((c[i] * a + old[i] * old[3] / 255 * (1 - a)) / out_a) for i in range(3)]
            self.px[y][x] = (mix[0], mix[1], mix[2], round(out_a * 255))

    def vgradient(self, l, t, r, b, top, bottom):
        for y in range(t, b):
            f = (y - t) / max(1, b - t - 1)
            self.rect(l, y, r, y + 1, tuple(round(top[i] + (bottom[i] - top[i]) * f) for i in range(4)))

    def text(self, caption, size, colour, box=None):
        """The caption centred in box (l, t, r, b; the whole image when None), antialiased."""
        from PIL import Image as PilImage, ImageDraw, ImageFont
        font = ImageFont.truetype(caption_face(), size)
        l, t, r, b = box or (0, 0, self.w, self.h)
        mask = PilImage.new("L", (self.w, self.h), 0)
        draw = ImageDraw.Draw(mask)
        x0, y0, x1, y1 = draw.textbbox((0, 0), caption, font=font)
        draw.text(((l + r - (x1 - x0)) / 2 - x0, (t + b - (y1 - y0)) / 2 - y0), caption, font=font, fill=255)
        for y in range(self.h):
            for x in range(self.w):
                coverage = mask.getpixel((x, y))
                if coverage:
                    self.blend(x, y, colour, coverage / 255)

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


def caption_face():
    path = subprocess.run(["fc-match", "-f", "%{file}", "WenQuanYi Micro Hei"], capture_output=True,
                          text=True, check=True).stdout
    return path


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


# ---- The windows' artwork ----

CLEAR = (0, 0, 0, 0)
MAGENTA = (255, 0, 255, 255)


def rounded(img, l, t, r, b, c):
    """A filled rectangle with its four corner pixels left out."""
    img.rect(l, t, r, b, c)
    for x, y in ((l, t), (r - 1, t), (l, b - 1), (r - 1, b - 1)):
        img.set(x, y, CLEAR)


def caption_button(w, h, caption, top, bottom, border, ink, size=13):
    img = Image(w, h, CLEAR)
    rounded(img, 0, 0, w, h, border)
    img.vgradient(1, 1, w - 1, h - 1, top, bottom)
    img.text(caption, size, ink)
    return img


# The print view's own scroll bar, 17 wide: track (nine-grid 2, 2, 15, 32), arrows, thumb (0, 4, 17, 30).
BAR_FACE, BAR_HOT, BAR_TRACK = (228, 228, 228, 255), (190, 205, 228, 255), (246, 246, 246, 255)
track = Image(17, 34, BAR_TRACK)
track.frame(0, 0, 17, 34, (214, 214, 214, 255))
track.frame(1, 1, 16, 33, (236, 236, 236, 255))
save("bitmap", 12531, track)
for direction, (disabled, normal, pressed) in {"up": (12528, 12529, 12530), "down": (12521, 12522, 12523)}.items():
    save("bitmap", disabled, arrow_button(17, 17, direction, BAR_FACE, GREY_INK))
    save("bitmap", normal, arrow_button(17, 17, direction, BAR_FACE, INK))
    save("bitmap", pressed, arrow_button(17, 17, direction, BAR_HOT, INK))
for ident, face in ((12525, (200, 200, 200, 255)), (12526, (160, 178, 206, 255))):
    thumb = Image(17, 34, CLEAR)
    rounded(thumb, 1, 0, 16, 34, (140, 140, 140, 255))
    thumb.rect(2, 1, 15, 33, face)
    for y in (14, 16, 18):  # grip lines in the stretched middle's neighbours
        thumb.rect(5, y, 12, y + 1, (120, 120, 120, 255))
    save("bitmap", ident, thumb)

# The fit button, 32 x 32 at its own size: a page with arrows pointing out (fit off) or in (fit on).
for ident, inward in ((12532, False), (12533, True)):
    fit = Image(32, 32, CLEAR)
    rounded(fit, 0, 0, 32, 32, (60, 60, 60, 200))
    fit.rect(10, 8, 22, 24, WHITE)
    fit.frame(10, 8, 22, 24, (40, 40, 40, 255))
    for cx, cy, dy in ((16, 4, 1), (16, 28, -1)):
        tip, base = (cy + 3 * dy, cy) if inward else (cy, cy + 3 * dy)
        fit.triangle([(cx, tip), (cx - 3, base), (cx + 3, base)], WHITE)
    save("bitmap", ident, fit)

# The page frame and its shadow (nine-grid 6, 4, 51, 48): the page sits 5 in and 3 down and leaves 5 at
# the right and 8 at the bottom, where the shadow falls.
frame = Image(57, 59, CLEAR)
for step, alpha in ((3, 40), (2, 70), (1, 100)):
    frame.rect(5 + step, 3 + step + 1, 57 - 5 + step, 59 - 8 + step + 1, (0, 0, 0, alpha))
frame.rect(5, 3, 52, 51, WHITE)
frame.frame(4, 2, 53, 52, (40, 40, 40, 255))
save("bitmap", 12527, frame)

# Paper backgrounds, tiled at their own size: dots (1), a grid (2), diagonal lines (3).
dots = Image(12, 12, WHITE)
dots.rect(5, 5, 7, 7, (222, 222, 222, 255))
save("png", 12519, dots)
grid = Image(16, 16, WHITE)
grid.rect(0, 0, 16, 1, (228, 234, 242, 255))
grid.rect(0, 0, 1, 16, (228, 234, 242, 255))
save("png", 12520, grid)
lines = Image(12, 12, WHITE)
for i in range(12):
    lines.set(i, 11 - i, (230, 230, 230, 255))
save("png", 12518, lines)

# The preview's buttons, captions painted in: blue action buttons, grey plain ones; pressed is darker.
BLUE_TOP, BLUE_BOTTOM, BLUE_BORDER = (74, 144, 226, 255), (46, 110, 196, 255), (34, 86, 160, 255)
BLUE_DOWN_TOP, BLUE_DOWN_BOTTOM = (40, 98, 176, 255), (30, 80, 150, 255)
GREY_TOP, GREY_BOTTOM, GREY_BORDER = (252, 252, 252, 255), (226, 226, 226, 255), (166, 166, 166, 255)
GREY_DOWN_TOP, GREY_DOWN_BOTTOM = (212, 212, 212, 255), (196, 196, 196, 255)
OFF_TOP, OFF_BOTTOM, OFF_BORDER, OFF_INK = (238, 238, 238, 255), (230, 230, 230, 255), (200, 200, 200, 255), (160, 160, 160, 255)
for normal, pressed, w, caption in ((13449, 13450, 100, "设置数据源"), (13494, 13495, 110, "批量编辑数据"),
                                    (13387, 13388, 50, "打印")):
    save("bitmap", normal, caption_button(w, 27, caption, BLUE_TOP, BLUE_BOTTOM, BLUE_BORDER, WHITE))
    save("bitmap", pressed, caption_button(w, 27, caption, BLUE_DOWN_TOP, BLUE_DOWN_BOTTOM, BLUE_BORDER, WHITE))
save("bitmap", 13386, caption_button(50, 27, "打印", OFF_TOP, OFF_BOTTOM, OFF_BORDER, OFF_INK))
for normal, pressed, w, caption in ((13377, 13378, 50, "取消"), (13392, 13393, 57, "更改...")):
    save("bitmap", normal, caption_button(w, 27, caption, GREY_TOP, GREY_BOTTOM, GREY_BORDER, INK))
    save("bitmap", pressed, caption_button(w, 27, caption, GREY_DOWN_TOP, GREY_DOWN_BOTTOM, GREY_BORDER, INK))

# The preview's option boxes, 21 x 21: off and ticked.
for ident, ticked in ((13435, False), (13434, True)):
    box = Image(21, 21, CLEAR)
    rounded(box, 2, 2, 19, 19, (122, 122, 122, 255))
    box.rect(3, 3, 18, 18, WHITE)
    if ticked:
        for x, y in ((6, 10), (7, 11), (8, 12), (9, 13), (10, 12), (11, 11), (12, 10), (13, 9), (14, 8), (15, 7)):
            box.rect(x, y - 1, x + 1, y + 1, BLUE_BORDER)
    save("bitmap", ident, box)

# The binder's toolbar (nine-grid 14, 3, 28, 35): a light band with a line at its foot.
bar = Image(42, 38, CLEAR)
bar.vgradient(0, 0, 42, 37, (250, 250, 250, 255), (232, 234, 238, 255))
bar.rect(0, 37, 42, 38, (196, 200, 206, 255))
save("bitmap", 13276, bar)

# The bind button, 32 x 32: two chain links; normal, hover, pressed, disabled.
def chain(face, ink, ring):
    img = Image(32, 32, CLEAR)
    if face is not None:
        rounded(img, 0, 0, 32, 32, ring)
        img.rect(1, 1, 31, 31, face)
    for ox, oy in ((7, 13), (15, 9)):
        for y in range(10):
            for x in range(12):
                dx, dy = (x + 0.5 - 6) / 6, (y + 0.5 - 5) / 5
                d = dx * dx + dy * dy
                if 0.45 <= d <= 1.0:
                    img.set(ox + x, oy + y, ink)
    return img


save("bitmap", 13477, chain(None, (46, 110, 196, 255), None))
save("bitmap", 13476, chain((226, 236, 250, 255), (46, 110, 196, 255), (166, 190, 226, 255)))
save("bitmap", 13478, chain((196, 214, 240, 255), (30, 80, 150, 255), (120, 150, 200, 255)))
save("bitmap", 13475, chain(None, (180, 180, 180, 255), None))

# The binder's class panel (nine-grid 20, 20, 24, 24) and the tab behind its tree (2, 28, 33, 31).
panel = Image(44, 44, (242, 242, 242, 255))
panel.frame(0, 0, 44, 44, (200, 200, 200, 255))
save("bitmap", 13233, panel)
tab = Image(35, 33, WHITE)
tab.vgradient(0, 0, 35, 28, (246, 246, 246, 255), (234, 234, 234, 255))
tab.rect(0, 27, 35, 28, BORDER)
tab.frame(0, 0, 35, 33, BORDER)
save("bitmap", 13304, tab)

# The label picker's placeholder thumbnail, 148 x 148: a label outline on light grey.
holder = Image(148, 148, (245, 245, 245, 255))
holder.frame(0, 0, 148, 148, (210, 210, 210, 255))
holder.rect(34, 44, 114, 104, WHITE)
holder.frame(34, 44, 114, 104, (190, 190, 190, 255))
for y in (60, 72, 84):
    holder.rect(46, y, 102, y + 4, (220, 220, 220, 255))
save("bitmap", 13556, holder)

# The pickers' tree images, 16 x 16 each on magenta: a class (folder), a department (two figures), a
# document, a service (printer).
pick = Image(64, 16, MAGENTA)
pick.rect(1, 5, 15, 14, (232, 190, 90, 255)); pick.rect(1, 3, 7, 5, (232, 190, 90, 255))
pick.frame(1, 5, 15, 14, (160, 120, 40, 255))
for cx in (21, 27):
    pick.rect(cx - 2, 3, cx + 2, 7, (70, 110, 170, 255))
    pick.rect(cx - 3, 8, cx + 3, 14, (70, 110, 170, 255))
pick.rect(36, 1, 45, 15, WHITE); pick.frame(36, 1, 45, 15, (110, 110, 110, 255))
for y in (4, 7, 10):
    pick.rect(38, y, 43, y + 1, (150, 150, 150, 255))
pick.rect(51, 2, 61, 6, WHITE); pick.frame(51, 2, 61, 6, (90, 90, 90, 255))
pick.rect(49, 6, 63, 12, (120, 120, 120, 255)); pick.rect(51, 10, 61, 15, WHITE)
pick.frame(51, 10, 61, 15, (90, 90, 90, 255)); pick.set(60, 8, (90, 220, 90, 255))
save("bitmap", 14124, pick)
