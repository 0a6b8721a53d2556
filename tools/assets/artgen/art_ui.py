"""Buttons, panels and icons shared by the screens."""
import math

from svgkit import OUT, Doc, circle, fmt, path, poly, rrect

# name: (face, shade, light)
COLOURS = {
    "orange": ("#ffb238", "#f08a1c", "#ffd98a"),
    "green": ("#6fd45a", "#47ad3c", "#b6f09a"),
    "blue": ("#52b4ff", "#2f86d6", "#a9dcff"),
    "red": ("#ff5f6d", "#d93a52", "#ffb0b8"),
    "purple": ("#a273ff", "#7a4fd6", "#d2bcff"),
    "grey": ("#c4c8d4", "#9aa0b2", "#e9ebf2"),
    "gold": ("#ffd447", "#f0a92b", "#fff0a8"),
    "pink": ("#ff86c0", "#e85b9e", "#ffc4e0"),
}


def button(doc, x, y, w, h, colour, label=None, size=None, icon=None, sw=2.0):
    """A pill button: face, one step of shade along the bottom, a gloss line, a centred label."""
    face, shade, light = COLOURS[colour]
    r = min(h / 2, 14)
    shape = rrect(x + sw / 2, y + sw / 2, w - sw, h - sw, r)
    lip = h * 0.16
    doc.shaded(shape, face, shade, dx=0, dy=-lip, sw=sw)
    doc.add('<path d="M%s,%s H%s" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'opacity="0.9"/>' % (fmt(x + r * 0.9), fmt(y + sw + h * 0.13), fmt(x + w - r * 0.9),
                                 light, fmt(max(1.2, h * 0.07))))
    cy = y + (h - lip) / 2 + sw * 0.25
    if icon and label:
        size = size or h * 0.45
        from svgkit import text_width
        tw = min(text_width(label, size), w - h * 1.6)
        total = h * 0.55 + 4 + tw
        ix = x + (w - total) / 2 + h * 0.275
        icon(doc, ix, cy, h * 0.55)
        doc.text(ix + h * 0.275 + 4 + tw / 2, cy, label, size, max_width=w - h * 1.6)
    elif icon:
        icon(doc, x + w / 2, cy, h * 0.6)
    elif label:
        doc.text(x + w / 2, cy, label, size or h * 0.45, max_width=w - 2 * r)


def round_button(doc, cx, cy, r, colour, icon=None, sw=2.0):
    face, shade, light = COLOURS[colour]
    doc.shaded(circle(cx, cy, r - sw / 2), face, shade, dx=0, dy=-r * 0.18, sw=sw)
    doc.add('<path d="M%s,%s A%s,%s 0 0 1 %s,%s" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linecap="round" opacity="0.9"/>'
            % (fmt(cx - r * 0.62), fmt(cy - r * 0.28), fmt(r * 0.66), fmt(r * 0.66),
               fmt(cx - r * 0.05), fmt(cy - r * 0.66), light, fmt(max(1.2, r * 0.13))))
    if icon:
        icon(doc, cx, cy - r * 0.06, r * 1.05)


def panel(doc, x, y, w, h, face="#fff7e6", shade="#f3dfbd", border=OUT, sw=2.5, r=16):
    doc.shaded(rrect(x + sw / 2, y + sw / 2, w - sw, h - sw, r), face, shade, dx=0, dy=-5,
               sw=sw, outline=border)
    doc.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="none" stroke="#ffffff" '
            'stroke-width="1.5" opacity="0.8"/>' % (fmt(x + sw + 3), fmt(y + sw + 3),
                                                    fmt(w - 2 * sw - 6), fmt(h - 2 * sw - 11),
                                                    fmt(max(2, r - 4))))


def header(doc, x, y, w, h, colour, label, size=None):
    face, shade, light = COLOURS[colour]
    doc.shaded(rrect(x, y, w, h, h / 2), face, shade, dx=0, dy=-h * 0.15, sw=2)
    doc.text(x + w / 2, y + h * 0.44, label, size or h * 0.55, max_width=w - h)


# --- icons: drawn centred on (cx, cy), s is the size of the icon's box -------------------------

def _white(doc, shape, sw):
    doc.flat(shape, "#ffffff", sw=sw)


def icon_pause(doc, cx, cy, s):
    w, h = s * 0.17, s * 0.5
    for dx in (-s * 0.14, s * 0.14):
        _white(doc, rrect(cx + dx - w / 2, cy - h / 2, w, h, w * 0.35), s * 0.06)


