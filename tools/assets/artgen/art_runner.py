"""The runner (16 x 30, facing right, feet on the bottom edge) and the princess."""
import math

from svgkit import OUT, circle, ellipse, fmt, path, rrect

SKIN, SKIN_SHADE = "#ffdcbc", "#f5b993"
CAP, CAP_SHADE = "#3d7bff", "#2a59cf"
SHIRT, SHIRT_SHADE = "#ff9d2e", "#e8741c"
PANTS, PANTS_FAR = "#39457f", "#27305c"
SHOE, SHOE_FAR = "#ff5260", "#c93447"

# knee and foot of the near and far legs, near and far hands, body lift (negative = up); wings:
# (root, angle, length, width, side, layer) with layer far (behind everything), back (over the
# body, under the head) or front (over the head, under the near arm)
POSES = {
    "walk1": dict(nl=((10.6, 25.2), (12.6, 28.4)), fl=((6.2, 25.6), (3.8, 27.8)),
                  nh=(5.0, 21.0), fh=(11.8, 19.2), bob=0.0),
    "walk2": dict(nl=((9.4, 25.6), (8.8, 28.4)), fl=((9.2, 24.2), (6.4, 26.2)),
                  nh=(6.8, 21.8), fh=(9.8, 21.4), bob=-0.7),
    "walk3": dict(nl=((6.2, 25.6), (3.8, 27.8)), fl=((10.6, 25.2), (12.6, 28.4)),
                  nh=(11.8, 19.2), fh=(5.0, 21.0), bob=0.0),
    "walk4": dict(nl=((9.2, 24.2), (6.4, 26.2)), fl=((9.4, 25.6), (8.8, 28.4)),
                  nh=(9.8, 21.4), fh=(6.8, 21.8), bob=-0.7),
    "jump1": dict(nl=((11.4, 25.0), (9.8, 28.4)), fl=((7.0, 25.6), (5.4, 28.4)),
                  nh=(3.4, 20.2), fh=(4.6, 21.4), bob=1.0),
    "jump2": dict(nl=((11.8, 23.4), (10.6, 26.4)), fl=((6.4, 25.4), (4.2, 28.0)),
                  nh=(14.2, 15.6), fh=(2.0, 13.4), bob=-0.8),
    "fly1": dict(nl=((8.8, 25.4), (7.6, 28.4)), fl=((7.2, 25.4), (5.6, 28.0)),
                 nh=(14.6, 14.8), fh=(13.8, 17.8), bob=-0.4,
                 wings=(((5.6, 17.8), -152, 5.0, 2.6, -1, "far"),
                        ((6.0, 18.2), -104, 12.0, 3.4, -1, "front"))),
    "fly2": dict(nl=((9.8, 25.6), (10.8, 28.6)), fl=((6.2, 25.6), (5.2, 28.6)),
                 nh=(13.8, 18.6), fh=(12.6, 20.8), bob=0.0,
                 wings=(((6.3, 17.0), 134, 7.4, 2.6, 1, "far"),
                        ((7.0, 18.0), 112, 9.6, 3.4, 1, "back"))),
    "enter": dict(nl=((9.2, 25.6), (9.8, 28.4)), fl=((6.8, 25.6), (6.2, 28.4)),
                  nh=(11.2, 22.4), fh=(4.8, 22.4), bob=0.0),
    "die": dict(nl=((11.0, 25.6), (12.4, 28.4)), fl=((5.2, 25.6), (3.6, 28.2)),
                nh=(14.6, 17.0), fh=(1.6, 13.2), bob=-0.4, face="dizzy"),
    "goal": dict(nl=((9.4, 25.6), (10.2, 28.4)), fl=((6.6, 25.6), (5.6, 28.4)),
                 nh=(11.4, 21.8), fh=(1.4, 11.0), bob=0.0, face="happy", peace=True),
}


def _limb(points, colour, width):
    d = "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"/><path d="%s" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            % (d, OUT, fmt(width + 1.3), d, colour, fmt(width)))


def _leg(doc, hip, knee, foot, pants, shoe):
    doc.add(_limb([hip, knee, foot], pants, 2.2))
    doc.flat(ellipse(foot[0] + 0.6, foot[1], 1.9, 1.25), shoe, sw=0.9)


WING, WING_SHADE, WING_FAR, QUILL = "#ffffff", "#cfdcf2", "#a9bde3", "#8da3cf"


