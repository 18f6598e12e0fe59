#!/usr/bin/env python3
"""Draws Tolvane's title art (res/logo.png) and icon (res/tolvane.ico).

Only the standard library is used. Every shape is a signed distance
function (negative inside, positive outside, in pixels); a shape's
anti-aliased coverage is clamp(0.5 - d), and the same distances give the
outline, the bevel lighting and the drop shadow. The output is the same,
byte for byte, on every run.

    python3 res/art/make_art.py            # writes res/logo.png, res/tolvane.ico
    python3 res/art/make_art.py --preview DIR   # also writes preview PNGs to DIR
"""

import math
import os
import struct
import sys
import zlib

RES_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

LOGO_W, LOGO_H = 600, 385
ICON_SIZES = (256, 128, 64, 48, 32, 24, 16)

# Palette (sRGB, 0..255).
GOLD_STOPS = (
    (0.00, (255, 247, 214)),
    (0.30, (252, 219, 112)),
    (0.50, (232, 170, 52)),
    (0.56, (196, 122, 28)),
    (0.80, (226, 158, 46)),
    (1.00, (250, 208, 110)),
)
OUTLINE = (46, 26, 10)
SHADOW = (28, 16, 6)
NAVY = (30, 45, 68)
GEM_FACETS = {
    "table": (168, 238, 240),
    "crown_left": (96, 206, 220),
    "crown_right": (22, 104, 132),
    "pavilion_left": (38, 150, 176),
    "pavilion_mid": (80, 192, 210),
    "pavilion_right": (12, 72, 100),
}
TEAL_TOP = (44, 128, 148)
TEAL_BOTTOM = (12, 48, 66)
TEAL_EDGE = (6, 26, 36)


# ---------------------------------------------------------------------------
# Shapes: signed distance functions with a bounding box
# ---------------------------------------------------------------------------

class Box:
    """Axis-aligned rectangle, optionally with rounded corners."""

    def __init__(self, x0, y0, x1, y1, radius=0.0):
        self.x0, self.y0, self.x1, self.y1, self.r = x0, y0, x1, y1, radius
        self.bbox = (x0, y0, x1, y1)

    def dist(self, x, y):
        r = self.r
        dx = max(self.x0 + r - x, x - self.x1 + r)
        dy = max(self.y0 + r - y, y - self.y1 + r)
        if dx > 0.0 or dy > 0.0:
            return math.hypot(max(dx, 0.0), max(dy, 0.0)) - r
        return max(dx, dy) - r


