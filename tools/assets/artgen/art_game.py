"""Frames of the game screen's sheet: course, hazards, runner, scenery, HUD and pause window."""
import math
import random

from art_runner import draw_princess, draw_runner
from art_ui import (COLOURS, button, icon_forward, icon_pause, icon_play, icon_house, new,
                    panel, sparkle, star_points)
from svgkit import OUT, circle, ellipse, fmt, path, poly, rrect

GRASS, GRASS_SHADE, GRASS_LIGHT = "#7ed957", "#55b53d", "#c2f59a"
EARTH, EARTH_SHADE, EARTH_DARK = "#eaa45f", "#d2844a", "#b86a36"


def _scallops(x0, width, period, y, depth):
    """A grass edge hanging below y: one bump every `period` units."""
    d = "M%s,0 H%s V%s" % (fmt(x0), fmt(x0 + width), fmt(y))
    n = int(round(width / period))
    for i in range(n, 0, -1):
        xa = x0 + i * period
        d += " Q%s,%s %s,%s" % (fmt(xa - period / 2), fmt(y + depth * 2), fmt(xa - period), fmt(y))
    return d + " Z"


EARTH_LIGHT = "#f6c48e"


def _wavy(w, y, amp, phase, cycles):
    """y of a wavy line across a tile of width w: whole cycles only, so tiles meet seamlessly."""
    def at(x):
        return y + sum(a * math.sin(2 * math.pi * (c * x / w) + ph)
                       for a, ph, c in zip(amp, phase, cycles))
    return at


def _band(w, upper, lower, step=4.0):
    n = int(math.ceil(w / step))
    xs = [w * i / n for i in range(n + 1)]
    top = " L".join("%s,%s" % (fmt(x), fmt(upper(x))) for x in xs)
    bottom = " L".join("%s,%s" % (fmt(x), fmt(lower(x))) for x in reversed(xs))
    return "M%s L%s Z" % (top, bottom)


def _blob(cx, cy, rx, ry, turn, bumps):
    """A rounded, slightly irregular stone: smooth curves through the midpoints of a polygon
    whose corners sit at the given radius factors."""
    n = len(bumps)
    c, s_ = math.cos(turn), math.sin(turn)
    pts = []
    for i, f in enumerate(bumps):
        a = 2 * math.pi * i / n
        x, y = rx * f * math.cos(a), ry * f * math.sin(a)
        pts.append((cx + x * c - y * s_, cy + x * s_ + y * c))
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2)
            for i in range(n)]
    d = "M%s,%s" % (fmt(mids[-1][0]), fmt(mids[-1][1]))
    for i in range(n):
        d += " Q%s,%s %s,%s" % (fmt(pts[i][0]), fmt(pts[i][1]), fmt(mids[i][0]), fmt(mids[i][1]))
    return d + " Z"