def _wing(doc, root, angle, length, width, side=1, far=False):
    """A feathered wing from `root` (the upper back) pointing `angle` degrees (0 = right, y
    down): a smooth leading edge to the tip and three rounded feathers along the trailing edge,
    which lies on the clockwise side of the pointing direction (side 1) or the other (-1). The
    far wing is a shade darker."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy * side, ux * side

    def pt(u, v):
        return fmt(root[0] + u * ux + v * vx), fmt(root[1] + u * uy + v * vy)

    L, w = length, width
    d = "M%s,%s" % pt(0, -0.9 * w * 0.35)
    d += " C%s,%s %s,%s %s,%s" % (pt(0.35 * L, -0.75 * w) + pt(0.78 * L, -0.55 * w)
                                  + pt(L, 0.05 * w))
    # feather tips, from the wing tip back to the root
    tips = [(L, 0.05 * w), (0.68 * L, 0.7 * w), (0.38 * L, 0.95 * w), (0.08 * L, 0.8 * w)]
    for (u0, v0), (u1, v1) in zip(tips, tips[1:]):
        du, dv = u1 - u0, v1 - v0
        n = math.hypot(du, dv)
        cu, cv = (u0 + u1) / 2 + dv / n * 0.42 * n, (v0 + v1) / 2 - du / n * 0.42 * n
        d += " Q%s,%s %s,%s" % (pt(cu, cv) + pt(u1, v1))
    d += " Q%s,%s %s,%s Z" % (pt(-0.12 * L, 0.2 * w) + pt(0, -0.9 * w * 0.35))
    base, shade = (WING_SHADE, WING_FAR) if far else (WING, WING_SHADE)
    doc.shaded(path(d), base, shade, dx=0.7, dy=-0.7, sw=0.85)
    # the quills between the feathers
    for u, v in tips[1:3]:
        doc.add('<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="%s" stroke-width="0.5" '
                'stroke-linecap="round"/>' % (pt(u * 0.94, v * 0.55) + pt(u * 0.7, v * 0.25)
                                                + pt(u * 0.45, 0.02) + (QUILL,)))


def draw_runner(doc, pose, transform=None):
    p = POSES[pose]
    if transform:
        doc.add('<g transform="%s">' % transform)
    b = p["bob"]
    hip = (8.0, 22.6 + b)
    shoulder = (8.0, 17.6 + b)
    # far side first: it is behind the body
    wings = [((w[0][0], w[0][1] + b),) + w[1:] for w in p.get("wings", ())]
    for w in wings:
        if w[-1] == "far":
            _wing(doc, *w[:-1], far=True)
    _leg(doc, (hip[0] - 0.8, hip[1]), *p["fl"], PANTS_FAR, SHOE_FAR)
    doc.add(_limb([shoulder, p["fh"]], SHIRT_SHADE, 1.7))
    doc.flat(circle(p["fh"][0], p["fh"][1], 1.15), SKIN_SHADE, sw=0.8)
    if p.get("peace"):
        x, y = p["fh"]
        doc.add(_limb([(x - 0.3, y - 0.6), (x - 0.6, y - 2.8)], SKIN_SHADE, 0.8))
        doc.add(_limb([(x + 0.3, y - 0.6), (x + 1.0, y - 2.7)], SKIN_SHADE, 0.8))
    _leg(doc, (hip[0] + 0.6, hip[1]), *p["nl"], PANTS, SHOE)
    # body
    doc.shaded(rrect(4.4, 15.4 + b, 7.4, 8.2, 3.0), SHIRT, SHIRT_SHADE, dx=1.1, dy=-1.0, sw=1.0)
    doc.flat(rrect(4.6, 21.2 + b, 7.0, 2.4, 1.2), PANTS, sw=0.9)
    # the near wing lies over the back
    for w in wings:
        if w[-1] == "back":
            _wing(doc, *w[:-1], far=False)
    # head
    hx, hy = 8.2, 9.4 + b
    doc.flat(path("M%s,%s q-1.6,0.6 -1.4,2.6 q1.2,-0.2 1.9,-1.2 z"
                  % (fmt(hx - 5.6), fmt(hy + 0.4))), "#6b4430", sw=0.8)
    doc.shaded(circle(hx, hy, 6.3), SKIN, SKIN_SHADE, dx=1.2, dy=-1.0, sw=1.1)
    cap = path("M%s,%s A%s,%s 0 0 1 %s,%s L%s,%s Q%s,%s %s,%s Z" % tuple(
        fmt(v) for v in (hx - 6.3, hy - 0.2, 6.3, 6.1, hx + 6.1, hy - 1.0, hx + 8.0, hy - 0.6,
                         hx + 8.2, hy + 0.4, hx + 5.6, hy + 0.2)))
    doc.shaded(cap, CAP, CAP_SHADE, dx=0.9, dy=-0.9, sw=1.0)
    doc.flat(circle(hx - 0.8, hy - 3.6, 1.2), "#ffffff", sw=0.6)
    face = p.get("face")
    ex, ey = hx + 2.9, hy + 1.6
    if face == "dizzy":
        doc.add('<path d="M%s,%s l1.7,1.7 M%s,%s l1.7,-1.7" stroke="%s" stroke-width="0.8" '
                'stroke-linecap="round"/>' % (fmt(ex - 0.85), fmt(ey - 0.85), fmt(ex - 0.85),
                                              fmt(ey + 0.85), OUT))
        doc.flat(ellipse(hx + 2.4, hy + 4.0, 0.8, 0.9), OUT, sw=0)
    elif face == "happy":
        doc.add('<path d="M%s,%s q0.9,-1.2 1.8,0" fill="none" stroke="%s" stroke-width="0.8" '
                'stroke-linecap="round"/>' % (fmt(ex - 0.9), fmt(ey + 0.3), OUT))
        doc.add('<path d="M%s,%s q1.1,1.2 2.4,0" fill="%s" stroke="%s" stroke-width="0.6" '
                'stroke-linecap="round"/>' % (fmt(hx + 1.2), fmt(hy + 3.4), "#ff6f7d", OUT))
    else:
        doc.flat(ellipse(ex, ey, 0.85, 1.25), OUT, sw=0)
        doc.flat(circle(ex + 0.25, ey - 0.45, 0.35), "#ffffff", sw=0)
        doc.add('<path d="M%s,%s q0.8,0.6 1.6,0" fill="none" stroke="%s" stroke-width="0.6" '
                'stroke-linecap="round"/>' % (fmt(hx + 2.0), fmt(hy + 4.0), OUT))
    doc.flat(ellipse(hx + 4.4, hy + 3.2, 1.0, 0.6), "#ff9aa6", sw=0)
    for w in wings:
        if w[-1] == "front":
            _wing(doc, *w[:-1], far=False)
    # near arm over the body
    doc.add(_limb([shoulder, p["nh"]], SHIRT, 1.7))
    doc.flat(circle(p["nh"][0], p["nh"][1], 1.2), SKIN, sw=0.8)
    if transform:
        doc.add("</g>")


def draw_princess(doc, transform=None):
    """18 x 32, facing left towards the runner, standing on the bottom edge."""
    if transform:
        doc.add('<g transform="%s">' % transform)
    dress, dress_shade = "#ff86c0", "#e35d9f"
    hair, hair_shade = "#ffcf4a", "#f0a92b"
    # hair falling behind
    doc.shaded(path("M3.4,10 Q2.6,19 4.2,21 L13.8,21 Q15.4,19 14.6,10 Z"), hair, hair_shade,
               dx=0.8, dy=-0.6, sw=1.0)
    # dress
    doc.shaded(path("M5.6,16.5 L12.4,16.5 L16.6,30.2 Q9,31.8 1.4,30.2 Z"), dress, dress_shade,
               dx=1.4, dy=-0.6, sw=1.1, light="#ffc4e0",
               light_shape=path("M4,28 Q9,29.4 14,28 L14.4,29.4 Q9,30.8 3.6,29.4 Z"))
    doc.flat(rrect(5.2, 16.2, 7.6, 2.2, 1.1), "#ffffff", sw=0.8)
    # arms clasped in front
    doc.flat(circle(9, 21.2, 1.3), "#ffdcbc", sw=0.8)
    # head
    doc.shaded(circle(9, 9.8, 5.9), "#ffdcbc", "#f5b993", dx=-1.0, dy=-1.0, sw=1.1)
    doc.shaded(path("M3.1,10 Q3.4,3.4 9,3.6 Q14.6,3.4 14.9,10 Q12.6,7.4 10.8,6.8 Q8.2,9.2 3.1,10 Z"),
               hair, hair_shade, dx=0.6, dy=-0.6, sw=1.0)
    # crown
    doc.shaded(path("M5.6,4.4 L6.2,0.9 L7.8,2.6 L9,0.6 L10.2,2.6 L11.8,0.9 L12.4,4.4 Z"),
               "#ffe066", "#f0a92b", dx=0.5, dy=-0.4, sw=0.8)
    doc.flat(circle(9, 3.0, 0.6), "#ff5f6d", sw=0)
    # face looking left
    doc.flat(ellipse(6.2, 11.0, 0.8, 1.15), OUT, sw=0)
    doc.flat(circle(6.0, 10.6, 0.3), "#ffffff", sw=0)
    doc.flat(ellipse(5.0, 13.0, 0.9, 0.55), "#ff9aa6", sw=0)
    doc.add('<path d="M6.4,14 q0.7,0.5 1.4,0" fill="none" stroke="%s" stroke-width="0.55" '
            'stroke-linecap="round"/>' % OUT)
    if transform:
        doc.add("</g>")