class Circle:
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.bbox = (cx - r, cy - r, cx + r, cy + r)

    def dist(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Ellipse:
    """Ellipse; the distance is the first-order estimate f / |grad f|."""

    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.bbox = (cx - rx, cy - ry, cx + rx, cy + ry)

    def dist(self, x, y):
        nx = (x - self.cx) / self.rx
        ny = (y - self.cy) / self.ry
        k = math.hypot(nx, ny)
        g = math.hypot(nx / self.rx, ny / self.ry)
        if g == 0.0:
            return -min(self.rx, self.ry)
        return (k - 1.0) * k / g


class DShape:
    """A rectangle from x0 to cx closed on the right by a half ellipse
    reaching rx further (the bowl of a D, P or R)."""

    def __init__(self, x0, y0, cx, y1, rx):
        self.x0, self.y0, self.cx, self.y1 = x0, y0, cx, y1
        self.cap = Ellipse(cx, (y0 + y1) / 2.0, rx, (y1 - y0) / 2.0)
        self.bbox = (x0, y0, cx + rx, y1)

    def dist(self, x, y):
        if x >= self.cx:
            return self.cap.dist(x, y)
        dx = self.x0 - x
        dy = max(self.y0 - y, y - self.y1)
        if dx > 0.0 or dy > 0.0:
            return math.hypot(max(dx, 0.0), max(dy, 0.0))
        # inside: the nearest edge, with the far end of the cap as a bound
        return max(dx, dy, x - self.cx - self.cap.rx)


class Polygon:
    """Any simple polygon, exact distance."""

    def __init__(self, points):
        self.pts = [(float(px), float(py)) for px, py in points]
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        self.bbox = (min(xs), min(ys), max(xs), max(ys))
        self.edges = []
        n = len(self.pts)
        for i in range(n):
            ax, ay = self.pts[i]
            bx, by = self.pts[i - 1]
            ex, ey = bx - ax, by - ay
            self.edges.append((ax, ay, by, ex, ey, 1.0 / (ex * ex + ey * ey)))

    def dist(self, x, y):
        best = 1e18
        inside = False
        for ax, ay, by, ex, ey, inv in self.edges:
            wx, wy = x - ax, y - ay
            t = (wx * ex + wy * ey) * inv
            t = 0.0 if t < 0.0 else (1.0 if t > 1.0 else t)
            qx, qy = wx - ex * t, wy - ey * t
            dd = qx * qx + qy * qy
            if dd < best:
                best = dd
            c1 = y >= ay
            c2 = y < by
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                inside = not inside
        d = math.sqrt(best)
        return -d if inside else d


class Capsule:
    """A line segment drawn with round ends and the given width."""

    def __init__(self, x0, y0, x1, y1, width):
        self.ax, self.ay = x0, y0
        self.ex, self.ey = x1 - x0, y1 - y0
        self.inv = 1.0 / max(self.ex * self.ex + self.ey * self.ey, 1e-9)
        self.r = width / 2.0
        r = self.r
        self.bbox = (min(x0, x1) - r, min(y0, y1) - r,
                     max(x0, x1) + r, max(y0, y1) + r)

    def dist(self, x, y):
        wx, wy = x - self.ax, y - self.ay
        t = (wx * self.ex + wy * self.ey) * self.inv
        t = 0.0 if t < 0.0 else (1.0 if t > 1.0 else t)
        return math.hypot(wx - self.ex * t, wy - self.ey * t) - self.r


class Difference:
    """The first shape with the second cut away."""

    def __init__(self, keep, cut):
        self.keep, self.cut = keep, cut
        self.bbox = keep.bbox

    def dist(self, x, y):
        return max(self.keep.dist(x, y), -self.cut.dist(x, y))


class Intersection:
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.bbox = (max(a.bbox[0], b.bbox[0]), max(a.bbox[1], b.bbox[1]),
                     min(a.bbox[2], b.bbox[2]), min(a.bbox[3], b.bbox[3]))

    def dist(self, x, y):
        return max(self.a.dist(x, y), self.b.dist(x, y))


class Ring:
    """The band of the given width centred on another shape's edge."""

    def __init__(self, shape, width):
        self.shape, self.r = shape, width / 2.0
        x0, y0, x1, y1 = shape.bbox
        self.bbox = (x0 - self.r, y0 - self.r, x1 + self.r, y1 + self.r)

    def dist(self, x, y):
        return abs(self.shape.dist(x, y)) - self.r


class Grown:
    """Another shape grown (positive amount) or shrunk (negative)."""

    def __init__(self, shape, amount):
        self.shape, self.amount = shape, amount
        x0, y0, x1, y1 = shape.bbox
        self.bbox = (x0 - amount, y0 - amount, x1 + amount, y1 + amount)

    def dist(self, x, y):
        return self.shape.dist(x, y) - self.amount


class Pen:
    """Maps design units (a glyph's own coordinates) to pixels: p * scale + origin."""

    def __init__(self, ox, oy, scale):
        self.ox, self.oy, self.s = ox, oy, scale

    def x(self, v):
        return self.ox + v * self.s

    def y(self, v):
        return self.oy + v * self.s

    def box(self, x0, y0, x1, y1, radius=0.0):
        return Box(self.x(x0), self.y(y0), self.x(x1), self.y(y1), radius * self.s)

    def poly(self, *points):
        return Polygon([(self.x(px), self.y(py)) for px, py in points])

    def ellipse(self, cx, cy, rx, ry):
        return Ellipse(self.x(cx), self.y(cy), rx * self.s, ry * self.s)

    def circle(self, cx, cy, r):
        return Circle(self.x(cx), self.y(cy), r * self.s)

    def dshape(self, x0, y0, cx, y1, rx):
        return DShape(self.x(x0), self.y(y0), self.x(cx), self.y(y1), rx * self.s)

    def line(self, x0, y0, x1, y1, width):
        return Capsule(self.x(x0), self.y(y0), self.x(x1), self.y(y1), width * self.s)


# ---------------------------------------------------------------------------
# Fields and layers
# ---------------------------------------------------------------------------

def distance_field(shapes, w, h, reach):
    """Union of the shapes sampled at pixel centres; 'reach' wherever every
    shape is at least that far away (nothing further out is ever needed)."""
    field = [float(reach)] * (w * h)
    for shape in shapes:
        x0, y0, x1, y1 = shape.bbox
        px0 = max(0, int(math.floor(x0 - reach)))
        py0 = max(0, int(math.floor(y0 - reach)))
        px1 = min(w, int(math.ceil(x1 + reach)) + 1)
        py1 = min(h, int(math.ceil(y1 + reach)) + 1)
        dist = shape.dist
        for py in range(py0, py1):
            y = py + 0.5
            row = py * w
            for px in range(px0, px1):
                d = dist(px + 0.5, y)
                i = row + px
                if d < field[i]:
                    field[i] = d
    return field


def coverage(field, grow=0.0):
    """Anti-aliased coverage of a field, optionally grown by 'grow' pixels."""
    out = []
    append = out.append
    for d in field:
        c = 0.5 - d + grow
        append(0.0 if c <= 0.0 else (1.0 if c >= 1.0 else c))
    return out


def box_blur(values, w, h, radius, passes=3):
    """Separable box blur repeated 'passes' times (close to a Gaussian)."""
    if radius <= 0:
        return list(values)
    cur = list(values)
    size = 2 * radius + 1
    for _ in range(passes):
        tmp = [0.0] * (w * h)
        for y in range(h):
            row = y * w
            acc = 0.0
            for k in range(-radius, radius + 1):
                if 0 <= k < w:
                    acc += cur[row + k]
            for x in range(w):
                tmp[row + x] = acc / size
                xo, xi = x - radius, x + radius + 1
                if 0 <= xo:
                    acc -= cur[row + xo]
                if xi < w:
                    acc += cur[row + xi]
        out = [0.0] * (w * h)
        for x in range(w):
            acc = 0.0
            for k in range(-radius, radius + 1):
                if 0 <= k < h:
                    acc += tmp[k * w + x]
            for y in range(h):
                out[y * w + x] = acc / size
                yo, yi = y - radius, y + radius + 1
                if 0 <= yo:
                    acc -= tmp[yo * w + x]
                if yi < h:
                    acc += tmp[yi * w + x]
        cur = out
    return cur


class Layer:
    """Premultiplied RGBA in floats (0..1), one list per channel."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        n = w * h
        self.r, self.g, self.b, self.a = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n

    def paint(self, cover, colour, opacity=1.0, dx=0, dy=0):
        """Composites 'colour' (an (r, g, b) in 0..255, or a function of the
        pixel index giving one in 0..1) over the layer where 'cover' > 0,
        with the coverage moved by (dx, dy) pixels."""
        w, h = self.w, self.h
        R, G, B, A = self.r, self.g, self.b, self.a
        const = None if callable(colour) else tuple(c / 255.0 for c in colour)
        for y in range(max(0, dy), min(h, h + dy)):
            srow = (y - dy) * w - dx
            row = y * w
            for x in range(max(0, dx), min(w, w + dx)):
                c = cover[srow + x]
                if c <= 0.0:
                    continue
                c *= opacity
                i = row + x
                cr, cg, cb = const if const else colour(i)
                keep = 1.0 - c
                R[i] = cr * c + R[i] * keep
                G[i] = cg * c + G[i] * keep
                B[i] = cb * c + B[i] * keep
                A[i] = c + A[i] * keep

    def to_rgba_bytes(self):
        """Straight (not premultiplied) 8-bit RGBA rows."""
        out = bytearray(self.w * self.h * 4)
        for i in range(self.w * self.h):
            a = self.a[i]
            ai = int(a * 255.0 + 0.5)
            if ai <= 0:
                continue
            j = 4 * i
            for k, ch in enumerate((self.r, self.g, self.b)):
                v = int(ch[i] / a * 255.0 + 0.5)
                out[j + k] = 0 if v < 0 else (255 if v > 255 else v)
            out[j + 3] = 255 if ai > 255 else ai
        return bytes(out)


def gradient(stops, t):
    """Colour (0..1 floats) at t along piecewise-linear stops of 0..255 colours."""
    if t <= stops[0][0]:
        return tuple(c / 255.0 for c in stops[0][1])
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            f = (t - t0) / (t1 - t0)
            return tuple((a + (b - a) * f) / 255.0 for a, b in zip(c0, c1))
    return tuple(c / 255.0 for c in stops[-1][1])


def mix(a, b, f):
    return tuple(x + (y - x) * f for x, y in zip(a, b))


# ---------------------------------------------------------------------------
# Styles
# ---------------------------------------------------------------------------

LIGHT = (-0.45, -0.75, 0.6)  # from the upper left, towards the viewer


def bevel_shade(field, w, i, depth, slope):
    """Lighting factor (1.0 = flat) of a rounded bevel 'depth' pixels wide."""
    d = field[i]
    t = -d / depth
    if t >= 1.0 or t <= 0.0 and d > 0.5:
        return 1.0, 0.0
    t = max(t, 0.0)
    gx = (field[i + 1] - field[i - 1]) * 0.5
    gy = (field[i + w] - field[i - w]) * 0.5
    k = 2.0 * (1.0 - t) * slope
    nx, ny, nz = gx * k, gy * k, 1.0
    inv = 1.0 / math.sqrt(nx * nx + ny * ny + nz * nz)
    lx, ly, lz = LIGHT
    ll = 1.0 / math.sqrt(lx * lx + ly * ly + lz * lz)
    ndotl = (nx * lx + ny * ly + nz * lz) * inv * ll
    flat = lz * ll
    shade = ndotl / flat
    # a specular glint on the edges that face the light
    hz = ndotl * 2.0 * nz * inv - lz * ll
    glint = max(0.0, hz) ** 12 if shade > 1.0 else 0.0
    return shade, glint


def paint_gilded(layer, field, bands, outline, bevel, slope=1.0,
                 shadow=(3, 5, 4, 0.5), stops=GOLD_STOPS):
    """Gold with a rounded bevel, a dark outline and a soft drop shadow.
    'bands' lists (top, bottom) row ranges, each getting the whole gold
    gradient; a row uses the first band that reaches down to it."""
    w, h = layer.w, layer.h
    edge = coverage(field, outline)
    if shadow:
        sx, sy, radius, opacity = shadow
        soft = box_blur(edge, w, h, radius)
        layer.paint(soft, SHADOW, opacity, sx, sy)
    layer.paint(edge, OUTLINE)
    def colour(i):
        y = i // w + 0.5
        for top, bottom in bands:
            if y < bottom:
                break
        base = gradient(stops, (y - top) / float(bottom - top))
        shade, glint = bevel_shade(field, w, i, bevel, slope)
        if shade >= 1.0:
            c = mix(base, (1.0, 1.0, 0.94), min(1.0, (shade - 1.0) * 0.55 + glint))
        else:
            c = mix((0.36, 0.2, 0.05), base, max(0.0, shade))
        return c

    layer.paint(coverage(field), colour)


# ---------------------------------------------------------------------------
# Title lettering: a bold bracketed serif, drawn in units of a 128-high cap
# ---------------------------------------------------------------------------

CAP = 128.0
STEM = 27.0
THIN = 13.0
SLAB = 8.0       # serif thickness
REACH = 13.0     # serif extent beyond the stem
BRACKET = 6.5    # radius of the curved bracket joining serif and stem; kept
                 # near the outline width so the outline follows it smoothly


def serif(pen, x0, x1, top, left=True, right=True):
    """Slab serif on a vertical stem spanning x0..x1, with curved brackets."""
    shapes = []
    sx0 = x0 - REACH if left else x0
    sx1 = x1 + REACH if right else x1
    if top:
        shapes.append(pen.box(sx0, 0, sx1, SLAB))
        ya, yc = SLAB, SLAB + BRACKET
    else:
        shapes.append(pen.box(sx0, CAP - SLAB, sx1, CAP))
        ya, yc = CAP - SLAB - BRACKET, CAP - SLAB - BRACKET
    for side, on in ((-1, left), (1, right)):
        if not on:
            continue
        edge = x0 if side < 0 else x1
        bx0, bx1 = sorted((edge, edge + side * BRACKET))
        by0 = ya if top else ya
        by1 = ya + BRACKET
        corner_y = yc if top else ya
        shapes.append(Difference(pen.box(bx0, by0, bx1, by1),
                                 pen.circle(edge + side * BRACKET, corner_y, BRACKET)))
    return shapes


def stem(pen, x0, top=(True, True), bottom=(True, True), y0=0.0, y1=CAP):
    x1 = x0 + STEM
    shapes = [pen.box(x0, y0, x1, y1)]
    if top:
        shapes += serif(pen, x0, x1, True, *top)
    if bottom:
        shapes += serif(pen, x0, x1, False, *bottom)
    return shapes


def glyph_O(pen):
    outer = pen.ellipse(52, CAP / 2, 52, CAP / 2 + 3)
    inner = pen.ellipse(52, CAP / 2, 52 - STEM - 1, CAP / 2 + 3 - THIN)
    return [Difference(outer, inner)], 104


def glyph_R(pen):
    s = stem(pen, REACH, top=(True, False), bottom=(True, True))
    x1 = REACH + STEM
    cx = 60.0
    outer = pen.dshape(x1 - 4, 0, cx, 74, 35)
    inner = pen.dshape(x1 - 6, THIN, cx, 74 - THIN, 35 - 24)
    bowl = Difference(outer, inner)
    leg = pen.poly((54, 64), (80, 64), (104, CAP), (76, CAP))
    foot = pen.box(68, CAP - SLAB, 116, CAP)
    return s + [bowl, leg, foot], 116


def glyph_L(pen):
    x0 = REACH
    s = stem(pen, x0, top=(True, True), bottom=(True, False))
    bar = pen.box(x0, CAP - THIN - 1, 92, CAP)
    beak = pen.poly((70, CAP - THIN), (92, CAP - THIN), (93, CAP - 44), (88, CAP - 44))
    return s + [bar, beak], 93


def glyph_A(pen):
    o = 14.0
    left = pen.poly((o + 49, -4), (o + 60, -4), (o + 17, CAP), (o + 3, CAP))
    right = pen.poly((o + 49, -4), (o + 60, -4), (o + 106, CAP), (o + 77, CAP))
    bar = pen.box(o + 24, 82, o + 86, 82 + THIN)
    feet = [pen.box(o + 3 - 12, CAP - SLAB, o + 17 + 11, CAP),
            pen.box(o + 77 - 11, CAP - SLAB, o + 106 + 12, CAP)]
    return [left, right, bar] + feet, o + 118


def glyph_T(pen):
    bar = pen.box(0, 0, 100, 15)
    ticks = [pen.poly((0, 0), (14, 0), (14, 15), (5, 38), (0, 38)),
             pen.poly((100, 0), (86, 0), (86, 15), (95, 38), (100, 38))]
    s = stem(pen, 50 - STEM / 2, top=None, bottom=(True, True))
    return [bar] + ticks + s, 100


def glyph_H(pen):
    a = stem(pen, REACH)
    b = stem(pen, REACH + STEM + 42)
    bar = pen.box(REACH + STEM - 1, 57, REACH + STEM + 43, 57 + THIN)
    return a + b + [bar], REACH * 2 + STEM * 2 + 42


TITLE_GLYPHS = {"O": glyph_O, "R": glyph_R, "L": glyph_L, "A": glyph_A,
                "T": glyph_T, "H": glyph_H}
TITLE_KERNING = {("A", "T"): -24, ("L", "A"): -2, ("R", "L"): -10, ("O", "R"): 0}
TITLE_TRACKING = 7.0


def title_width(text):
    total = 0.0
    for i, ch in enumerate(text):
        _, advance = TITLE_GLYPHS[ch](Pen(0, 0, 1))
        total += advance
        if i + 1 < len(text):
            total += TITLE_TRACKING + TITLE_KERNING.get((ch, text[i + 1]), 0)
    return total


def set_title(text, x, y, scale):
    shapes = []
    for i, ch in enumerate(text):
        glyph, advance = TITLE_GLYPHS[ch](Pen(x, y, scale))
        shapes += glyph
        x += advance * scale
        if i + 1 < len(text):
            x += (TITLE_TRACKING + TITLE_KERNING.get((ch, text[i + 1]), 0)) * scale
    return shapes


# ---------------------------------------------------------------------------
# Subtitle lettering: monoline capitals, drawn in units of a 100-high cap
# ---------------------------------------------------------------------------

def arc_ring(pen, cx, cy, rx, ry, width):
    return Ring(pen.ellipse(cx, cy, rx, ry), width * pen.s)


def mono_glyph(ch, pen, wd):
    L = pen.line
    if ch == "M":
        return [L(0, 100, 0, 0, wd), L(0, 0, 38, 82, wd), L(38, 82, 76, 0, wd),
                L(76, 0, 76, 100, wd)], 76
    if ch == "O":
        return [arc_ring(pen, 50, 50, 50, 50, wd)], 100
    if ch == "D":
        arc = Intersection(arc_ring(pen, 34, 50, 50, 50, wd),
                           pen.box(34, -20, 120, 120))
        return [L(0, 0, 0, 100, wd), L(0, 0, 34, 0, wd), L(0, 100, 34, 100, wd), arc], 84
    if ch == "A":
        return [L(0, 100, 40, 0, wd), L(40, 0, 80, 100, wd), L(16, 64, 64, 64, wd)], 80
    if ch == "N":
        return [L(0, 100, 0, 0, wd), L(0, 0, 68, 100, wd), L(68, 100, 68, 0, wd)], 68
    if ch == "G":
        ring = Difference(arc_ring(pen, 50, 50, 50, 50, wd),
                          pen.poly((50, 50), (120, -30), (120, 50)))
        return [ring, L(56, 54, 100, 54, wd)], 100
    if ch == "E":
        return [L(0, 0, 0, 100, wd), L(0, 0, 60, 0, wd), L(0, 50, 50, 50, wd),
                L(0, 100, 62, 100, wd)], 62
    if ch == "R":
        bowl = Intersection(arc_ring(pen, 36, 27, 27, 27, wd), pen.box(36, -20, 90, 80))
        return [L(0, 0, 0, 100, wd), L(0, 0, 36, 0, wd), L(0, 54, 36, 54, wd), bowl,
                L(34, 54, 68, 100, wd)], 68
    raise ValueError(ch)


def set_mono(text, x, y, cap, weight, tracking):
    """Monoline text; returns the shapes and the width set, in pixels."""
    s = cap / 100.0
    shapes = []
    x_start = x
    for ch in text:
        if ch == " ":
            x += 40 * s
            continue
        glyph, advance = mono_glyph(ch, Pen(x, y, s), weight)
        shapes += glyph
        x += (advance + tracking) * s
    return shapes, x - x_start - tracking * s


def mono_width(text, cap, weight, tracking):
    return set_mono(text, 0, 0, cap, weight, tracking)[1]


# ---------------------------------------------------------------------------
# Ornaments
# ---------------------------------------------------------------------------

def gem_facets(cx, cy, s):
    """A brilliant-cut gem seen from the side: (name, polygon) per facet."""
    def P(*pts):
        return Polygon([(cx + px * s, cy + py * s) for px, py in pts])
    return [
        ("table", P((-15, -24), (15, -24), (8, -8), (-8, -8))),
        ("crown_left", P((-15, -24), (-8, -8), (-32, -8))),
        ("crown_right", P((15, -24), (32, -8), (8, -8))),
        ("pavilion_left", P((-32, -8), (-8, -8), (0, 34))),
        ("pavilion_mid", P((-8, -8), (8, -8), (0, 34))),
        ("pavilion_right", P((8, -8), (32, -8), (0, 34))),
    ]


def gem_outline(cx, cy, s):
    return Polygon([(cx + px * s, cy + py * s) for px, py in
                    ((-15, -24), (15, -24), (32, -8), (0, 34), (-32, -8))])


def paint_gem(layer, cx, cy, s):
    """Facets blended by their coverage so shared edges leave no seam, with
    a thin light line along each facet edge and a glint on the table."""
    w, h = layer.w, layer.h
    reach = 3.0
    facets = gem_facets(cx, cy, s)
    fields = [(GEM_FACETS[name], distance_field([poly], w, h, reach))
              for name, poly in facets]
    whole = distance_field([gem_outline(cx, cy, s)], w, h, reach)
    cover = coverage(whole)
    line_w = max(0.6, 0.9 * s)

    def colour(i):
        tr = tg = tb = tw = 0.0
        edge = 1e9
        for col, f in fields:
            d = f[i]
            c = 0.5 - d
            c = 0.0 if c <= 0.0 else (1.0 if c >= 1.0 else c)
            if c > 0.0:
                tr += col[0] * c
                tg += col[1] * c
                tb += col[2] * c
                tw += c
            if abs(d) < edge:
                edge = abs(d)
        if tw <= 0.0:
            return (0.0, 0.0, 0.0)
        base = (tr / tw / 255.0, tg / tw / 255.0, tb / tw / 255.0)
        inner = -whole[i]
        if inner > line_w * 1.5:
            glow = max(0.0, 1.0 - edge / line_w) * 0.45
            base = mix(base, (0.9, 1.0, 1.0), glow)
        return base

    layer.paint(cover, colour)
    # glint: a small four-pointed star on the table
    gx, gy = cx - 6 * s, cy - 17 * s
    star = [Polygon([(gx, gy - 7 * s), (gx + 1.3 * s, gy - 1.3 * s), (gx + 7 * s, gy),
                     (gx + 1.3 * s, gy + 1.3 * s), (gx, gy + 7 * s), (gx - 1.3 * s, gy + 1.3 * s),
                     (gx - 7 * s, gy), (gx - 1.3 * s, gy - 1.3 * s)])]
    layer.paint(coverage(distance_field(star, w, h, 2.0)), (255, 255, 255), 0.9)


def crest_shapes(cx, cy, s, span):
    """The gold setting around the gem and the tapering bars that flank it."""
    shapes = [Grown(gem_outline(cx, cy, s), 6.0 * s)]
    for side in (-1, 1):
        x_in = cx + side * 34 * s
        x_out = cx + side * span
        shapes.append(Polygon([(x_in, cy - 15 * s), (x_out, cy - 9.2 * s),
                               (x_out, cy - 6.8 * s), (x_in, cy - 1 * s)]))
        shapes.append(Polygon([(x_out + side * 3 * s, cy - 8 * s),
                               (x_out + side * 14 * s, cy - 14 * s),
                               (x_out + side * 25 * s, cy - 8 * s),
                               (x_out + side * 14 * s, cy - 2 * s)]))
    return shapes


def diamond(cx, cy, rx, ry):
    return Polygon([(cx - rx, cy), (cx, cy - ry), (cx + rx, cy), (cx, cy + ry)])


# ---------------------------------------------------------------------------
# The logo
# ---------------------------------------------------------------------------

def draw_logo():
    w, h = LOGO_W, LOGO_H
    layer = Layer(w, h)
    outline = 6.0

    # title, scaled to fit the width
    text = "ORLATH"
    scale = min(1.0, (w - 56.0) / title_width(text))
    tw = title_width(text) * scale
    cap = CAP * scale
    title_top = 146.0
    tx = (w - tw) / 2.0
    title = set_title(text, tx, title_top, scale)

    # crest above it
    crest_cx, crest_cy, crest_s = w / 2.0, 88.0, 1.4
    crest = crest_shapes(crest_cx, crest_cy, crest_s, 150.0)

    field = distance_field(title + crest, w, h, 14.0)
    crest_band = (crest_cy - 34 * crest_s, crest_cy + 40 * crest_s)
    title_band = (title_top - 6, title_top + cap + 4)
    paint_gilded(layer, field, [crest_band, title_band], outline,
                 bevel=6.0, slope=0.9, shadow=(3, 5, 4, 0.45))
    paint_gem(layer, crest_cx, crest_cy, crest_s)

    # subtitle with flanking rules
    sub = "MOD MANAGER"
    sub_cap, weight, tracking = 30.0, 15.0, 36.0
    sw = mono_width(sub, sub_cap, weight, tracking)
    sub_top = title_top + cap + 32.0
    sx = (w - sw) / 2.0
    sub_shapes, _ = set_mono(sub, sx, sub_top, sub_cap, weight, tracking)
    mid = sub_top + sub_cap / 2.0
    for side in (-1, 1):
        near = sx - 18 if side < 0 else sx + sw + 18
        far = near + side * 70
        sub_shapes.append(diamond(near + side * 2, mid, 6.0, 6.0))
        sub_shapes.append(Polygon([(near + side * 10, mid - 2.4), (far, mid - 1.0),
                                   (far, mid + 1.0), (near + side * 10, mid + 2.4)]))
    sub_field = distance_field(sub_shapes, w, h, 6.0)
    soft = box_blur(coverage(sub_field, 1.0), w, h, 2)
    layer.paint(soft, (255, 255, 255), 0.55, 0, 0)
    layer.paint(coverage(sub_field), NAVY)
    return layer


# ---------------------------------------------------------------------------
# The icon: a gold serif T on a rounded teal tile, drawn anew for each size
# ---------------------------------------------------------------------------

def icon_geometry(n):
    """Per-size geometry in pixels. The small sizes are laid out by hand on
    whole pixels so the T stays crisp; the large ones scale a 256 design."""
    hand = {
        16: dict(tile=(0, 0, 16, 16, 3), bar=(3, 3, 13, 6), stem=(6, 3, 10, 13),
                 foot=(5, 12, 11, 13), ticks=None, outline=0.0, bevel=0.0, gem=False),
        24: dict(tile=(1, 1, 23, 23, 4), bar=(5, 5, 19, 9), stem=(10, 5, 14, 19),
                 foot=(8, 18, 16, 19), ticks=(5, 9, 6, 11), outline=0.0, bevel=0.0,
                 gem=False),
        32: dict(tile=(1, 1, 31, 31, 5), bar=(7, 7, 25, 12), stem=(13, 7, 19, 25),
                 foot=(10, 23, 22, 25), ticks=(7, 12, 9, 15), outline=1.0, bevel=1.5,
                 gem=False),
    }
    if n in hand:
        return hand[n]
    s = n / 256.0
    return dict(tile=(8 * s, 8 * s, 248 * s, 248 * s, 48 * s),
                bar=(58 * s, 54 * s, 198 * s, 92 * s),
                stem=(107 * s, 54 * s, 149 * s, 200 * s),
                foot=(80 * s, 190 * s, 176 * s, 204 * s),
                ticks=(58 * s, 92 * s, 74 * s, 128 * s),
                outline=max(1.0, 7.0 * s), bevel=max(1.5, 9.0 * s), gem=n >= 128, s=s)


def draw_icon(n):
    g = icon_geometry(n)
    layer = Layer(n, n)
    x0, y0, x1, y1, radius = g["tile"]
    tile = distance_field([Box(x0, y0, x1, y1, radius)], n, n, 4.0)
    rim = max(1.0, n / 64.0)

    def tile_colour(i):
        y = i // n
        t = (y + 0.5 - y0) / (y1 - y0)
        base = mix(tuple(c / 255.0 for c in TEAL_TOP), tuple(c / 255.0 for c in TEAL_BOTTOM), t)
        d = -tile[i]
        if d < rim:
            return tuple(c / 255.0 for c in TEAL_EDGE)
        if d < rim * 2.0:
            fade = max(0.0, 1.0 - (y + 0.5 - y0) / ((y1 - y0) * 0.7))
            return mix(base, (0.6, 0.85, 0.88), 0.6 * fade)
        return base

    layer.paint(coverage(tile), tile_colour)

    # the T
    bx0, by0, bx1, by1 = g["bar"]
    sx0, sy0, sx1, sy1 = g["stem"]
    fx0, fy0, fx1, fy1 = g["foot"]
    shapes = [Box(bx0, by0, bx1, by1), Box(sx0, sy0, sx1, sy1), Box(fx0, fy0, fx1, fy1)]
    if g["ticks"]:
        tx0, ty0, tx1, ty1 = g["ticks"]
        for side in (0, 1):
            if side == 0:
                shapes.append(Polygon([(tx0, ty0 - 0.01), (tx1 + (tx1 - tx0), ty0 - 0.01),
                                       (tx1, ty1), (tx0, ty1)]))
            else:
                ax0, ax1 = n - tx1, n - tx0
                shapes.append(Polygon([(ax1, ty0 - 0.01), (ax0 - (ax1 - ax0), ty0 - 0.01),
                                       (ax0, ty1), (ax1, ty1)]))
    if n >= 48:
        s = g["s"]
        # curved brackets where the foot meets the stem
        r = 6.5 * s
        for side in (-1, 1):
            edge = sx0 if side < 0 else sx1
            bxa, bxb = sorted((edge, edge + side * r))
            shapes.append(Difference(Box(bxa, fy0 - r, bxb, fy0),
                                     Circle(edge + side * r, fy0 - r, r)))
    field = distance_field(shapes, n, n, 8.0)
    top, bottom = by0, sy1
    if g["outline"] > 0:
        shadow = (max(1, int(n / 64)), max(1, int(n / 40)), max(1, int(n / 80)), 0.55)
        paint_gilded(layer, field, [(top, bottom)], g["outline"], bevel=g["bevel"],
                     slope=0.9, shadow=shadow)
    else:
        # the smallest sizes: flat gold with a hard one-pixel shadow
        cover = coverage(field)
        layer.paint(cover, TEAL_EDGE, 0.9, 1, 1)

        def colour(i):
            y = i // n
            return gradient(GOLD_STOPS, 0.15 + 0.6 * (y + 0.5 - top) / (bottom - top))

        layer.paint(cover, colour)
    if g["gem"]:
        s = g["s"]
        bezel = Grown(gem_outline(128 * s, 75 * s, 0.5 * s), max(1.0, 3.0 * s))
        layer.paint(coverage(distance_field([bezel], n, n, 2.0)), OUTLINE)
        paint_gem(layer, 128 * s, 75 * s, 0.5 * s)
    return layer


# ---------------------------------------------------------------------------
# File formats
# ---------------------------------------------------------------------------

def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def filter_rows(rgba, w, h, bpp=4):
    """PNG scanline filtering, choosing per row the filter whose output has
    the smallest sum of absolute values (the usual heuristic)."""
    stride = w * bpp
    out = bytearray()
    prev = bytes(stride)
    for y in range(h):
        row = rgba[y * stride:(y + 1) * stride]
        candidates = [bytes(row)]
        sub = bytearray(stride)
        up = bytearray(stride)
        paeth = bytearray(stride)
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            sub[i] = (row[i] - a) & 255
            up[i] = (row[i] - b) & 255
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            pred = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
            paeth[i] = (row[i] - pred) & 255
        candidates += [bytes(sub), bytes(up), None, bytes(paeth)]
        best, best_kind = None, 0
        for kind, data in enumerate(candidates):
            if data is None:
                continue
            score = sum(v if v < 128 else 256 - v for v in data)
            if best is None or score < best:
                best, best_kind = score, kind
        out.append(best_kind)
        out += candidates[best_kind]
        prev = row
    return bytes(out)


def encode_png(w, h, rgba):
    """8-bit RGBA PNG with sRGB, gAMA and pHYs (96 dpi) and no text or time."""
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    srgb = bytes([0])                      # perceptual rendering intent
    gama = struct.pack(">I", 45455)        # 1 / 2.2
    phys = struct.pack(">IIB", 3780, 3780, 1)  # 3780 pixels per metre = 96 dpi
    idat = zlib.compress(filter_rows(rgba, w, h), 9)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) + png_chunk(b"sRGB", srgb)
            + png_chunk(b"gAMA", gama) + png_chunk(b"pHYs", phys)
            + png_chunk(b"IDAT", idat) + png_chunk(b"IEND", b""))


def encode_dib(n, rgba):
    """An icon image as a 32-bit DIB: BITMAPINFOHEADER (height doubled),
    bottom-up BGRA rows, then the 1-bit AND mask (set where transparent)."""
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for y in range(n - 1, -1, -1):
        for x in range(n):
            i = 4 * (y * n + x)
            r, g, b, a = rgba[i:i + 4]
            pixels += bytes((b, g, r, a))
    mask_stride = ((n + 31) // 32) * 4
    mask = bytearray()
    for y in range(n - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(n):
            if rgba[4 * (y * n + x) + 3] == 0:
                row[x >> 3] |= 0x80 >> (x & 7)
        mask += row
    return header + bytes(pixels) + bytes(mask)


def encode_ico(images):
    """images: list of (size, dib bytes), in directory order."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for n, data in images:
        dim = 0 if n >= 256 else n
        entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset)
        blobs += data
        offset += len(data)
    return out + entries + blobs