def _earth(doc, w, h, top, seed):
    """Soil under the grass: wavy darker strata, scattered stones of every size and three
    shades, grit and a few roots, all placed by a seeded generator. Everything that crosses a
    side edge is drawn again one tile over, so tiles stand side by side without a seam; the top
    is the walking surface and any crop from the top-left corner shows plain soil."""
    rng = random.Random(seed)
    rnd = rng.random
    doc.add('<rect x="0" y="%s" width="%s" height="%s" fill="%s"/>' % (fmt(top), fmt(w),
                                                                      fmt(h - top), EARTH))

    def wrapped(x, reach):
        return [x + k * w for k in (-1, 0, 1) if -reach < x + k * w < w + reach]

    def wave(y, size):
        return _wavy(w, y, [size * (0.5 + rnd()) for _ in range(3)],
                     [rnd() * 2 * math.pi for _ in range(3)], [1, 2 + int(rnd() * 2), 5])

    # the shadow the grass casts on the soil just under it
    doc.add('<path d="%s" fill="%s" opacity="0.45"/>'
            % (_band(w, lambda x: top, wave(top + 6.5, 0.6)), EARTH_SHADE))
    # strata: soft lenses at uneven depths that swell and pinch out along the tile, each
    # edged below by a thin darker seam where it is thick enough
    depth = top + 38 + rnd() * 16
    while depth < h - 8:
        thick = 8 + rnd() * 12
        middle = wave(depth, 2.4)
        swell = _wavy(w, 0.35, [0.7, 0.3], [rnd() * 2 * math.pi, rnd() * 2 * math.pi],
                      [1 + int(rnd() * 2), 3])

        def edge(f, mid=middle, sw_=swell, t=thick):
            return lambda x: mid(x) + f * t * max(0.0, sw_(x)) ** 0.7
        upper, lower = edge(-0.45), edge(0.55)
        doc.add('<path d="%s" fill="%s" opacity="0.32"/>' % (_band(w, upper, lower, 2.0),
                                                            EARTH_SHADE))
        xs = [w * i / 160 for i in range(161)]
        run = []
        for x in xs + [None]:
            if x is not None and lower(x) - upper(x) > 2.5:
                run.append("%s,%s" % (fmt(x), fmt(lower(x))))
                continue
            if len(run) > 3:
                doc.add('<path d="M%s" fill="none" stroke="%s" stroke-width="0.7" '
                        'stroke-linecap="round" opacity="0.35"/>' % (" L".join(run), EARTH_DARK))
            run = []
        depth += thick + 24 + rnd() * 38

    # roots hanging from the grass
    for _ in range(5 + int(rnd() * 3)):
        x0 = rnd() * w
        length = 7 + rnd() * 15
        segs, x, y = [], x0, top + 2.5
        drift = (rnd() - 0.5) * 0.8
        while y < top + 2.5 + length:
            y += 2.2 + rnd() * 1.6
            x += drift * 2.6 + (rnd() - 0.5) * 2.2
            segs.append((x, y))
        branch = segs[len(segs) // 2]
        side = 1 if rnd() < 0.5 else -1
        twig = [(branch[0] + side * (2.0 + rnd() * 1.5), branch[1] + 1.8 + rnd()),
                (branch[0] + side * (3.6 + rnd() * 2.0), branch[1] + 4.0 + rnd() * 2)]
        for dx in wrapped(x0, 12):
            off = dx - x0
            main = "M%s,%s " % (fmt(dx), fmt(top + 2.5)) + " ".join(
                "L%s,%s" % (fmt(px + off), fmt(py)) for px, py in segs)
            small = "M%s,%s " % (fmt(branch[0] + off), fmt(branch[1])) + " ".join(
                "L%s,%s" % (fmt(px + off), fmt(py)) for px, py in twig)
            doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="1.0" '
                    'stroke-linecap="round" stroke-linejoin="round"/>' % (main, EARTH_DARK))
            doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="0.6" '
                    'stroke-linecap="round" stroke-linejoin="round"/>' % (small, EARTH_DARK))

    # stones: mostly small, a few big ones, kept apart (measured across the side edges too)
    stones = []
    area = w * (h - top)
    tries = 0
    while len(stones) < area / 560 and tries < 20000:
        tries += 1
        r = 1.0 + 3.6 * rnd() ** 1.8
        if rnd() < 0.05:
            r = 4.8 + rnd() * 2.4
        ry = r * (0.55 + rnd() * 0.3)
        x = rnd() * w
        y = top + 7 + ry + rnd() * (h - top - 7 - ry)
        ok = True
        for sx, sy, sr, _ in stones:
            dx = abs(x - sx)
            dx = min(dx, w - dx)
            if math.hypot(dx, y - sy) < (r + sr) * 1.15 + 2.2:
                ok = False
                break
        if ok:
            stones.append((x, y, r, ry))
    stones.sort(key=lambda t: t[1])
    for x, y, rx, ry in stones:
        turn = (rnd() - 0.5) * 0.7
        bumps = [0.84 + rnd() * 0.3 for _ in range(5 + int(rnd() * 3))]
        tone = rnd()
        for cx in wrapped(x, rx * 1.3 + 1):
            d = _blob(cx, y, rx, ry, turn, bumps)
            if rx < 1.5:        # grains too small for an outline
                doc.add('<path d="%s" fill="%s"/>' % (d, EARTH_DARK if tone < 0.6 else
                                                       EARTH_SHADE))
            elif tone < 0.2:    # dark stone: no outline, a warm glint
                doc.add('<path d="%s" fill="%s"/>' % (d, EARTH_DARK))
                doc.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
                        % (fmt(cx - rx * 0.3), fmt(y - ry * 0.35), fmt(rx * 0.3),
                           fmt(ry * 0.25), EARTH_SHADE))
            elif tone < 0.38:   # pale stone
                doc.shaded(path(d), EARTH_LIGHT, EARTH_SHADE, dx=-0.5, dy=-0.5, sw=0.7,
                           outline=EARTH_SHADE)
            else:
                doc.shaded(path(d), EARTH_SHADE, EARTH_DARK, dx=-0.6, dy=-0.6, sw=0.8,
                           outline=EARTH_DARK)
                doc.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
                        % (fmt(cx - rx * 0.3), fmt(y - ry * 0.35), fmt(rx * 0.32),
                           fmt(ry * 0.27), EARTH_LIGHT))
    # grit between the stones
    for _ in range(int(area / 420)):
        x, y = rnd() * w, top + 8 + rnd() * (h - top - 9)
        r = 0.35 + rnd() * 0.5
        colour = EARTH_DARK if rnd() < 0.6 else EARTH_LIGHT
        for cx in wrapped(x, 1):
            doc.add('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.7"/>'
                    % (fmt(cx), fmt(y), fmt(r), colour))


