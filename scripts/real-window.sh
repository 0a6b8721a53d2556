#!/usr/bin/env bash
# Plays plovantis in a real X window under Xvfb as a player would: real key presses and mouse
# clicks through xdotool (XTEST), the real clock, screenshots of the window, and a PASS or FAIL
# line per check. Everything it starts is ended on exit, also on failure.
#
#   scripts/real-window.sh [--game PATH] [--steps 1,...,7] [--work DIR] [--keep DIR]
#                          [--window WxH] [--jobs N] [--only S:M,...]
#
#   --game PATH    the plovantis binary (default: $PLOVANTIS, else build/dev/src/plovantis)
#   --steps LIST   which steps to run (default 1,2,4,6,7; step 3 plays all 16 replays, minutes)
#     1  --stage 1: help overlay, a click closes it, Space jumps, Esc pauses, Resume continues,
#        SIGTERM ends it between two frames: "interrupted", status 143
#     2  the flow: title, Start, select, stage 1, Space presses, Esc, Title, back at the title
#     3  --stage N --mode M --autoplay for all 8 stages x 2 modes on the real frame clock:
#        each must clear (the finish count in the settings file)
#     4  focus loss (another window takes the focus; the window is unmapped) pauses a run,
#        the pause window is on the window while the game is away and still there when back
#     5  the keyboard alone: launch, Return, Return, Space, stage 1 played with Space at its
#        replay's times, cleared, Return on the ending, back at the title; no mouse event
#     6  a game controller (SDL's virtual pad): A, A, A, Start, B in a run, B to the title
#     7  a second copy on the same data folder: a message box when not started from a
#        terminal, status 2 either way
#   --work DIR     screenshots, logs, data folders (default: a new temporary folder, removed
#                  when every check passed)
#   --keep DIR     copy the screenshots worth keeping there, as window-*.png
#   --window WxH   the window size (default: the game's own, 480x720)
#   --jobs N       step 3: runs at once, each on its own X server (default 4)
#   --only LIST    step 3: only these stage:mode pairs (e.g. 6:0,8:1)
#
# Exit status: 0 all passed, 1 a check failed, 2 bad usage, 77 a tool is missing (skipped).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
# shellcheck source=SCRIPTDIR/real-window/lib.sh
source "$here/real-window/lib.sh"
# shellcheck source=SCRIPTDIR/real-window/steps.sh
source "$here/real-window/steps.sh"
# shellcheck source=SCRIPTDIR/real-window/autoplay.sh
source "$here/real-window/autoplay.sh"
# shellcheck source=SCRIPTDIR/real-window/keys.sh
source "$here/real-window/keys.sh"

RW_GAME=${PLOVANTIS:-$root/build/dev/src/plovantis}
steps=1,2,4,6,7
RW_WORK=""
keep=""
window=""
RW_JOBS=4
RW_ONLY=""
RW_REPLAYS=$root/assets/stages/replays

usage() { sed -n '2,26p' "$0" | sed 's/^# \{0,1\}//'; }

while [ $# -gt 0 ]; do
    case $1 in
        --game) RW_GAME=${2:-}; shift 2 ;;
        --steps) steps=${2:-}; shift 2 ;;
        --work) RW_WORK=${2:-}; shift 2 ;;
        --keep) keep=${2:-}; shift 2 ;;
        --window) window=${2:-}; shift 2 ;;
        --jobs) RW_JOBS=${2:-}; shift 2 ;;
        --only) RW_ONLY=${2:-}; shift 2 ;;
        -h | --help) usage; exit 0 ;;
        *) echo "real-window: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
done

# Xvfb (xvfb), xdotool (xdotool), xlogo (x11-apps), xwininfo (x11-utils), import and convert
# (imagemagick).
for tool in Xvfb xdotool xlogo xwininfo import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool not installed (Debian packages: xvfb xdotool x11-apps x11-utils" \
            "imagemagick)"
        exit 77
    fi
done
if [ ! -x "$RW_GAME" ]; then
    echo "real-window: no game at $RW_GAME (build it, or give --game)" >&2
    exit 2
fi
if [ -n "$window" ] && ! [[ $window =~ ^[0-9]+x[0-9]+$ ]]; then
    echo "real-window: --window needs WxH" >&2
    exit 2
fi
if ! [[ $RW_JOBS =~ ^[1-9][0-9]?$ ]]; then
    echo "real-window: --jobs needs a number from 1 to 99" >&2
    exit 2
fi

own_work=0
if [ -z "$RW_WORK" ]; then
    RW_WORK=$(mktemp -d "${TMPDIR:-/tmp}/real-window.XXXXXX")
    own_work=1
fi
mkdir -p "$RW_WORK" || exit 2
RW_WORK=$(cd "$RW_WORK" && pwd)
RW_SHOTS=$RW_WORK/shots
mkdir -p "$RW_SHOTS"
RW_WINDOW_ARGS=()
[ -n "$window" ] && RW_WINDOW_ARGS=(--window "$window")
# Mesa's software rasteriser starts a thread per core by default; the machine is shared.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# shellcheck disable=SC2317 # called by the EXIT trap
finish() {
    local status=$?
    rw_cleanup
    if [ -n "$keep" ] && [ -d "$RW_SHOTS" ]; then
        mkdir -p "$keep"
        local f
        for f in "$RW_SHOTS"/window-*.png; do
            [ -e "$f" ] && cp "$f" "$keep/"
        done
    fi
    if [ "$own_work" = 1 ] && [ "$RW_FAILS" = 0 ] && [ "$status" = 0 ]; then
        rm -rf "$RW_WORK"
    elif [ -d "$RW_WORK" ]; then
        echo "real-window: logs and screenshots kept in $RW_WORK"
    fi
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "real-window: game $RW_GAME"
IFS=, read -r -a step_list <<<"$steps"
for step in "${step_list[@]}"; do
    case $step in
        1) rw_step_stage ;;
        2) rw_step_flow ;;
        3) rw_step_autoplay ;;
        4) rw_step_focus ;;
        5) rw_step_keys ;;
        6) rw_step_pad ;;
        7) rw_step_second_copy ;;
        *) echo "real-window: no step $step" >&2; exit 2 ;;
    esac
    rw_cleanup
done

echo "$RW_PASSES passed, $RW_FAILS failed"
if [ "$RW_FAILS" -gt 0 ]; then
    for f in "${RW_FAILED_STEPS[@]}"; do echo "  failed: $f"; done
    exit 1
fi
exit 0
