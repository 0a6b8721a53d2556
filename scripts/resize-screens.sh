#!/usr/bin/env bash
# Pictures of the screens laid out again when the window changes size. Each screen is brought
# up headless in a 480 x 720 window (as a player would reach it: touch scripts on the program
# clock, progress seeded by earlier runs), then resized with --resize-at to 400 x 900, to
# 1200 x 300, to 1920 x 1080 and back to 480 x 720, with a picture after each change. SDL's
# offscreen driver has no desktop to fill, so the 1920 x 1080 window stands in for fullscreen
# on a landscape desktop (the same frame size reaches the game); it also keeps the surface the
# window was made with, so pictures of another size are drawn again into a picture of their
# own at the frame's size (the way the ending's share picture is made). The five pictures of a screen
# are put side by side, each scaled to 300 pixels high, as docs/screens/resize-NAME.png; the
# pictures themselves stay in the work folder (kept with --keep DIR).
#
#   scripts/resize-screens.sh [--keep DIR] [NAME...]    names: see the cases below
#   PLOVANTIS=path/to/plovantis scripts/resize-screens.sh    use that binary (default: the
#                                                            release build, built if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

keep=""
if [ "${1:-}" = --keep ]; then
    keep=$2
    shift 2
fi
if [ -z "${PLOVANTIS:-}" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target plovantis
    PLOVANTIS="$root/build/release/src/plovantis"
fi
game=$PLOVANTIS
out="$root/docs/screens"
replays="$root/assets/stages/replays"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"  # the machine is shared

wanted=("$@")
want() {
    [ ${#wanted[@]} -eq 0 ] && return 0
    local w
    for w in "${wanted[@]}"; do [ "$w" = "$1" ] && return 0; done
    return 1
}

# tap SECONDS X Y: a 50 ms tap at design (X, Y).
tap() { awk -v t="$1" -v x="$2" -v y="$3" 'BEGIN { printf "%.3f down %s %s\n%.3f up %s %s\n", t, x, y, t + 0.05, x, y }'; }
# replay STAGE MODE OFFSET [UNTIL]: the stored replay on the program clock.
replay() {
    awk -v o="$3" -v u="${4:-1e9}" '!/^#/ && NF >= 2 && $1 < u { printf "%.6f %s\n", $1 + o, $2 }' \
        "$replays/STAGE_$1_mode$2.touches"
}
add() { awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'; }
stage_y() { awk -v s="$1" 'BEGIN { print 411.5 - 42 * (s - 1) }'; }
# The title's Start at 3.0 s, a stage at 5.0 s, the help overlay closed at 7.0 s: the run from
# 7.1 s (Japanese: the loading screen's start at 12.0 s, help at 14.0 s, the run from 14.1 s).
to_stage() {
    tap 3.0 160 96
    tap 5.0 160 "$(stage_y "$2")"
    if [ "$1" = ja ]; then
        tap 12.0 246.4 106
        tap 14.0 160 240
    else
        tap 7.0 160 240
    fi
}

# seed NAME RUNS...: a progress folder written by direct-entry runs ("STAGE:autoplay" clears,
# "STAGE:fail" fails once).
seed() {
    local name=$1 dir="$work/seed-$1" r stage how
    shift
    [ -d "$dir" ] && return 0
    mkdir -p "$dir"
    : >"$work/none.touches"
    for r in "$@"; do
        stage=${r%%:*}
        how=${r#*:}
        if [ "$how" = autoplay ]; then
            "$game" --headless --data-dir "$dir" --stage "$stage" --autoplay >/dev/null
        else
            "$game" --headless --data-dir "$dir" --stage "$stage" --touches "$work/none.touches" \
                >/dev/null
        fi
    done
}

readonly sizes=(480x720 400x900 1200x300 1920x1080 480x720)

# shot NAME SEED T0 STEP -- ARGS...: brings the screen up with ARGS in a 480 x 720 window (on
# a copy of the seed folder SEED, or fresh for ""), takes a picture at T0, then changes the
# window every STEP seconds and takes a picture STEP / 2 after each change; the montage.
shot() {
    local name=$1 seed=$2 t0=$3 step=$4
    shift 5
    want "$name" || return 0
    local data="$work/data-$name" args=() k t
    rm -rf "$data"
    mkdir -p "$data"
    [ -n "$seed" ] && cp "$work/seed-$seed/settings.json" "$data/"
    for k in 0 1 2 3 4; do
        t=$(awk -v a="$t0" -v s="$step" -v k="$k" 'BEGIN { print a + k * s }')
        if [ "$k" -gt 0 ]; then
            args+=(--resize-at "$(awk -v a="$t" -v s="$step" 'BEGIN { print a - s / 2 }')":"${sizes[$k]}")
        fi
        args+=(--screenshot-at "$t":"$work/$name-$k-${sizes[$k]}.png")
    done
    echo "+ plovantis --headless --window 480x720 $* ${args[*]}"
    "$game" --headless --window 480x720 --data-dir "$data" "$@" "${args[@]}" \
        --quit-after "$(add "$t" 0.05)" >"$work/$name.out" 2>"$work/$name.err" || {
        echo "resize-screens.sh: the run for $name failed:" >&2
        cat "$work/$name.err" >&2
        exit 1
    }
    montage "$work/$name"-[0-4]-*.png -resize x300 -tile x1 -geometry +6+0 -background '#404040' -colors 256 \
        "$out/resize-$name.png"
    if [ -n "$keep" ]; then
        mkdir -p "$keep"
        cp "$work/$name"-[0-4]-*.png "$keep/"
    fi
}

if want select || want lock; then
    seed cleared-1-2 1:autoplay 2:autoplay
fi
if want continue-offer; then
    seed stage2-tried 1:autoplay 2:fail 2:fail 2:fail 2:fail 2:fail
fi

shot title "" 3.0 0.4 -- --lang en
{ tap 3.0 160 96; } >"$work/select.touches"
shot select cleared-1-2 5.0 0.4 -- --lang en --touches "$work/select.touches"
{ tap 3.0 160 96; tap 5.0 160 "$(stage_y 4)"; } >"$work/lock.touches"
shot lock cleared-1-2 6.5 0.4 -- --lang en --test-ads --touches "$work/lock.touches"
{ tap 3.0 160 96; tap 5.0 160 "$(stage_y 1)"; } >"$work/loading.touches"
shot loading-ja "" 11.8 0.4 -- --lang ja --touches "$work/loading.touches"
shot game-help "" 1.0 0.4 -- --lang en --stage 1
shot game-run "" 3.0 0.4 -- --lang en --stage 1 --autoplay
{ replay 1 0 0 3; tap 3.0 28 450; } >"$work/pause.touches"
shot game-pause "" 4.5 0.4 -- --lang en --stage 1 --touches "$work/pause.touches"
# Stage 1 without a touch: killed 5.23 s into the run (12.33 s); the result overlay is up from
# 0.25 s after that and its count has settled 0.35 s later; the ending screen 1 s after it.
to_stage en 1 >"$work/failed.touches"
shot result-failed "" 12.95 0.15 -- --lang en --touches "$work/failed.touches"
shot ending-failed "" 15.4 0.4 -- --lang en --touches "$work/failed.touches"
# Stage 1 with its replay: the run ends at 43.75 s (50.85 s), the ending screen after 1.65 s.
{ to_stage en 1; replay 1 0 7.1; } >"$work/cleared.touches"
shot stage-clear "" 53.9 0.4 -- --lang en --touches "$work/cleared.touches"
# Stage 2 (sixth trial) with its replay up to 30 s: killed 32.07 s into the run (39.17 s), a
# new best past the first border: the continue offer.
{ to_stage en 2; replay 2 0 7.1 30; } >"$work/continue.touches"
shot continue-offer stage2-tried 42.7 0.4 -- --lang en --test-ads --touches "$work/continue.touches"

echo "resize-screens.sh: pictures in $out (resize-*.png)"