def _grass(doc, w, band, period, depth):
    # a whole number of bumps across the tile, so neighbouring tiles continue the edge
    period = w / max(1, round(w / period))
    doc.add('<path d="%s" fill="%s"/>' % (_scallops(-period, w + 2 * period, period, band, depth),
                                          GRASS_SHADE))
    doc.add('<path d="%s" fill="%s"/>' % (_scallops(-period, w + 2 * period, period,
                                                    band - 2.2, depth * 0.8), GRASS))
    doc.add('<rect x="0" y="1.4" width="%s" height="1.6" fill="%s"/>' % (fmt(w), GRASS_LIGHT))
    doc.add('<path d="M0,0.6 H%s" stroke="%s" stroke-width="1.2"/>' % (fmt(w), OUT))


def ground():
    w, h = 319.5, 275
    d = new(w, h)
    _earth(d, w, h, 8, seed=11)
    _grass(d, w, 9, 22.75, 2.2)
    return d


def ground_shadow():
    d = new(319.5, 4.5)
    g = d.linear([(0, "#2a1d38", 0.5), (1, "#2a1d38", 0)])
    d.add('<rect x="0" y="0" width="319.5" height="4.5" fill="%s"/>' % g)
    return d


def ground_end(light):
    d = new(4, 275)
    grass = "#b2f08a" if light else "#3f9a2e"
    earth = "#f7c48e" if light else "#b86a36"
    d.add('<rect x="0" y="0" width="4" height="275" fill="%s"/>' % earth)
    d.add('<rect x="0" y="0" width="4" height="11" fill="%s"/>' % grass)
    edge = 0.6 if light else 3.4
    d.add('<path d="M%s,0 V275" stroke="%s" stroke-width="1.2"/>' % (fmt(edge), OUT))
    d.add('<path d="M0,0.6 H4" stroke="%s" stroke-width="1.2"/>' % OUT)
    return d


def bar():
    w, h = 320, 20
    d = new(w, h)
    d.add('<rect x="0" y="0" width="%s" height="%s" fill="%s"/>' % (w, h, EARTH))
    d.add('<rect x="0" y="14" width="%s" height="6" fill="%s"/>' % (w, EARTH_SHADE))
    for i in range(8):
        x = i * 40
        d.add('<ellipse cx="%s" cy="13.5" rx="2.4" ry="1.5" fill="%s" stroke="%s" '
              'stroke-width="0.7"/>' % (fmt(x + 12), EARTH_SHADE, EARTH_DARK))
        d.add('<ellipse cx="%s" cy="16" rx="1.8" ry="1.1" fill="%s"/>' % (fmt(x + 31), EARTH_DARK))
    _grass(d, w, 8, 20, 1.6)
    d.add('<path d="M0,19.4 H%s" stroke="%s" stroke-width="1.2"/>' % (w, OUT))
    return d


def block():
    d = new(160, 160)
    for i in range(8):
        for j in range(8):
            x, y = i * 20, j * 20
            d.shaded(rrect(x + 0.7, y + 0.7, 18.6, 18.6, 3.4), "#ee8a6a", "#c9624a", dx=-2.0,
                     dy=-2.0, sw=1.2)
            d.add('<path d="M%s,%s h6" stroke="#ffc6ae" stroke-width="1.4" stroke-linecap="round"/>'
                  % (fmt(x + 4.2), fmt(y + 4)))
            d.add('<circle cx="%s" cy="%s" r="1.1" fill="#c9624a"/>' % (fmt(x + 14.6), fmt(y + 14.6)))
    return d


