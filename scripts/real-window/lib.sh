# shellcheck shell=bash
# Helpers for driving plovantis in a real X window (sourced by scripts/real-window.sh).
#
# Coordinates: the game's design units (320 wide, origin bottom-left, y up). A window of
# W x H pixels shows design width 320 at scale s = W / 320 and a visible height of H / s, so
# design (x, y) is window pixel (x * s, H - y * s) from the top-left.
#
# Everything started here (X servers, games, helper windows) is recorded in RW_PIDS and ended
# by rw_cleanup, which the caller installs as an EXIT trap.

RW_PIDS=()
RW_PASSES=0
RW_FAILS=0
RW_FAILED_STEPS=()

rw_log() { printf '%s\n' "$*"; }

rw_pass() {
    RW_PASSES=$((RW_PASSES + 1))
    printf 'PASS  %s\n' "$*"
}

rw_fail() {
    RW_FAILS=$((RW_FAILS + 1))
    RW_FAILED_STEPS+=("$*")
    printf 'FAIL  %s\n' "$*"
}

# rw_check NAME COMMAND...: PASS when the command succeeds, FAIL otherwise.
rw_check() {
    local name=$1
    shift
    if "$@"; then
        rw_pass "$name"
    else
        rw_fail "$name"
    fi
}

rw_track() { RW_PIDS+=("$1"); }

