#!/usr/bin/env bash
# The simulation compiled to WebAssembly (plovantis-sim.js under node) gives byte for byte the
# traces and the summaries (less the wall times) of the desktop build, on every stored replay,
# at 60 and 120 Hz, each also with 10 % frame jitter.
#   sim-traces.sh DESKTOP_SIM WEB_SIM_JS REPLAY_FOLDER
# Exit 77 (skipped) when the web build is not there.
set -euo pipefail
desktop=$1
web=$2
replays=$3
if [ ! -f "$web" ]; then
    echo "no web build ($web): skipped (cmake --preset web && cmake --build --preset web)"
    exit 77
fi
command -v node >/dev/null || { echo "node is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The wall times differ from run to run; everything else must not.
summary() { sed -E 's/"(stepSeconds|loadSeconds)":[^,}]*/"\1":_/g' "$1"; }

runs=0
failures=0
for script in "$replays"/STAGE_*_mode*.touches; do
    name=$(basename "$script" .touches)
    stage=${name#STAGE_}
    stage=${stage%%_*}
    mode=${name##*_mode}
    for clock in "60" "120" "60 --jitter 0.1 --seed 7" "120 --jitter 0.1 --seed 11"; do
        # shellcheck disable=SC2086  # the clock's words are separate options
        args=(--stage "$stage" --mode "$mode" --touches "$script" --display-hz $clock)
        tag="$name at --display-hz $clock"
        "$desktop" "${args[@]}" --trace "$work/desktop.csv" >"$work/desktop.json"
        node "$web" "${args[@]}" --trace "$work/web.csv" >"$work/web.json"
        runs=$((runs + 1))
        if ! cmp -s "$work/desktop.csv" "$work/web.csv"; then
            echo "FAIL $tag: the traces differ"
            diff "$work/desktop.csv" "$work/web.csv" | head -n 6 || true
            failures=$((failures + 1))
        elif [ "$(summary "$work/desktop.json")" != "$(summary "$work/web.json")" ]; then
            echo "FAIL $tag: the summaries differ"
            echo "  desktop: $(cat "$work/desktop.json")"
            echo "  web:     $(cat "$work/web.json")"
            failures=$((failures + 1))
        else
            echo "ok   $tag: $(wc -l <"$work/web.csv") trace lines, $(summary "$work/web.json" | grep -o '"outcome":"[a-z]*"')"
        fi
    done
done
echo "$((runs - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