def triangle():
    d = new(22, 19)
    shape = poly([(1.2, 18.3), (11, 1.0), (20.8, 18.3)])
    d.shaded(shape, "#ff6b6b", "#d23a52", dx=-3.5, dy=0, sw=1.2,
             light="#ffc2c2", light_shape=poly([(7.6, 10), (11, 4.0), (11.6, 5.6), (8.8, 10.6)]))
    d.add('<path d="M3.6,16.2 H18.4" stroke="#ffffff" stroke-width="1" opacity="0.5" '
          'stroke-linecap="round"/>')
    return d


def spike():
    d = new(21, 20)
    pts = star_points(10.5, 10.2, 9.6, 6.0, 9)
    d.shaded(poly(pts), "#a06cf0", "#6e43c2", dx=-1.6, dy=-1.6, sw=1.1)
    d.add('<path d="M6.2,7.4 L9.4,8.8 M14.8,7.4 L11.6,8.8" stroke="%s" stroke-width="1" '
          'stroke-linecap="round"/>' % OUT)
    for x in (7.7, 13.3):
        d.flat(ellipse(x, 11.2, 1.6, 1.8), "#ffffff", sw=0.7)
        d.flat(circle(x + 0.3, 11.5, 0.8), OUT, sw=0)
    d.add('<path d="M8.8,15 q1.7,-1.2 3.4,0" fill="none" stroke="%s" stroke-width="0.9" '
          'stroke-linecap="round"/>' % OUT)
    return d


def bomb():
    d = new(17, 20)
    d.add('<path d="M9.2,5.4 Q10.4,2.2 13,2.6" fill="none" stroke="%s" stroke-width="2" '
          'stroke-linecap="round"/><path d="M9.2,5.4 Q10.4,2.2 13,2.6" fill="none" '
          'stroke="#d9b38c" stroke-width="0.9" stroke-linecap="round"/>' % OUT)
    d.flat(poly(star_points(14.2, 2.6, 2.5, 1.0, 5)), "#ffd447", sw=0.6, outline="#f08a1c")
    d.flat(circle(14.2, 2.6, 0.7), "#ffffff", sw=0)
    d.shaded(rrect(6.2, 4.6, 4.6, 3.2, 0.8), "#8a8fa8", "#5e6380", dx=-1, dy=0, sw=1)
    d.shaded(circle(8.5, 12.6, 6.8), "#4d4f70", "#2e2f48", dx=-1.6, dy=-1.6, sw=1.2,
             light="#8f92c2", light_shape=ellipse(6.0, 10.2, 1.8, 1.2))
    d.add('<path d="M5.6,11.6 L7.8,12.6 M11.4,11.6 L9.2,12.6" stroke="#ffffff" '
          'stroke-width="0.9" stroke-linecap="round"/>')
    d.flat(ellipse(7.0, 14.0, 0.9, 1.0), "#ff5f6d", sw=0)
    d.flat(ellipse(10.0, 14.0, 0.9, 1.0), "#ff5f6d", sw=0)
    return d


def ghost():
    d = new(21, 20)
    body = path("M1.6,18.6 V9.6 A8.9,8.6 0 0 1 19.4,9.6 V18.6 Q17.9,16.6 16.4,18.6 "
                "Q14.9,16.6 13.4,18.6 Q11.9,16.6 10.5,18.6 Q9.1,16.6 7.6,18.6 Q6.1,16.6 4.6,18.6 "
                "Q3.1,16.6 1.6,18.6 Z")
    d.shaded(body, "#f4f1ff", "#c3b8ef", dx=-1.8, dy=-1.2, sw=1.2)
    d.add('<path d="M5.6,6.8 L9.0,8.4 M15.4,6.8 L12.0,8.4" stroke="%s" stroke-width="1" '
          'stroke-linecap="round"/>' % OUT)
    for x in (7.4, 13.6):
        d.flat(ellipse(x, 10.6, 1.5, 1.9), OUT, sw=0)
        d.flat(circle(x + 0.4, 10.0, 0.5), "#ffffff", sw=0)
    d.flat(path("M8.2,14 Q10.5,12.4 12.8,14 Q10.5,16.8 8.2,14 Z"), "#ff6f8a", sw=0.8)
    return d


