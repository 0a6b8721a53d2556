#!/usr/bin/env python3
"""The include graph between the code's folders, and every include that points up a layer.

    python3 scripts/include-graph.py [--markdown] [--edges]

Reads every .h/.cpp/.inl under Engine/, Classes/, src/ and tools/ (tests, bench and fuzz are
the code's users, not part of it), resolves each quoted include to the folder of the file it
names, and prints folder -> the folders it includes. Each file belongs to one layer of
cmake/layers.txt (the table the build's include check reads); an include into a layer its own
may not use is an upward edge. Exit status: 0 when there is
none, 1 when there is one (listed with file:line), 2 on a usage error.
"""

import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_FOLDERS = ("Engine", "Classes", "src", "tools")
EXTENSIONS = (".h", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

TABLE = os.path.join(ROOT, "cmake", "layers.txt")


def read_table(path):
    """The layer table (its header explains the lines): layers bottom up as
    (name, prefixes, the layers it may include besides itself), and the layers that may use SDL."""
    order, uses, prefixes, sdl = [], {}, defaultdict(list), set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "layer":
                order.append(words[1])
                uses[words[1]] = {w for w in words[2:] if w != "-"}
            elif words[0] == "sdl":
                sdl.update(words[1:])
            elif words[0] == "path" and len(words) == 3:
                prefixes[words[2]].append(words[1])
            else:
                raise SystemExit(f"{path}: unknown line: {line.strip()}")
    return [(name, tuple(prefixes[name]), uses[name]) for name in order], sdl


LAYERS, MAY_USE_SDL = read_table(TABLE)
SDL_HEADER = re.compile(r"^(SDL[_A-Za-z0-9]*\.h|SDL2/.*)$")


def layer_of(path):
    """The layer of a repository path (a file or its stem), by its longest prefix."""
    best, length = None, -1
    for name, prefixes, _ in LAYERS:
        for prefix in prefixes:
            if (path == prefix or path.startswith(prefix + "/") or path.startswith(prefix + ".")) \
                    and len(prefix) > length:
                best, length = name, len(prefix)
    return best


def source_files():
    for top in SOURCE_FOLDERS:
        for folder, _, names in os.walk(os.path.join(ROOT, top)):
            for name in sorted(names):
                if name.endswith(EXTENSIONS):
                    yield os.path.relpath(os.path.join(folder, name), ROOT)


def resolve(including, target):
    """The repository path a quoted include names, or None outside the repository."""
    for candidate in (target, os.path.normpath(os.path.join(os.path.dirname(including), target))):
        if os.path.isfile(os.path.join(ROOT, candidate)):
            return candidate
    return None


def main(argv):
    markdown = "--markdown" in argv
    show_edges = "--edges" in argv
    unknown = [a for a in argv if a not in ("--markdown", "--edges")]
    if unknown:
        print("include-graph.py: unknown argument " + unknown[0], file=sys.stderr)
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    graph = defaultdict(lambda: defaultdict(int))  # folder -> included folder -> includes
    upward = []
    for path in source_files():
        folder = os.path.dirname(path)
        mine = layer_of(path)
        allowed = next(uses for name, _, uses in LAYERS if name == mine) | {mine}
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, target = match.groups()
                if SDL_HEADER.match(target):
                    graph[folder]["(SDL)"] += 1
                    if mine not in MAY_USE_SDL:
                        upward.append((path, number, target, mine, "SDL"))
                    continue
                if kind != '"':
                    continue
                resolved = resolve(path, target)
                if resolved is None:
                    continue
                other = os.path.dirname(resolved)
                if other != folder:
                    graph[folder][other] += 1
                theirs = layer_of(resolved)
                if theirs is not None and theirs not in allowed:
                    upward.append((path, number, target, mine, theirs))
    rows = sorted(graph.items())
    if markdown:
        print("| folder | layer | includes (folder: includes) |")
        print("|---|---|---|")
    for folder, targets in rows:
        listed = ", ".join(f"{t}: {n}" for t, n in sorted(targets.items()) if t != folder)
        if markdown:
            print(f"| `{folder}` | {layer_of(folder + '/x') or '-'} | {listed} |")
        else:
            print(f"{folder} -> {listed}")
    print()
    print(f"{len(upward)} include(s) point up a layer")
    if show_edges or upward:
        for path, number, target, mine, theirs in upward:
            print(f"  {path}:{number}: {mine} includes {target} ({theirs})")
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