# ---------------------------------------------------------------------------
# Previews (not part of the build): composites and a simple area resampler
# ---------------------------------------------------------------------------

def resample(layer, nw, nh):
    """Area-average resampling of a premultiplied layer."""
    def weights(src, dst):
        scale = src / dst
        table = []
        for o in range(dst):
            a, b = o * scale, (o + 1) * scale
            ws = []
            for s in range(int(a), min(src, int(math.ceil(b)))):
                ov = min(b, s + 1) - max(a, s)
                if ov > 0:
                    ws.append((s, ov / scale))
            table.append(ws)
        return table

    wx, wy = weights(layer.w, nw), weights(layer.h, nh)
    out = Layer(nw, nh)
    for src, dst in ((layer.r, out.r), (layer.g, out.g), (layer.b, out.b), (layer.a, out.a)):
        tmp = [0.0] * (nw * layer.h)
        for y in range(layer.h):
            row = y * layer.w
            for x in range(nw):
                tmp[y * nw + x] = sum(src[row + s] * f for s, f in wx[x])
        for y in range(nh):
            for x in range(nw):
                dst[y * nw + x] = sum(tmp[s * nw + x] * f for s, f in wy[y])
    return out


def flatten(layer, bg):
    """RGBA bytes of the layer composited over an opaque background colour."""
    out = bytearray()
    for i in range(layer.w * layer.h):
        a = layer.a[i]
        for ch, bgc in zip((layer.r, layer.g, layer.b), bg):
            v = ch[i] * 255.0 + bgc * (1.0 - a)
            out.append(max(0, min(255, int(v + 0.5))))
        out.append(255)
    return bytes(out)