def flame():
    d = new(12, 15)
    outer = path("M6,0.8 C8.4,3.8 11.2,6.4 11.2,9.7 A5.2,5.2 0 0 1 0.8,9.7 C0.8,7.2 2.6,5.8 3.6,3.6 "
                 "C4.4,5 4.9,5.4 5.3,5.6 C5.2,3.8 5.4,2.2 6,0.8 Z")
    d.shaded(outer, "#ff7a2f", "#e2481f", dx=-1.2, dy=-1.0, sw=1.1)
    d.flat(path("M6,6 C7.4,7.8 8.6,9 8.6,10.6 A2.6,2.6 0 0 1 3.4,10.6 C3.4,9 4.6,7.8 6,6 Z"),
           "#ffd447", sw=0)
    d.flat(ellipse(6, 11.4, 1.2, 1.4), "#fff6c8", sw=0)
    return d


def missile(frame):
    d = new(30, 18.5)
    long_ = frame == 1
    # exhaust flame on the right (the missile flies left)
    fl = 29.6 if long_ else 27.2
    d.flat(path("M22,6.4 Q%s,%s %s,9.25 Q%s,%s 22,12.1 Z" % (
        fmt(fl - 2), fmt(5.2 if long_ else 6.4), fmt(fl), fmt(fl - 2),
        fmt(13.3 if long_ else 12.1))), "#ff9d2e", sw=0.9)
    d.flat(path("M22,7.8 Q%s,8.4 %s,9.25 Q%s,10.1 22,10.7 Z" % (
        fmt(fl - 4), fmt(fl - 2.6), fmt(fl - 4))), "#fff2a0", sw=0)
    # fins
    d.shaded(path("M17,5.4 L22.4,1.0 L24.6,1.0 L23,6.2 Z"), "#ff5f6d", "#c93447", dx=-0.8,
             dy=0.0, sw=1.0)
    d.shaded(path("M17,13.1 L22.4,17.5 L24.6,17.5 L23,12.3 Z"), "#ff5f6d", "#c93447", dx=-0.8,
             dy=0.0, sw=1.0)
    body = path("M23.2,4.6 H9.4 Q2.0,4.6 0.8,9.25 Q2.0,13.9 9.4,13.9 H23.2 Z")
    d.shaded(body, "#eef0f7", "#b6bbd0", dx=0, dy=-1.8, sw=1.2)
    d.flat(path("M9.4,4.6 Q2.0,4.6 0.8,9.25 Q2.0,13.9 9.4,13.9 Q7.2,9.25 9.4,4.6 Z"), "#ff5f6d",
           sw=1.0)
    d.add('<rect x="13.2" y="4.6" width="2.6" height="9.3" fill="#ff5f6d" stroke="%s" '
          'stroke-width="0.8"/>' % OUT)
    d.flat(circle(19.4, 8.2, 1.6), "#8fd3ff", sw=0.8)
    return d


# top of the spring's pad for frames 1..5 (frame 5 is at rest)
SPRING_TOP = {1: 0.8, 2: 4.6, 3: 9.8, 4: 6.2, 5: 8.0}


def spring(frame):
    d = new(19, 22.5)
    top = SPRING_TOP[frame]
    pad_h = 4.2
    base_y = 19.0
    coil_top, coil_bottom = top + pad_h, base_y
    n = 3
    pts = []
    for i in range(n * 2 + 1):
        y = coil_top + (coil_bottom - coil_top) * i / (n * 2)
        x = 9.5 + (5.4 if i % 2 else -5.4)
        if i in (0, n * 2):
            x = 9.5
        pts.append((x, y))
    coil = "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts)
    d.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.8" stroke-linejoin="round" '
          'stroke-linecap="round"/><path d="%s" fill="none" stroke="#ffd447" stroke-width="1.3" '
          'stroke-linejoin="round" stroke-linecap="round"/>' % (coil, OUT, coil))
    d.shaded(rrect(1.6, base_y, 15.8, 2.9, 1.2), "#6b7aa8", "#48557f", dx=0, dy=-0.8, sw=1.0)
    d.shaded(rrect(0.7, top, 17.6, pad_h, 2.0), "#ff5f6d", "#d23a52", dx=0, dy=-1.2, sw=1.1)
    d.add('<path d="M3.4,%s h6" stroke="#ffc2c8" stroke-width="1" stroke-linecap="round"/>'
          % fmt(top + 1.3))
    return d


