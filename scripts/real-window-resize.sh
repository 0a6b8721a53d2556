#!/usr/bin/env bash
# The game in a real X window under Xvfb, resized as a player would: the window is made
# 400 x 900, 1200 x 300, then as large as the 1920 x 1080 screen at its top-left corner (what
# fullscreen does under a window manager; Xvfb has none, so SDL's own fullscreen request would
# go unanswered) and 480 x 720 again, on the title and during a run, a screenshot after each
# change. Checks that each picture shows the title's sky at the top of the 3:4 column, and the
# run's pause button in its place at the top-left corner of the column.
#
#   scripts/real-window-resize.sh --game PATH [--keep DIR]
#
# Prints PASS or FAIL per check; exit status 0 all passed, 1 a check failed, 2 bad usage, 77 a
# tool is missing. Everything it starts is ended on exit.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/real-window/lib.sh
source "$here/real-window/lib.sh"

RW_GAME=""
keep=""
while [ $# -gt 0 ]; do
    case $1 in
        --game) RW_GAME=${2:-}; shift 2 ;;
        --keep) keep=${2:-}; shift 2 ;;
        -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "real-window-resize: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -x "$RW_GAME" ] || { echo "real-window-resize: --game needs the plovantis binary" >&2; exit 2; }
for tool in Xvfb xdotool import convert montage; do
    command -v "$tool" >/dev/null || { echo "real-window-resize: $tool is missing"; exit 77; }
done
RW_WORK=$(mktemp -d)
trap 'rw_cleanup; rm -rf "$RW_WORK"' EXIT
RW_SCREEN=1920x1080x24
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"

# The sizes, in order; "full" is the whole screen.
sizes=(480x720 400x900 1200x300 full 480x720)

# column W H: prints "left width" of the 3:4 column (the whole width unless wider than 3:4).
column() {
    awk -v w="$1" -v h="$2" 'BEGIN { c = w > 0.75 * h ? int(0.75 * h) : w; printf "%d %d\n", int((w - c) / 2), c }'
}

# colour FILE X Y: the pixel's colour as RRGGBB.
colour() { convert "$1" -crop "1x1+$2+$3" +repage -depth 8 -alpha off txt:- | grep -o '#[0-9A-F]\{6\}' | head -1 | tr -d '#'; }

# near HEX HEX TOLERANCE: true when every channel is within the tolerance.
near() {
    awk -v a="$1" -v b="$2" -v t="$3" '
        function h(c) { return index("0123456789ABCDEF", toupper(c)) - 1 }
        function byte(c, i) { return h(substr(c, i, 1)) * 16 + h(substr(c, i + 1, 1)) }
        BEGIN { for (i = 1; i <= 5; i += 2) { d = byte(a, i) - byte(b, i); if (d > t || -d > t) exit 1 } }'
}

# play NAME ARGS...: starts the game, resizes it through the sizes with a screenshot after
# each, and checks each picture with check_NAME FILE W H.
play() {
    local name=$1 D W P i size w h shot
    shift
    rw_start_xvfb D || return 1
    rw_start_game "$D" "$RW_WORK/$name.log" P --data-dir "$RW_WORK/$name-data" "$@"
    if ! rw_find_window "$D" "$P" W; then
        rw_fail "$name: window opens"
        return
    fi
    sleep 3
    for i in "${!sizes[@]}"; do
        size=${sizes[$i]}
        if [ "$size" = full ]; then
            DISPLAY=$D xdotool windowmove "$W" 0 0 windowsize "$W" 1920 1080
        else
            DISPLAY=$D xdotool windowsize "$W" "${size%x*}" "${size#*x}"
        fi
        sleep 1
        read -r w h < <(rw_window_size "$D" "$W")
        shot=$RW_WORK/$name-$i-${w}x$h.png
        rw_shot "$D" "$W" "$shot"
        "check_$name" "$shot" "$w" "$h"
    done
    montage "$RW_WORK/$name"-[0-4]-*.png -resize x300 -tile x1 -geometry +6+0 -colors 256 \
        -background '#404040' "$RW_WORK/window-resize-$name.png"
    rw_stop_pid "$P"
}

check_title() {
    local left col
    read -r left col < <(column "$2" "$3")
    for x in $((left + 3)) $((left + col / 2)) $((left + col - 4)); do
        if near "$(colour "$1" "$x" 1)" 59D5FE 10; then
            rw_pass "title $2x$3: sky at the top (x $x)"
        else
            rw_fail "title $2x$3: sky at the top (x $x): $(colour "$1" "$x" 1)"
        fi
    done
}

check_run() {
    local left col s x y c
    read -r left col < <(column "$2" "$3")
    # The pause button: a light blue disc 34 units across, 12.5 from the left and 15 from the
    # top; looked at 9 units left of its centre (beside its white sign, inside its outline).
    s=$(awk -v c="$col" 'BEGIN { print c / 320 }')
    x=$(awk -v l="$left" -v s="$s" 'BEGIN { printf "%d", l + (12.5 + 17 - 9) * s }')
    y=$(awk -v s="$s" 'BEGIN { printf "%d", (15 + 17) * s }')
    c=$(colour "$1" "$x" "$y")
    if near "$c" 52B4FF 24; then
        rw_pass "run $2x$3: the pause button at the top-left of the column"
    else
        rw_fail "run $2x$3: the pause button at the top-left of the column (pixel $x,$y is $c)"
    fi
}

play title
play run --stage 1 --autoplay

if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "$RW_WORK"/*.png "$keep/"
fi
rw_log "$RW_PASSES passed, $RW_FAILS failed"
[ "$RW_FAILS" -eq 0 ]
