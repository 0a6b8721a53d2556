"""Advance widths from a TrueType file (cmap format 4 + hmtx), so generated labels fit their
frames exactly. Only what the art generator needs; no kerning."""
import struct


class Metrics:
    def __init__(self, path):
        data = open(path, "rb").read()
        num_tables = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(num_tables):
            tag, _, off, length = struct.unpack(">4sIII", data[12 + 16 * i: 28 + 16 * i])
            tables[tag.decode("latin-1")] = (off, length)
        head = tables["head"][0]
        self.units_per_em = struct.unpack(">H", data[head + 18: head + 20])[0]
        hhea = tables["hhea"][0]
        num_hmetrics = struct.unpack(">H", data[hhea + 34: hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i: hmtx + 4 * i + 2])[0]
                         for i in range(num_hmetrics)]
        self.cmap = {}
        cmap = tables["cmap"][0]
        n = struct.unpack(">H", data[cmap + 2: cmap + 4])[0]
        for i in range(n):
            pid, eid, off = struct.unpack(">HHI", data[cmap + 4 + 8 * i: cmap + 12 + 8 * i])
            sub = cmap + off
            if struct.unpack(">H", data[sub: sub + 2])[0] == 4 and pid in (0, 3):
                self._format4(data, sub)
                break

    def _format4(self, data, sub):
        segx2 = struct.unpack(">H", data[sub + 6: sub + 8])[0]
        seg = segx2 // 2
        ends = struct.unpack(">%dH" % seg, data[sub + 14: sub + 14 + segx2])
        starts_off = sub + 16 + segx2
        starts = struct.unpack(">%dH" % seg, data[starts_off: starts_off + segx2])
        delta_off = starts_off + segx2
        deltas = struct.unpack(">%dh" % seg, data[delta_off: delta_off + segx2])
        range_off = delta_off + segx2
        ranges = struct.unpack(">%dH" % seg, data[range_off: range_off + segx2])
        for s in range(seg):
            for c in range(starts[s], ends[s] + 1):
                if c == 0xFFFF:
                    continue
                if ranges[s] == 0:
                    g = (c + deltas[s]) & 0xFFFF
                else:
                    p = range_off + 2 * s + ranges[s] + 2 * (c - starts[s])
                    g = struct.unpack(">H", data[p: p + 2])[0]
                    if g:
                        g = (g + deltas[s]) & 0xFFFF
                self.cmap[c] = g

    def width(self, text, size):
        """Advance width of text at a font size in design units."""
        total = 0
        for ch in text:
            g = self.cmap.get(ord(ch), 0)
            total += self.advances[min(g, len(self.advances) - 1)]
        return total * size / self.units_per_em