def pipe(front):
    w, h = 30.5, 54
    d = new(w, h)
    face, shade, light = "#5fd36c", "#3aa651", "#b9f5bd"
    cx = w / 2
    if not front:
        # back of the rim and the dark opening; the runner stands in front of this
        d.shaded(ellipse(cx, 4.2, 14.6, 3.5), face, shade, dx=0, dy=0.8, sw=1.2)
        d.flat(ellipse(cx, 4.4, 11.6, 2.2), "#1e4a2c", sw=0.8)
        return d
    body = rrect(3.2, 9.5, 24.1, 44.0, 1.5)
    d.shaded(body, face, shade, dx=-5.0, dy=0, sw=1.2)
    d.add('<rect x="7" y="12" width="2.4" height="40" rx="1.2" fill="%s"/>' % light)
    rim = path("M0.7,4.2 A14.6,3.5 0 0 0 29.8,4.2 V10.6 Q29.8,12.4 28,12.4 H2.5 Q0.7,12.4 0.7,10.6 Z")
    d.shaded(rim, face, shade, dx=-5.0, dy=0, sw=1.2)
    d.add('<path d="M4.5,9.6 H12" stroke="%s" stroke-width="1.6" stroke-linecap="round"/>' % light)
    return d


def goal_flag():
    w, h = 17, 173
    d = new(w, h)
    d.shaded(rrect(3.3, 5, 2.6, 163, 1.3), "#f4f5fb", "#b9bdd0", dx=-1, dy=0, sw=1.0)
    flag = path("M5.9,8.6 Q11,7 16.3,9.6 Q14,14.4 16.3,19.8 Q11,17.6 5.9,19.6 Z")
    d.shaded(flag, "#ff5f8f", "#d8406f", dx=0, dy=-2.2, sw=1.1)
    d.flat(poly(star_points(10.8, 13.8, 2.6, 1.1, 5)), "#ffe066", sw=0.6)
    d.shaded(circle(4.6, 4.0, 3.1), "#ffd447", "#f0a92b", dx=-0.8, dy=-0.8, sw=1.0)
    d.shaded(rrect(0.6, 165.8, 15.8, 6.6, 2.0), "#9aa3c0", "#6f7896", dx=0, dy=-1.6, sw=1.1)
    return d


def princess():
    d = new(18, 32)
    draw_princess(d)
    return d


def bestscore():
    w, h = 28, 360
    d = new(w, h)
    # a dashed pole down to the bottom of the course, with a "BEST" sign on top
    d.add('<path d="M14,30 V360" stroke="%s" stroke-width="3.2"/>' % OUT)
    d.add('<path d="M14,30 V360" stroke="#ffffff" stroke-width="1.6" stroke-dasharray="6 4"/>')
    d.shaded(rrect(1.0, 9, 26, 19, 5), "#ffd447", "#f0a92b", dx=0, dy=-2.5, sw=1.3)
    d.text(14, 17.4, "BEST", 8.6, fill="#ffffff", ow=1.3, max_width=22)
    d.flat(path("M8,9.5 L9.6,4.2 L12,7.2 L14,2.8 L16,7.2 L18.4,4.2 L20,9.5 Z"), "#ffe066",
           sw=0.9)
    return d


def runner(pose):
    def make():
        d = new(16, 30)
        draw_runner(d, pose)
        return d
    return make


def controller(lang):
    d = new(90, 90)
    d.shaded(circle(45, 45, 44), "#ffffff", "#dde3f0", dx=0, dy=-3, sw=2.0, outline=OUT)
    d.shaded(circle(45, 43, 36), "#ffc83d", "#f09a1c", dx=0, dy=-6, sw=2.0)
    d.add('<path d="M20,34 A27,27 0 0 1 42,16" fill="none" stroke="#fff3b8" stroke-width="4" '
          'stroke-linecap="round"/>')
    d.flat(poly([(45, 22), (55, 33), (35, 33)]), "#ffffff", sw=2.0)
    d.text(45, 48, "タップ" if lang == "jp" else "TAP", 19 if lang == "jp" else 21,
           ow=2.6, max_width=60)
    return d


def effect_damage():
    d = new(56, 56)
    d.flat(poly(star_points(28, 28, 27, 15, 11, rot=-80)), "#ffe066", sw=1.6)
    d.flat(poly(star_points(28, 28, 17, 9.5, 11, rot=-70)), "#ff6b4a", sw=0)
    d.flat(circle(28, 28, 7), "#ffffff", sw=0)
    return d