def icon_house(doc, cx, cy, s):
    u = s / 10
    d = ("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(
        fmt(v) for v in (cx - 3.6 * u, cy - 0.2 * u, cx, cy - 3.8 * u, cx + 3.6 * u, cy - 0.2 * u,
                         cx + 2.6 * u, cy - 0.2 * u, cx + 2.6 * u, cy + 3.4 * u, cx - 2.6 * u,
                         cy + 3.4 * u)))
    d += " M%s,%s L%s,%s" % (fmt(cx - 2.6 * u), fmt(cy + 3.4 * u), fmt(cx - 2.6 * u),
                             fmt(cy - 0.2 * u))
    _white(doc, path(d), s * 0.06)
    doc.flat(rrect(cx - 0.9 * u, cy + 1.0 * u, 1.8 * u, 2.4 * u, 0.4 * u), "#f08a1c", sw=s * 0.04)


def icon_play(doc, cx, cy, s):
    u = s / 10
    _white(doc, poly([(cx - 2.2 * u, cy - 3 * u), (cx + 3.2 * u, cy), (cx - 2.2 * u, cy + 3 * u)]),
           s * 0.06)


def icon_share(doc, cx, cy, s):
    """The generic share symbol: three nodes joined by two links."""
    u = s / 10
    a, b, c = (cx + 2.4 * u, cy - 2.6 * u), (cx - 2.6 * u, cy), (cx + 2.4 * u, cy + 2.6 * u)
    for p, q in ((a, b), (b, c)):
        doc.add('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                % (fmt(p[0]), fmt(p[1]), fmt(q[0]), fmt(q[1]), OUT, fmt(1.9 * u)))
        doc.add('<path d="M%s,%s L%s,%s" stroke="#ffffff" stroke-width="%s" '
                'stroke-linecap="round"/>' % (fmt(p[0]), fmt(p[1]), fmt(q[0]), fmt(q[1]),
                                              fmt(0.9 * u)))
    for p in (a, b, c):
        _white(doc, circle(p[0], p[1], 1.5 * u), s * 0.05)


def icon_trophy(doc, cx, cy, s):
    u = s / 10
    gold, shade = "#ffd447", "#f0a92b"
    doc.add('<path d="M%s,%s h%s v%s h%s z" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="round"/>' % (fmt(cx - 3.6 * u), fmt(cy - 2.8 * u), fmt(7.2 * u),
                                           fmt(1.6 * u), fmt(-7.2 * u), OUT, fmt(1.9 * u)))
    doc.add('<path d="M%s,%s h%s v%s h%s z" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="round"/>' % (fmt(cx - 3.6 * u), fmt(cy - 2.8 * u), fmt(7.2 * u),
                                           fmt(1.6 * u), fmt(-7.2 * u), gold, fmt(0.8 * u)))
    cup = path("M%s,%s H%s V%s A%s,%s 0 0 1 %s,%s Z" % (
        fmt(cx - 2.6 * u), fmt(cy - 3.6 * u), fmt(cx + 2.6 * u), fmt(cy - 1 * u), fmt(2.6 * u),
        fmt(2.6 * u), fmt(cx - 2.6 * u), fmt(cy - 1 * u)))
    doc.shaded(cup, gold, shade, dx=-0.8 * u, dy=0, sw=s * 0.05)
    doc.flat(rrect(cx - 0.6 * u, cy + 1.4 * u, 1.2 * u, 1.4 * u, 0.2 * u), shade, sw=s * 0.04)
    doc.shaded(rrect(cx - 2.4 * u, cy + 2.6 * u, 4.8 * u, 1.4 * u, 0.5 * u), gold, shade,
               dx=0, dy=-0.4 * u, sw=s * 0.05)
    doc.add('<path d="M%s,%s l%s,%s l%s,%s" fill="none" stroke="#fffbe0" stroke-width="%s" '
            'stroke-linecap="round"/>' % (fmt(cx - 1.4 * u), fmt(cy - 2.6 * u), 0, fmt(1.6 * u),
                                          fmt(0.01), 0, fmt(0.7 * u)))


def icon_speaker(doc, cx, cy, s):
    u = s / 10
    _white(doc, poly([(cx - 3.6 * u, cy - 1.3 * u), (cx - 1.8 * u, cy - 1.3 * u),
                      (cx + 0.6 * u, cy - 3.4 * u), (cx + 0.6 * u, cy + 3.4 * u),
                      (cx - 1.8 * u, cy + 1.3 * u), (cx - 3.6 * u, cy + 1.3 * u)]), s * 0.06)
    for k, r in enumerate((1.8, 3.2)):
        d = "M%s,%s A%s,%s 0 0 1 %s,%s" % (fmt(cx + 1.6 * u), fmt(cy - r * u * 0.8), fmt(r * u),
                                           fmt(r * u), fmt(cx + 1.6 * u), fmt(cy + r * u * 0.8))
        doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                % (d, OUT, fmt(1.6 * u)))
        doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="%s" '
                'stroke-linecap="round"/>' % (d, fmt(0.7 * u)))


