#!/usr/bin/env python3
"""Assembles the game's web page from a web build and a desktop build's resources.

  assemble_page.py --source REPO --resources DIR --work DIR --page DIR --file-packager PATH

- The resources (DIR: a desktop build's Resources) are mirrored into WORK/Resources, the
  vector font cut down to the characters the game's texts can show: printable ASCII and every
  other character written in the game's sources (the Japanese texts live there).
- WORK/Resources is packaged as PAGE/plovantis.data (+ its loader PAGE/plovantis-data.js), at
  /Resources in the program's files, again only when something in it changed. The files no
  screen needs until a run has ended or the Extreme mode is open (LATER: the ending, clear and
  Extreme music) go into PAGE/plovantis-later.data (+ PAGE/plovantis-later-data.js) instead,
  which the page fetches after the first frame: the download before the first frame is smaller
  by them.
- The page's own files (REPO/web) and the icons (drawn from the runner's picture) go beside the
  program; the service worker gets the list of files and a version made of their contents.
"""
import argparse
import filecmp
import hashlib
import json
import os
import shutil
import subprocess
import sys

PAGE_FILES = ["index.html", "page.js", "manifest.webmanifest"]
ICON_SIZES = [192, 512]
ICON_SOURCE = "assets/art/main_gameimage/main_char_walk_1.svg"
ICON_BACKGROUND = "#2d8fd8"
FONT = "fonts/main_font.ttf"
# Not needed before a run ends (the ending and clear music) or before the Extreme mode is open;
# the game loads a music file when it is first played, so one that has not arrived yet is
# only silent.
LATER = ["sounds/BGM_Ending.wav", "sounds/BGM_Clear.wav", "sounds/BGM_InGameExtreme.mp3"]


def game_characters(source):
    """Every character the game's texts can hold: printable ASCII and whatever else its
    sources write."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in ("Classes", "Engine"):
        for root, _, files in os.walk(os.path.join(source, folder)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        chars.update(c for c in f.read() if ord(c) > 0x7F)
    return "".join(sorted(chars))


def subset_font(source_font, out_font, text):
    from fontTools import subset  # Debian's python3-fonttools

    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(source_font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    subset.save_font(font, out_font, options)


def mirror(src, dst, skip):
    """Copies the tree src over dst, file by file when they differ; removes what src lacks.
    Returns whether dst changed."""
    changed = False
    wanted = set()
    for root, _, files in os.walk(src):
        rel_root = os.path.relpath(root, src)
        for name in files:
            rel = os.path.normpath(os.path.join(rel_root, name))
            wanted.add(rel)
            if rel in skip:
                continue
            target = os.path.join(dst, rel)
            if not os.path.exists(target) or not filecmp.cmp(os.path.join(src, rel), target, shallow=False):
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copy2(os.path.join(src, rel), target)
                changed = True
    for root, _, files in os.walk(dst):
        for name in files:
            rel = os.path.normpath(os.path.relpath(os.path.join(root, name), dst))
            if rel not in wanted:
                os.remove(os.path.join(root, name))
                changed = True
    return changed


def file_hash(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def main():
    parser = argparse.ArgumentParser()
    for option in ("--source", "--resources", "--work", "--page", "--file-packager"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()

    if not os.path.isdir(args.resources):
        sys.exit("assemble_page: no resources in %s (build plovantis_resources there)" % args.resources)
    resources = os.path.join(args.work, "Resources")
    os.makedirs(resources, exist_ok=True)
    os.makedirs(args.page, exist_ok=True)
    later = [os.path.normpath(name) for name in LATER]
    changed = mirror(args.resources, resources, {os.path.normpath(FONT)} | set(later))
    for rel in later:  # from a page assembled before these files went into the later package
        stale = os.path.join(resources, rel)
        if os.path.exists(stale):
            os.remove(stale)
            changed = True
    later_resources = os.path.join(args.work, "Later")
    later_changed = False
    for rel in later:
        source_file = os.path.join(args.resources, rel)
        if not os.path.exists(source_file):
            sys.exit("assemble_page: %s is missing from %s" % (rel, args.resources))
        target = os.path.join(later_resources, rel)
        if not os.path.exists(target) or not filecmp.cmp(source_file, target, shallow=False):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy2(source_file, target)
            later_changed = True

    # The font: cut again when its source or the characters change.
    text = game_characters(args.source)
    font_source = os.path.join(args.resources, FONT)
    font_out = os.path.join(resources, FONT)
    font_key = hashlib.sha256((file_hash(font_source) + text).encode()).hexdigest()
    key_file = os.path.join(args.work, "font.key")
    if not os.path.exists(font_out) or not os.path.exists(key_file) or open(key_file).read() != font_key:
        subset_font(font_source, font_out, text)
        with open(key_file, "w") as f:
            f.write(font_key)
        changed = True

    data = os.path.join(args.page, "plovantis.data")
    loader = os.path.join(args.page, "plovantis-data.js")
    if changed or not os.path.exists(data) or not os.path.exists(loader):
        subprocess.run([sys.executable, args.file_packager, data, "--preload", resources + "@/Resources",
                        "--js-output=" + loader], check=True, stdout=subprocess.DEVNULL)
    later_data = os.path.join(args.page, "plovantis-later.data")
    later_loader = os.path.join(args.page, "plovantis-later-data.js")
    if later_changed or not os.path.exists(later_data) or not os.path.exists(later_loader):
        subprocess.run([sys.executable, args.file_packager, later_data, "--preload",
                        later_resources + "@/Resources", "--js-output=" + later_loader],
                       check=True, stdout=subprocess.DEVNULL)

    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(args.source, "web", name), os.path.join(args.page, name))
    for size in ICON_SIZES:
        icon = os.path.join(args.page, "icon-%d.png" % size)
        if not os.path.exists(icon):
            figure = os.path.join(args.work, "icon-figure-%d.png" % size)
            subprocess.run(["rsvg-convert", "-h", str(size * 3 // 4), "-o", figure,
                            os.path.join(args.source, ICON_SOURCE)], check=True)
            subprocess.run(["convert", "-size", "%dx%d" % (size, size), "xc:" + ICON_BACKGROUND, figure,
                            "-gravity", "center", "-composite", icon], check=True)

    cached = ["./", "index.html", "page.js", "manifest.webmanifest", "plovantis.js", "plovantis.wasm",
              "plovantis.data", "plovantis-data.js", "plovantis-later.data",
              "plovantis-later-data.js"] + ["icon-%d.png" % s for s in ICON_SIZES]
    version = hashlib.sha256()
    for name in cached[1:]:
        version.update(file_hash(os.path.join(args.page, name)).encode())
    with open(os.path.join(args.source, "web", "sw.js")) as f:
        worker = f.read()
    worker = worker.replace("__VERSION__", version.hexdigest()[:16]).replace("__FILES__", json.dumps(cached))
    with open(os.path.join(args.page, "sw.js"), "w") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
