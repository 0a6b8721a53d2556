#!/usr/bin/env bash
# How much processor time the game takes on a screen, in a real window under Xvfb on the real
# clock: the CPU time (user + system, all threads, from /proc/PID/stat) spent over a stretch
# of wall-clock seconds, as a share of one core. Each state is reached as a player would, with
# xdotool, or with a stored replay (--autoplay, --touches):
#   title    the title at first launch (its Start button pulses)
#   paused   stage 1, the help overlay clicked away, Esc: the pause window over the run
#   cleared  stage 1 played with its replay: the ending screen with the stage-clear picture
#   offer    stage 2, sixth trial, played to a new best past the first border and killed:
#            the continue offer (a popup) over the ending screen (--test-ads)
#   run      stage 1 played with its replay, measured from 3 s into the run
#
#   scripts/cpu-still.sh --game PATH [--seconds S] [--states LIST]
#
# Prints one line per state: "state  cpu%  (ticks over seconds)". Everything started is ended
# on exit. Exit status: 0 measured, 2 bad usage, 77 a tool is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
# shellcheck source=SCRIPTDIR/real-window/lib.sh
source "$here/real-window/lib.sh"

RW_GAME=""
seconds=20
states=title,paused,cleared,offer,run
while [ $# -gt 0 ]; do
    case $1 in
        --game) RW_GAME=${2:-}; shift 2 ;;
        --seconds) seconds=${2:-}; shift 2 ;;
        --states) states=${2:-}; shift 2 ;;
        -h | --help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "cpu-still: unknown option $1" >&2; exit 2 ;;
    esac
done
if [ -z "$RW_GAME" ] || [ ! -x "$RW_GAME" ]; then
    echo "cpu-still: --game needs the plovantis binary" >&2
    exit 2
fi
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "cpu-still: $tool is missing"; exit 77; }
done
RW_WORK=$(mktemp -d)
trap 'rw_cleanup; rm -rf "$RW_WORK"' EXIT
# LP_NUM_THREADS: the game picks Mesa's rasteriser threads in a window unless it is set here.
replays="$root/assets/stages/replays"
ticks_per_second=$(getconf CLK_TCK)

# ticks PID: user + system time of the process so far, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# wait_log LOG TEXT TIMEOUT: waits until the log has a line with TEXT.
wait_log() {
    local _
    for _ in $(seq 1 $(($3 * 10))); do
        grep -q -- "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# measure NAME PID: prints the share of a core the process took over the next $seconds.
measure() {
    local a b
    a=$(ticks "$2")
    sleep "$seconds"
    b=$(ticks "$2")
    awk -v n="$1" -v a="$a" -v b="$b" -v s="$seconds" -v t="$ticks_per_second" \
        'BEGIN { printf "%-8s %6.1f %%  (%d ticks over %s s)\n", n, (b - a) / t / s * 100, b - a, s }'
}

# open STATE ARGS...: a fresh X server and data folder, the game started with ARGS; sets D,
# W, P and LOG.
open() {
    local name=$1
    shift
    DATA=$RW_WORK/$name-data
    LOG=$RW_WORK/$name.log
    mkdir -p "$DATA"
    rw_start_xvfb D || return 1
    rw_start_game "$D" "$LOG" P --data-dir "$DATA" "$@"
    rw_find_window "$D" "$P" W || return 1
    rw_use_window "$D" "$W"
}

# close: ends the game and its X server.
close() { rw_cleanup; }

run_state() {
    case $1 in
        title)
            open title || return 1
            sleep 3
            measure title "$P"
            ;;
        paused)
            open paused --stage 1 || return 1
            sleep 2
            rw_click "$D" "$W" 160 240
            sleep 1
            rw_key "$D" Escape
            sleep 2
            measure paused "$P"
            ;;
        cleared)
            open cleared --stage 1 --autoplay || return 1
            wait_log "$LOG" "achievement : 1" 180 || { echo "cleared: the run did not end"; return 1; }
            sleep 4
            measure cleared "$P"
            ;;
        offer)
            # Stage 1 cleared and stage 2 failed five times, by headless runs of the game.
            mkdir -p "$RW_WORK/offer-data"
            : >"$RW_WORK/none.touches"
            "$RW_GAME" --headless --data-dir "$RW_WORK/offer-data" --stage 1 --autoplay >/dev/null
            for _ in 1 2 3 4 5; do
                "$RW_GAME" --headless --data-dir "$RW_WORK/offer-data" --stage 2 \
                    --touches "$RW_WORK/none.touches" >/dev/null
            done
            awk '!/^#/ && NF >= 2 && $1 < 30' "$replays/STAGE_2_mode0.touches" >"$RW_WORK/offer.touches"
            DATA=$RW_WORK/offer-data
            LOG=$RW_WORK/offer.log
            rw_start_xvfb D || return 1
            rw_start_game "$D" "$LOG" P --data-dir "$DATA" --test-ads --stage 2 \
                --touches "$RW_WORK/offer.touches"
            rw_find_window "$D" "$P" W || return 1
            wait_log "$LOG" "isBestRecord : 1" 180 || { echo "offer: the run did not end"; return 1; }
            sleep 4
            measure offer "$P"
            ;;
        run)
            open run --stage 1 --autoplay || return 1
            sleep 3
            measure run "$P"
            ;;
        *)
            echo "cpu-still: unknown state $1" >&2
            return 2
            ;;
    esac
}

IFS=, read -r -a list <<<"$states"
for state in "${list[@]}"; do
    run_state "$state" || echo "$state: not measured (log: $LOG)"
    close
done