def write_previews(directory, logo, icons):
    os.makedirs(directory, exist_ok=True)
    for name, bg in (("grey", (240, 240, 240)), ("white", (255, 255, 255)),
                     ("xp", (236, 233, 216))):
        for nw, nh in ((200, 128), (400, 256)):
            small = resample(logo, nw, nh)
            with open(os.path.join(directory, "logo_%s_%d.png" % (name, nw)), "wb") as f:
                f.write(encode_png(nw, nh, flatten(small, bg)))
    with open(os.path.join(directory, "logo_full.png"), "wb") as f:
        f.write(encode_png(logo.w, logo.h, flatten(logo, (240, 240, 240))))
    # icon sheet: every size at 1x, then the small ones enlarged 8x (nearest)
    sheet_w, sheet_h = 256 + 128 + 64 + 48 + 32 + 24 + 16 + 8 * 10, 256 + 8 + 8 * 32 + 8
    sheet = [(240, 240, 240)] * (sheet_w * sheet_h)

    def put(x0, y0, layer, zoom):
        for y in range(layer.h * zoom):
            for x in range(layer.w * zoom):
                i = (y // zoom) * layer.w + x // zoom
                a = layer.a[i]
                j = (y0 + y) * sheet_w + x0 + x
                bg = sheet[j]
                sheet[j] = tuple(int(ch[i] * 255 + b * (1 - a) + 0.5)
                                 for ch, b in zip((layer.r, layer.g, layer.b), bg))

    x = 0
    for n in ICON_SIZES:
        put(x, 0, icons[n], 1)
        x += n + 10
    x = 0
    for n in (16, 24, 32):
        put(x, 264, icons[n], 8)
        x += n * 8 + 10
    data = bytearray()
    for c in sheet:
        data += bytes(c) + b"\xff"
    with open(os.path.join(directory, "icons.png"), "wb") as f:
        f.write(encode_png(sheet_w, sheet_h, bytes(data)))


# ---------------------------------------------------------------------------

def main(argv):
    logo = draw_logo()
    with open(os.path.join(RES_DIR, "logo.png"), "wb") as f:
        f.write(encode_png(LOGO_W, LOGO_H, logo.to_rgba_bytes()))
    icons = {n: draw_icon(n) for n in ICON_SIZES}
    ico = encode_ico([(n, encode_dib(n, icons[n].to_rgba_bytes())) for n in ICON_SIZES])
    with open(os.path.join(RES_DIR, "tolvane.ico"), "wb") as f:
        f.write(ico)
    if len(argv) > 2 and argv[1] == "--preview":
        write_previews(argv[2], logo, icons)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
