#!/usr/bin/env python3
"""Writes assets/art/<sheet>/<frame>.svg for every frame of assets/manifest.json.

Run once after changing the art code; the SVGs are committed and the build never runs this.
Sizes come from the manifest, so a drawing always has its frame's size."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import art_game  # noqa: E402
import art_screens  # noqa: E402


def main():
    root = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
    manifest = json.load(open(os.path.join(root, "assets", "manifest.json"), encoding="utf-8"))
    drawers = {}
    drawers.update(art_game.frames())
    drawers.update(art_screens.frames())
    only = set(sys.argv[1:])
    missing = []
    for sheet in manifest["sheets"]:
        for frame in sheet["frames"]:
            name = frame["name"]
            if only and name not in only:
                continue
            make = drawers.get(name)
            if make is None:
                missing.append(name)
                continue
            doc = make()
            w, h = frame["size"]
            if abs(doc.w - w) > 1e-6 or abs(doc.h - h) > 1e-6:
                sys.exit("%s is drawn %gx%g but the manifest says %gx%g" % (name, doc.w, doc.h, w, h))
            doc.save(os.path.join(root, "assets", "art", sheet["name"], name[:-4] + ".svg"))
    if missing:
        sys.exit("no drawing for: " + ", ".join(missing))


if __name__ == "__main__":
    main()