def icon_lock(doc, cx, cy, s, open_=False):
    u = s / 10
    sx = cx + (1.8 * u if open_ else 0)
    d = "M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s" % (
        fmt(sx - 2.2 * u), fmt(cy - (2.4 if open_ else 0.4) * u), fmt(cy - 2.2 * u), fmt(2.2 * u),
        fmt(2.2 * u), fmt(sx + 2.2 * u), fmt(cy - 2.2 * u), fmt(cy - 0.4 * u))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
            % (d, OUT, fmt(2.0 * u)))
    doc.add('<path d="%s" fill="none" stroke="#dfe3ee" stroke-width="%s" stroke-linecap="round"/>'
            % (d, fmt(0.9 * u)))
    doc.shaded(rrect(cx - 3.2 * u, cy - 0.8 * u, 6.4 * u, 4.8 * u, 0.9 * u), "#ffd447", "#f0a92b",
               dx=-0.9 * u, dy=-0.7 * u, sw=s * 0.06)
    doc.flat(circle(cx, cy + 1.2 * u, 0.75 * u), OUT, sw=0)
    doc.flat(rrect(cx - 0.3 * u, cy + 1.3 * u, 0.6 * u, 1.5 * u, 0.3 * u), OUT, sw=0)


def icon_film(doc, cx, cy, s):
    """A video: a film card with a play mark."""
    u = s / 10
    doc.shaded(rrect(cx - 4 * u, cy - 3 * u, 8 * u, 6 * u, 1.2 * u), "#ffffff", "#dfe3ee",
               dx=-0.8 * u, dy=-0.8 * u, sw=s * 0.06)
    doc.flat(poly([(cx - 1.2 * u, cy - 1.8 * u), (cx + 2 * u, cy), (cx - 1.2 * u, cy + 1.8 * u)]),
             "#ff5f6d", sw=s * 0.04)


def icon_retry(doc, cx, cy, s):
    u = s / 10
    d = "M%s,%s A%s,%s 0 1 1 %s,%s" % (fmt(cx + 3 * u), fmt(cy + 0.8 * u), fmt(3.1 * u),
                                       fmt(3.1 * u), fmt(cx + 1.2 * u), fmt(cy - 2.9 * u))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
            % (d, OUT, fmt(2.2 * u)))
    doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="%s" stroke-linecap="round"/>'
            % (d, fmt(1.0 * u)))
    _white(doc, poly([(cx + 0.4 * u, cy - 4.8 * u), (cx + 3.4 * u, cy - 3.0 * u),
                      (cx + 0.6 * u, cy - 1.0 * u)]), s * 0.05)


def icon_cross(doc, cx, cy, s):
    u = s / 10
    for a in (45, -45):
        doc.add('<g transform="rotate(%s %s %s)">' % (a, fmt(cx), fmt(cy)))
        _white(doc, rrect(cx - 3.6 * u, cy - 0.9 * u, 7.2 * u, 1.8 * u, 0.9 * u), s * 0.06)
        doc.add("</g>")


def icon_forward(doc, cx, cy, s):
    u = s / 10
    for dx in (-2.0, 1.6):
        doc.shaded(poly([(cx + (dx - 2.2) * u, cy - 3.2 * u), (cx + (dx + 2.2) * u, cy),
                         (cx + (dx - 2.2) * u, cy + 3.2 * u)]), "#ffd447", "#f0a92b",
                   dx=0, dy=-0.8 * u, sw=s * 0.07)


def star_points(cx, cy, r_out, r_in, n, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(doc, cx, cy, r, colour="#fff6b0"):
    doc.flat(poly(star_points(cx, cy, r, r * 0.32, 4)), colour, sw=r * 0.18)


def new(w, h):
    return Doc(w, h)