def effect_jump():
    """Two puffs of dust kicked out sideways from the runner's feet."""
    d = new(28, 12)
    for cx, cy, r in ((5.2, 8.2, 3.2), (9.6, 7.0, 2.6), (22.8, 8.2, 3.2), (18.4, 7.0, 2.6)):
        d.shaded(circle(cx, cy, r), "#ffffff", "#d8dfee", dx=0, dy=-1.0, sw=1.0)
    d.add('<path d="M12.4,10.8 H15.6" stroke="#ffffff" stroke-width="1.4" stroke-linecap="round" '
          'opacity="0.8"/>')
    return d


def icon_home():
    from art_ui import round_button
    d = new(34, 34)
    round_button(d, 17, 17, 16.4, "blue", icon_pause)
    return d


def icon_fast_forward():
    d = new(30, 22)
    icon_forward(d, 15, 11, 20)
    return d


def progress():
    d = new(190, 12)
    d.shaded(rrect(0.8, 0.8, 188.4, 10.4, 5.2), "#ffffff", "#d4d4d4", dx=0, dy=-2.4, sw=1.4,
             outline="#4a4a4a")
    d.add('<path d="M6,3.6 H70" stroke="#ffffff" stroke-width="1.2" stroke-linecap="round"/>')
    return d


def spot():
    d = new(144, 144)
    d.add('<circle cx="72" cy="72" r="72" fill="#ffffff"/>')
    return d


SWITCH_TEXTS = {
    "jp": ["タップでジャンプ！", "空中でもジャンプ！", "長押しでとぶ！"],
    "en": ["TAP TO JUMP!", "JUMP IN THE AIR TOO!", "HOLD TO FLY!"],
}
SWITCH_COLOURS = ["green", "blue", "purple"]


def switch_text(lang, action):
    def make():
        d = new(260, 40)
        face, shade, _ = COLOURS[SWITCH_COLOURS[action]]
        d.shaded(rrect(6, 5, 248, 30, 15), face, shade, dx=0, dy=-4, sw=2.0)
        d.flat(poly(star_points(24, 20, 8, 3.4, 5)), "#ffe066", sw=1.2)
        d.flat(poly(star_points(236, 20, 8, 3.4, 5)), "#ffe066", sw=1.2)
        d.text(130, 18.5, SWITCH_TEXTS[lang][action], 17, ow=2.2, max_width=180)
        return d
    return make


def pause_frame():
    d = new(260, 260)
    panel(d, 0, 6, 260, 254)
    d.shaded(rrect(50, 0, 160, 40, 20), "#a273ff", "#7a4fd6", dx=0, dy=-5, sw=2.2)
    d.text(130, 18, "PAUSE", 22, ow=2.6, letter_spacing=2)
    for x in (28, 232):
        sparkle(d, x, 36, 6)
    return d


def pause_button(kind, lang):
    def make():
        d = new(200, 48)
        if kind == "game":
            button(d, 0, 0, 200, 48, "green", "つづける" if lang == "jp" else "RESUME",
                   size=20, icon=icon_play)
        else:
            button(d, 0, 0, 200, 48, "blue", "タイトルへ" if lang == "jp" else "TITLE",
                   size=20, icon=icon_house)
        return d
    return make


def sea():
    w, h = 320, 150
    d = new(w, h)
    g = d.linear([(0, "#4fb8f0", 1), (1, "#2a6fb8", 1)])
    d.add('<rect x="0" y="6" width="%s" height="%s" fill="%s"/>' % (w, h - 6, g))
    wave = "M0,%s" % 8
    for i in range(8):
        x = i * 40
        wave += " Q%s,0 %s,6 Q%s,12 %s,8" % (fmt(x + 10), fmt(x + 20), fmt(x + 30), fmt(x + 40))
    d.add('<path d="%s V14 H0 Z" fill="#8ad6ff"/>' % wave)
    d.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round"/>'
          % wave)
    for k, y in enumerate((30, 56, 86, 118)):
        for i in range(5):
            x = (i * 70 + k * 31) % 320
            d.add('<path d="M%s,%s h%s" stroke="#ffffff" stroke-width="1.4" opacity="0.45" '
                  'stroke-linecap="round"/>' % (fmt(x), y, 12 + (i % 3) * 5))
    return d


