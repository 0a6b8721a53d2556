"""Small SVG building kit for the game's art: flat shapes with one step of shading and a dark
rounded outline, and labels fitted to their frames. All coordinates are design units, y down."""
import os

from ttf_metrics import Metrics

OUT = "#3b2c4a"          # the outline colour of everything
LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
JAPANESE_FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
_latin = Metrics(LATIN_FONT)
_japanese = Metrics(JAPANESE_FONT)


def is_japanese(text):
    return any(ord(c) > 0x2000 for c in text)


def fmt(v):
    s = ("%.3f" % v).rstrip("0").rstrip(".")
    return s if s != "-0" else "0"


class Doc:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs, self.body = [], []
        self._n = 0

    def uid(self, prefix="i"):
        self._n += 1
        return "%s%d" % (prefix, self._n)

    def add(self, xml):
        self.body.append(xml)
        return self

    def defn(self, xml):
        self.defs.append(xml)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a))
                    for o, c, a in stops)
        self.defn('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                  % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s))
        return "url(#%s)" % gid

    def shaded(self, shape, base, shade, dx=-1.4, dy=-1.4, sw=1.2, outline=OUT, light=None,
               light_shape=None):
        """shape is an element with '{a}' where its attributes go. The shade is the part of the
        shape not covered by the shape moved by (dx, dy): a crescent on the far side."""
        cid = self.uid("c")
        self.defn('<clipPath id="%s">%s</clipPath>' % (cid, shape.format(a="")))
        parts = ['<g clip-path="url(#%s)">' % cid,
                 shape.format(a='fill="%s"' % shade),
                 '<g transform="translate(%s %s)">%s</g>' % (fmt(dx), fmt(dy),
                                                              shape.format(a='fill="%s"' % base))]
        if light and light_shape:
            parts.append(light_shape.format(a='fill="%s"' % light))
        parts.append("</g>")
        if sw > 0:
            parts.append(shape.format(a='fill="none" stroke="%s" stroke-width="%s" '
                                        'stroke-linejoin="round" stroke-linecap="round"'
                                        % (outline, fmt(sw))))
        self.add("".join(parts))

    def flat(self, shape, fill, sw=1.2, outline=OUT):
        stroke = ('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                  % (outline, fmt(sw))) if sw > 0 else ""
        self.add(shape.format(a='fill="%s" %s' % (fill, stroke)))

    def text(self, x, y, s, size, fill="#ffffff", anchor="middle", outline=OUT, ow=None,
             max_width=None, rotate=None, opacity=1.0, letter_spacing=0):
        """A label whose visual centre line is y. The outline is drawn under the fill, so it
        thickens the letters outwards; max_width shrinks the size to fit."""
        jp = is_japanese(s)
        metrics = _japanese if jp else _latin
        width = metrics.width(s, size) + letter_spacing * max(0, len(s) - 1)
        if max_width and width > max_width:
            size *= max_width / width
            width = max_width
        if ow is None:
            ow = size * 0.16
        family = "IPAGothic" if jp else "DejaVu Sans"
        weight = "normal" if jp else "bold"
        base = y + size * 0.36
        common = ('x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" '
                  'text-anchor="%s"%s' % (fmt(x), fmt(base), family, weight, fmt(size), anchor,
                                          ' letter-spacing="%s"' % fmt(letter_spacing)
                                          if letter_spacing else ""))
        esc = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
        layers = []
        if outline and ow > 0:
            layers.append('<text %s fill="%s" stroke="%s" stroke-width="%s" '
                          'stroke-linejoin="round">%s</text>' % (common, outline, outline,
                                                                  fmt(ow * 2), esc))
        # IPA Gothic has one weight; a thin stroke in the fill colour makes it bold.
        embolden = (' stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                    % (fill, fmt(size * 0.06))) if jp else ""
        layers.append('<text %s fill="%s"%s>%s</text>' % (common, fill, embolden, esc))
        g = "".join(layers)
        attrs = []
        if rotate is not None:
            attrs.append('transform="rotate(%s %s %s)"' % (fmt(rotate), fmt(x), fmt(y)))
        if opacity < 1:
            attrs.append('opacity="%s"' % fmt(opacity))
        self.add("<g %s>%s</g>" % (" ".join(attrs), g) if attrs else g)
        return width

    def group(self, inner, transform):
        self.add('<g transform="%s">%s</g>' % (transform, "".join(inner)))

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" '
                'viewBox="0 0 %s %s">\n<defs>%s</defs>\n%s\n</svg>\n'
                % (fmt(self.w), fmt(self.h), fmt(self.w), fmt(self.h), "".join(self.defs),
                   "\n".join(self.body)))

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(self.svg())


def text_width(s, size):
    return (_japanese if is_japanese(s) else _latin).width(s, size)


def rrect(x, y, w, h, r):
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" {a}/>'
            % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(r)))


def circle(cx, cy, r):
    return '<circle cx="%s" cy="%s" r="%s" {a}/>' % (fmt(cx), fmt(cy), fmt(r))


def ellipse(cx, cy, rx, ry):
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" {a}/>'
            % (fmt(cx), fmt(cy), fmt(rx), fmt(ry)))


def path(d):
    return '<path d="%s" {a}/>' % d


def poly(points):
    return '<polygon points="%s" {a}/>' % " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