# Ends one process we started (by pid), and waits for it briefly; a process that ignores
# SIGTERM gets SIGKILL after two seconds.
rw_stop_pid() {
    local pid=$1 _
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    for _ in $(seq 1 20); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

rw_cleanup() {
    local i
    # Newest first: games before the X servers they draw on.
    for ((i = ${#RW_PIDS[@]} - 1; i >= 0; i--)); do
        rw_stop_pid "${RW_PIDS[i]}"
    done
    RW_PIDS=()
}

# ------------------------------------------------------------------ the X server

# rw_font_path: a font folder for the X server (made once in the work folder): DejaVu Sans
# (fonts-dejavu-core) as a scalable core font, so SDL's X11 message box can write its text on
# a bare Xvfb that has only the built-in "fixed" font.
rw_font_path() {
    local dir=$RW_WORK/xfonts ttf=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    if [ ! -f "$dir/fonts.dir" ] && [ -f "$ttf" ]; then
        mkdir -p "$dir"
        ln -sf "$ttf" "$dir/DejaVuSans.ttf"
        printf '%s\n' 2 \
            "DejaVuSans.ttf -misc-dejavu sans-medium-r-normal--0-0-0-0-p-0-iso10646-1" \
            "DejaVuSans.ttf -misc-dejavu sans-medium-r-normal--0-0-0-0-p-0-iso8859-1" \
            >"$dir/fonts.dir"
    fi
    if [ -f "$dir/fonts.dir" ]; then
        printf 'built-ins,%s\n' "$dir"
    else
        printf 'built-ins\n'
    fi
}

# rw_start_xvfb VAR: starts Xvfb on a display number it chooses itself (-displayfd), and sets
# VAR to ":N". Returns 1 when no server came up within ten seconds.
rw_start_xvfb() {
    local var=$1 fifo pid display="" fonts
    fifo=$(mktemp -u "${RW_WORK}/displayfd.XXXXXX")
    fonts=$(rw_font_path)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${RW_SCREEN:-1280x1280x24}" -nolisten tcp -noreset -fp "$fonts" \
        3>"$fifo" >"${RW_WORK}/xvfb.$$.$RANDOM.log" 2>&1 &
    pid=$!
    rw_track "$pid"
    read -r -t 10 display <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$display" ]; then
        rw_log "Xvfb did not report a display"
        return 1
    fi
    printf -v "$var" ':%s' "$display"
}

# ------------------------------------------------------------------ the game

# rw_start_game DISPLAY LOG PIDVAR ARGS...: starts plovantis on DISPLAY (a window, the real
# clock), its output to LOG; sets PIDVAR to its pid.
rw_start_game() {
    local display=$1 log=$2 var=$3
    shift 3
    DISPLAY=$display SDL_AUDIODRIVER=${RW_AUDIO_DRIVER:-dummy} \
        "$RW_GAME" --verbose "$@" >"$log" 2>&1 &
    local pid=$!
    rw_track "$pid"
    printf -v "$var" '%s' "$pid"
}

# rw_find_window DISPLAY PID WIDVAR: waits (at most 20 s) for the game's window, by the
# process id the window carries, and focuses it.
rw_find_window() {
    local display=$1 pid=$2 var=$3 wid="" _
    for _ in $(seq 1 200); do
        wid=$(DISPLAY=$display xdotool search --onlyvisible --pid "$pid" --name '^Plovantis$' \
            2>/dev/null | head -n 1)
        [ -n "$wid" ] && break
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    [ -n "$wid" ] || return 1
    printf -v "$var" '%s' "$wid"
    DISPLAY=$display xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

# rw_window_size DISPLAY WID: prints "W H" of the window in pixels.
rw_window_size() {
    DISPLAY=$1 xdotool getwindowgeometry "$2" |
        awk '/Geometry:/ { split($2, a, "x"); print a[1], a[2] }'
}

# The window's size "W H" that the coordinate helpers below use: set it with rw_use_window
# once the window is found (the tests never resize it).
RW_SIZE="480 720"

rw_use_window() { RW_SIZE=$(rw_window_size "$1" "$2"); }

# rw_pixel X Y: prints the window pixel "px py" of design point (X, Y).
rw_pixel() {
    awk -v s="$RW_SIZE" -v x="$1" -v y="$2" 'BEGIN {
        split(s, a, " "); k = a[1] / 320.0
        printf "%d %d\n", x * k + 0.5, a[2] - y * k + 0.5 }'
}

# rw_visible_height: the visible height in design units.
rw_visible_height() {
    awk -v s="$RW_SIZE" 'BEGIN { split(s, a, " "); printf "%.3f\n", a[2] * 320.0 / a[1] }'
}

# ------------------------------------------------------------------ input (XTEST, as a player)

# rw_click DISPLAY WID X Y: a left click at design point (X, Y) of the window.
rw_click() {
    local p
    p=$(rw_pixel "$3" "$4")
    # shellcheck disable=SC2086
    DISPLAY=$1 xdotool mousemove --window "$2" $p click 1
}

# rw_key DISPLAY KEY...: key presses to the focused window.
rw_key() {
    local display=$1
    shift
    DISPLAY=$display xdotool key "$@"
}

# ------------------------------------------------------------------ pictures

# rw_shot DISPLAY WID FILE: a screenshot of the window's contents (PNG).
rw_shot() {
    DISPLAY=$1 import -window "$2" "$3"
}

# rw_crop_args X0 Y0 X1 Y1: the pixel crop geometry "WxH+L+T" of a design rect.
rw_crop_args() {
    awk -v s="$RW_SIZE" -v x0="$1" -v y0="$2" -v x1="$3" -v y1="$4" 'BEGIN {
        split(s, a, " "); k = a[1] / 320.0
        l = int(x0 * k); r = int(x1 * k); t = int(a[2] - y1 * k); b = int(a[2] - y0 * k)
        if (l < 0) l = 0; if (t < 0) t = 0
        printf "%dx%d+%d+%d\n", r - l, b - t, l, t }'
}

# The pixels of a region as lines "x y r g b" (0..255).
rw_pixels() {
    convert "$1" -crop "$2" +repage -depth 8 -alpha off txt:- | awk '
        NR > 1 { gsub(/[(),:]/, " "); print $1, $2, $3, $4, $5 }'
}

# rw_fraction FILE GEOMETRY HEX TOLERANCE: the share (0..1) of the region's pixels within
# TOLERANCE (per channel, 0..255) of colour HEX (e.g. FFB238).
rw_fraction() {
    rw_pixels "$1" "$2" | awk -v hex="$3" -v tol="$4" '
        function h(c) { return index("0123456789ABCDEF", toupper(c)) - 1 }
        function byte(c, i) { return h(substr(c, i, 1)) * 16 + h(substr(c, i + 1, 1)) }
        function near(v, w) { return v - w <= tol && w - v <= tol }
        BEGIN { cr = byte(hex, 1); cg = byte(hex, 3); cb = byte(hex, 5) }
        { n++; if (near($3, cr) && near($4, cg) && near($5, cb)) hit++ }
        END { printf "%.3f\n", n ? hit / n : 0 }'
}

# rw_colour_share FILE X0 Y0 X1 Y1 HEX: the share of a design rect's pixels within 24 per
# channel of colour HEX.
rw_colour_share() {
    rw_fraction "$1" "$(rw_crop_args "$2" "$3" "$4" "$5")" "$6" 24
}

# rw_has_colour FILE X0 Y0 X1 Y1 HEX MIN: true when at least MIN of the rect is colour HEX.
rw_has_colour() {
    awk -v f="$(rw_colour_share "$1" "$2" "$3" "$4" "$5" "$6")" -v m="$7" \
        'BEGIN { exit !(f >= m) }'
}

# rw_runner_y FILE: the runner's height on screen in design units (the centre of its blue
# cap, the only saturated blue in the column the runner runs in), or "none".
rw_runner_y() {
    local top
    # The runner stays at design x 53: its column, between the water and the top bar, read
    # at one pixel per design unit (the cap is about 10 units wide).
    top=$(rw_visible_height | awk '{ printf "%d\n", $1 - 70 }')
    convert "$1" -crop "$(rw_crop_args 28 40 84 "$top")" +repage -sample "56x$((top - 40))!" \
        -depth 8 -alpha off txt:- | awk -v top="$top" '
        NR > 1 { gsub(/[(),:]/, " ")
                 # the cap (#3D7BFF), not the sky, the water or the mountains
                 if ($5 > 215 && $3 < 100 && $4 > 90 && $4 < 160) { sum += $2; n++ } }
        END { if (n < 3) print "none"; else printf "%.1f\n", top - sum / n - 0.5 }'
}

# rw_wait_for SECONDS COMMAND...: retries COMMAND every 0.2 s until it succeeds or the time
# is up.
rw_wait_for() {
    local limit=$1 start
    shift
    start=$(date +%s.%N)
    while :; do
        "$@" && return 0
        awk -v s="$start" -v l="$limit" -v n="$(date +%s.%N)" 'BEGIN { exit !(n - s > l) }' &&
            return 1
        sleep 0.2
    done
}

# rw_setting FILE KEY: prints the value of one item of the game's settings file, or nothing.
rw_setting() {
    [ -f "$1" ] || return 0
    tr -d '\n' <"$1" | grep -o "\"$2\":{[^}]*}" | sed -n 's/.*"value":\([^,}]*\).*/\1/p'
}