def backdrop():
    d = new(320, 720)
    g = d.linear([(0, "#d2d2d2", 1), (0.7, "#f4f4f4", 1), (1, "#ffffff", 1)])
    d.add('<rect x="0" y="0" width="320" height="720" fill="%s"/>' % g)
    for cx, cy, r in ((70, 240, 60), (250, 160, 80), (180, 420, 50)):
        d.add('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.1"/>' % (cx, cy, r))
    return d


def mountain():
    w, h = 381, 190
    d = new(w, h)
    back = path("M210,189.4 L290,70 Q300,58 310,70 L380.4,189.4 Z")
    d.shaded(back, "#e2e2e2", "#a9a9a9", dx=-14, dy=0, sw=2.0, outline="#6d6d6d")
    main = path("M0.6,189.4 L170,14 Q190,-4 210,14 L330,189.4 Z")
    d.shaded(main, "#ffffff", "#bdbdbd", dx=-34, dy=0, sw=2.0, outline="#6d6d6d")
    d.flat(path("M150,36 L170,14 Q190,-4 210,14 L228,34 L212,30 L200,40 L188,30 L172,42 Z"),
           "#ffffff", sw=1.4, outline="#8a8a8a")
    return d


def cloud():
    d = new(216, 143)
    shape = path("M28,128 Q2,128 6,102 Q10,78 38,82 Q36,48 70,44 Q88,8 128,20 Q160,28 160,58 "
                 "Q200,52 208,86 Q214,128 180,128 Z")
    d.shaded(shape, "#ffffff", "#d9d9d9", dx=0, dy=-16, sw=3.0, outline="#a8a8a8")
    d.add('<path d="M60,62 Q70,50 86,52" fill="none" stroke="#ffffff" stroke-width="5" '
          'stroke-linecap="round" opacity="0.9"/>')
    return d


def star():
    d = new(20, 20)
    d.flat(poly(star_points(10, 10, 9.2, 3.6, 4)), "#ffffff", sw=1.1, outline="#bdbdbd")
    d.flat(circle(10, 10, 1.6), "#f0f0f0", sw=0)
    return d


def frames():
    f = {
        "main_bg.png": backdrop, "main_bg_sea.png": sea, "main_bg_mountain.png": mountain,
        "main_cloud.png": cloud, "main_bg_star.png": star, "main_ground.png": ground,
        "main_ground_shadow.png": ground_shadow,
        "main_ground_highlight.png": lambda: ground_end(True),
        "main_ground_lowlight.png": lambda: ground_end(False),
        "main_bar.png": bar, "main_block.png": block, "main_enemy_1.png": triangle,
        "main_enemy_2.png": spike, "main_enemy_3.png": bomb, "main_enemy_4.png": ghost,
        "main_enemy_5.png": flame, "main_enemy_6_1.png": lambda: missile(1),
        "main_enemy_6_2.png": lambda: missile(2),
        "main_pipe_1.png": lambda: pipe(False), "main_pipe_2.png": lambda: pipe(True),
        "main_goal_flag.png": goal_flag, "main_goal_princess.png": princess,
        "main_bestscore.png": bestscore, "main_effect_damage.png": effect_damage,
        "main_effect_jump.png": effect_jump, "main_icon_home.png": icon_home,
        "main_icon_fast_forward.png": icon_fast_forward, "main_progress.png": progress,
        "main_spot.png": spot, "pause_frame.png": pause_frame,
    }
    for i in range(1, 6):
        f["main_spring_%d.png" % i] = (lambda k: lambda: spring(k))(i)
    for i in range(1, 5):
        f["main_char_walk_%d.png" % i] = runner("walk%d" % i)
    for name, pose in (("jump_1", "jump1"), ("jump_2", "jump2"), ("fly_1", "fly1"),
                       ("fly_2", "fly2"), ("enter_1", "enter"), ("die_1", "die"),
                       ("goal_1", "goal")):
        f["main_char_%s.png" % name] = runner(pose)
    for lang in ("jp", "en"):
        f["main_controller_%s.png" % lang] = (lambda l: lambda: controller(l))(lang)
        for a in range(3):
            f["main_switch_text_%s_%d.png" % (lang, a)] = switch_text(lang, a)
        f["pause_game_%s.png" % lang] = pause_button("game", lang)
        f["pause_title_%s.png" % lang] = pause_button("title", lang)
    return f
