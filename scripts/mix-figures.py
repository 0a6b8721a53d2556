#!/usr/bin/env python3
"""The game's mixed sound, measured: every stage of each mode played headless by its stored
replay with --audio-out (SDL_mixer on SDL's disk audio driver; the mix recorded and paced by the
virtual clock), then counted per stage: samples at full scale, clipping events (runs of
full-scale samples, a new event after 10 ms without one), the peak, the RMS of the whole run and
of its first two seconds (the music before the first press), in dBFS.

Give one game, or two (--before OLD) to print both side by side, e.g. the build before a change
to the mix and the build after it:

  scripts/mix-figures.py build/release/src/plovantis --before /path/to/old/plovantis

Standard library only; the recordings go to a temporary folder that is removed at the end.
"""

import argparse
import array
import math
import os
import subprocess
import sys
import tempfile

RATE = 44100  # frames per second; the recording is 16-bit signed stereo, little-endian
FULL = 32767
EVENT_GAP = RATE * 2 // 100  # 10 ms of stereo samples
MUSIC_SECONDS = 2.0


def record(game, stage, mode, folder, resources):
    raw = os.path.join(folder, "s%d-m%d.raw" % (stage, mode))
    data = os.path.join(folder, "data-s%d-m%d" % (stage, mode))
    args = [game, "--headless", "--stage", str(stage), "--mode", str(mode), "--autoplay",
            "--display-hz", "60", "--data-dir", data, "--audio-out", raw]
    if resources:
        args += ["--resources", resources]
    run = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        sys.exit("%s: stage %d mode %d: exit status %d\n%s" %
                 (game, stage, mode, run.returncode, run.stderr.strip()[-600:]))
    outcome = "cleared" if '"outcome":"cleared"' in run.stdout else "not cleared"
    samples = array.array("h")
    with open(raw, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    os.remove(raw)
    return samples, outcome


def rms_db(samples, count):
    count = min(count, len(samples))
    if count == 0:
        return float("-inf")
    total = sum((v / 32768.0) ** 2 for v in samples[:count])
    return 10.0 * math.log10(total / count + 1e-20)


def measure(samples):
    full = events = peak = 0
    last = -EVENT_GAP - 1
    for i, v in enumerate(samples):
        a = -v if v < 0 else v
        if a > peak:
            peak = a
        if a >= FULL:
            full += 1
            if i - last > EVENT_GAP:
                events += 1
            last = i
    return {
        "seconds": len(samples) / 2.0 / RATE,
        "full": full,
        "events": events,
        "peak": peak,
        "rms": rms_db(samples, len(samples)),
        "music": rms_db(samples, int(MUSIC_SECONDS * RATE * 2)),
    }


def figures(game, stages, modes, resources):
    rows = {}
    with tempfile.TemporaryDirectory(prefix="mix-figures.") as folder:
        for mode in modes:
            for stage in stages:
                samples, outcome = record(game, stage, mode, folder, resources)
                row = measure(samples)
                row["outcome"] = outcome
                rows[(stage, mode)] = row
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("game", help="the plovantis executable to measure")
    parser.add_argument("--before", help="an older plovantis to measure beside it")
    parser.add_argument("--stages", default="1-8", help="stages, e.g. 1-8 or 1,3 (default 1-8)")
    parser.add_argument("--modes", default="0,1", help="modes (default 0,1)")
    parser.add_argument("--resources", help="--resources for the game(s)")
    options = parser.parse_args()

    def numbers(text):
        if "-" in text:
            first, last = text.split("-", 1)
            return list(range(int(first), int(last) + 1))
        return [int(n) for n in text.split(",")]

    stages, modes = numbers(options.stages), numbers(options.modes)
    builds = [("after", options.game)]
    if options.before:
        builds.insert(0, ("before", options.before))
    results = [(name, figures(game, stages, modes, options.resources)) for name, game in builds]

    print("%-6s %-7s %7s %-11s %9s %7s %6s %9s %9s" %
          ("stage", "build", "seconds", "outcome", "full", "events", "peak", "RMS dB", "music dB"))
    totals = {name: [0, 0, 0.0] for name, _ in results}
    for mode in modes:
        for stage in stages:
            for name, rows in results:
                r = rows[(stage, mode)]
                totals[name][0] += r["full"]
                totals[name][1] += r["events"]
                totals[name][2] += r["seconds"]
                print("%-6s %-7s %7.1f %-11s %9d %7d %6d %9.2f %9.2f" %
                      ("%d/%d" % (stage, mode), name, r["seconds"], r["outcome"], r["full"],
                       r["events"], r["peak"], r["rms"], r["music"]))
    for name, (full, events, seconds) in totals.items():
        print("%s: %.1f s of play, %d samples at full scale, %d clipping events" %
              (name, seconds, full, events))
    if len(results) == 2:
        before, after = results[0][1], results[1][1]
        music = [after[k]["music"] - before[k]["music"] for k in after]
        whole = [after[k]["rms"] - before[k]["rms"] for k in after]
        print("RMS after - before: music %+.2f .. %+.2f dB, whole runs %+.2f .. %+.2f dB" %
              (min(music), max(music), min(whole), max(whole)))


if __name__ == "__main__":
    main()
