# shellcheck shell=bash
# Steps 1, 2 and 4 of scripts/real-window.sh (sourced; needs lib.sh).
#
# The screens are told apart by colours at fixed design positions, for a window of the
# game's aspect (2:3, a visible height of 480 design units):
#   help     the orange "how to play" pill's left end          (83..92, 357..366)  #FFB238
#   pause    the green resume button, left of its icon          (67..100, 224..239) #6FD45A
#   title    the orange start button's left end                 (84..112, 90..102)  #FDB03C
#   select   the open stage 1 button's left part                (94..126, 407..416) #87A92B
# Buttons (design units): help closes on any tap (160, 240); pause resume (160, 231) and
# title (160, 159) (a 260-unit frame 65 above the bottom, 200 x 48 buttons 24 apart); title
# start (160, 0.2 h); select stage k (160, 0.55 h + 147 - 42 (k - 1)).

# rw_grab DISPLAY WID: a screenshot under a new name in the work folder; prints its path.
rw_grab() {
    local f
    f=$(mktemp -p "$RW_WORK" --suffix=.png grab.XXXXXX) || return 1
    rw_shot "$1" "$2" "$f" && printf '%s\n' "$f"
}

# rw_keep DISPLAY WID NAME: a screenshot kept as shots/window-NAME.png; prints its path.
rw_keep() {
    local f=$RW_SHOTS/window-$3.png
    rw_shot "$1" "$2" "$f" && printf '%s\n' "$f"
}

rw_pic_is() {
    local file=$1 kind=$2 vh
    vh=$(rw_visible_height)
    case $kind in
        help) rw_has_colour "$file" 83 357 92 366 FFB238 0.8 ;;
        pause) rw_has_colour "$file" 67 224 100 239 6FD45A 0.8 ;;
        title)
            rw_has_colour "$file" 84 "$(awk -v h="$vh" 'BEGIN { print 0.2 * h - 6 }')" 112 \
                "$(awk -v h="$vh" 'BEGIN { print 0.2 * h + 6 }')" FDB03C 0.8
            ;;
        select)
            rw_has_colour "$file" 94 "$(awk -v h="$vh" 'BEGIN { print 0.55 * h + 143 }')" 126 \
                "$(awk -v h="$vh" 'BEGIN { print 0.55 * h + 152 }')" 87A92B 0.8
            ;;
        play)
            ! rw_pic_is "$file" help && ! rw_pic_is "$file" pause &&
                [ "$(rw_runner_y "$file")" != none ]
            ;;
        *) return 2 ;;
    esac
}

# rw_screen_is DISPLAY WID KIND: true when the window shows that screen now.
rw_screen_is() {
    local f
    f=$(rw_grab "$1" "$2") || return 1
    rw_pic_is "$f" "$3"
    local status=$?
    rm -f "$f"
    return "$status"
}

# rw_wait_screen DISPLAY WID KIND SECONDS: waits for a screen; false when it did not come.
rw_wait_screen() { rw_wait_for "$4" rw_screen_is "$1" "$2" "$3"; }

# rw_difference A B X0 Y0 X1 Y1: the mean absolute difference (0..1) of two pictures over a
# design rect.
rw_difference() {
    convert "$1" "$2" -crop "$(rw_crop_args "$3" "$4" "$5" "$6")" +repage \
        -compose difference -composite -colorspace gray -format '%[fx:mean]' info:
}

rw_less() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# rw_frozen DISPLAY WID: true when the screen does not change over 0.6 s (a paused game: the
# backdrop, clouds, banner and meter above the pause frame).
rw_frozen() {
    local a b d
    a=$(rw_grab "$1" "$2") && sleep 0.6 && b=$(rw_grab "$1" "$2") || return 1
    d=$(rw_difference "$a" "$b" 0 330 320 440)
    rm -f "$a" "$b"
    rw_log "      change over 0.6 s above the pause frame: $d"
    rw_less "$d" 0.0005
}

# rw_moving DISPLAY WID: true when the play area changes over 0.3 s (the run goes on).
rw_moving() {
    local a b d
    a=$(rw_grab "$1" "$2") && sleep 0.3 && b=$(rw_grab "$1" "$2") || return 1
    d=$(rw_difference "$a" "$b" 0 100 320 330)
    rm -f "$a" "$b"
    rw_log "      change over 0.3 s in the play area: $d"
    ! rw_less "$d" 0.002
}

# rw_jump_check DISPLAY WID NAME: Space pressed once; the runner's cap must be at least 15
# design units higher 0.15 s later. Keeps the pictures before and during the jump when NAME
# is given.
RW_JUMP_CHANGE=0
# rw_changed_above VALUE LIMIT: true when VALUE is at least LIMIT.
rw_changed_above() { ! rw_less "$1" "$2"; }

rw_jump_check() {
    local display=$1 wid=$2 name=${3:-} before during y0 y1
    if [ -n "$name" ]; then
        before=$(rw_keep "$display" "$wid" "$name-before-jump")
    else
        before=$(rw_grab "$display" "$wid")
    fi
    y0=$(rw_runner_y "$before")
    rw_key "$display" space
    sleep 0.15
    if [ -n "$name" ]; then
        during=$(rw_keep "$display" "$wid" "$name-jump")
    else
        during=$(rw_grab "$display" "$wid")
    fi
    y1=$(rw_runner_y "$during")
    RW_JUMP_CHANGE=$(rw_difference "$before" "$during" 0 100 320 330)
    rw_log "      runner's cap at y $y0 before Space, $y1 0.15 s after; play area change $RW_JUMP_CHANGE"
    [ -z "$name" ] && rm -f "$before" "$during"
    [ "$y0" != none ] && [ "$y1" != none ] && awk -v a="$y0" -v b="$y1" 'BEGIN { exit !(b - a >= 15) }'
}

# rw_quit_check PID LOG: the program ends on SIGTERM, saying it was interrupted, with status
# 128 + 15 and no sanitizer report.
rw_quit_check() {
    local pid=$1 log=$2 status _
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        rw_log "      still running 10 s after the quit request"
        return 1
    fi
    wait "$pid"
    status=$?
    rw_log "      exit status $status"
    if grep -q -E 'AddressSanitizer|LeakSanitizer|runtime error:' "$log"; then
        rw_log "      sanitizer report in $log"
        return 1
    fi
    grep -q 'interrupted by SIGTERM' "$log" && [ "$status" = 143 ]
}

# rw_open_game NAME ARGS...: an X server, the game on it and its window: sets D, W, P, LOG
# and DATA. False when any of it fails.
rw_open_game() {
    local name=$1
    shift
    DATA=$RW_WORK/$name-data
    LOG=$RW_WORK/$name.log
    rm -rf "$DATA"
    rw_start_xvfb D || return 1
    rw_start_game "$D" "$LOG" P --data-dir "$DATA" "${RW_WINDOW_ARGS[@]}" "$@"
    if ! rw_find_window "$D" "$P" W; then
        rw_log "      no window (log: $LOG)"
        tail -n 5 "$LOG"
        return 1
    fi
    rw_use_window "$D" "$W"
    rw_log "      display $D, window $W, $(echo "$RW_SIZE" | tr ' ' x) pixels, pid $P"
}

rw_step_stage() {
    rw_log "== step 1: plovantis --stage 1 in a window"
    local D W P LOG DATA
    # Stage 1's first hazard comes about 5 s into the run, and on a loaded machine the
    # screenshots below can take longer than that: this step plays stage 1 with a level of its
    # own, one long stretch of ground (the pictures and the runner are stage 1's), so what it
    # checks does not race the hazard.
    cat >"$RW_WORK/long-ground.txt" <<'STAGE'
{
  "0": 0,
  "1": {"0": {"1": 0, "2": 20000, "3": 76}},
  "2": {}, "3": {}, "4": {}, "5": {}, "6": {}, "7": {}, "8": {}, "9": {}, "10": {}, "11": {},
  "12": {"1": 19500, "2": 190, "3": -1},
  "13": {"0": {"1": 0, "2": true, "3": 0, "4": 0, "6": 0, "8": 0, "9": 0}}
}
STAGE
    if ! rw_open_game stage1 --stage 1 --file "$RW_WORK/long-ground.txt"; then
        rw_fail "1 window opens"
        return
    fi
    rw_pass "1 window opens"
    rw_check "1 help overlay shown" rw_wait_screen "$D" "$W" help 20
    rw_keep "$D" "$W" stage1-help >/dev/null
    rw_click "$D" "$W" 160 240
    rw_check "1 a click closes the help overlay; the run plays" rw_wait_screen "$D" "$W" play 5
    sleep 0.4
    rw_check "1 Space: the runner jumps" rw_jump_check "$D" "$W" stage1
    sleep 0.6
    rw_key "$D" Escape
    rw_check "1 Esc: the pause window" rw_wait_screen "$D" "$W" pause 3
    rw_keep "$D" "$W" stage1-pause >/dev/null
    rw_check "1 paused: nothing moves" rw_frozen "$D" "$W"
    rw_click "$D" "$W" 160 231
    rw_check "1 a click on resume closes the pause window" rw_wait_screen "$D" "$W" play 3
    # One pair of screenshots shows both that the run goes on and that Space works: the run
    # meets its first hazard about 5 s in, and on a loaded machine each screenshot can take half
    # a second, so the stretches of running stay short.
    rw_check "1 Space after resume: the runner jumps" rw_jump_check "$D" "$W" stage1-resumed
    rw_check "1 the run goes on" rw_changed_above "$RW_JUMP_CHANGE" 0.002
    rw_check "1 SIGTERM: interrupted, status 143, no sanitizer report" rw_quit_check "$P" "$LOG"
}

rw_step_flow() {
    rw_log "== step 2: title, select, stage 1, pause, title, in a window"
    local D W P LOG DATA vh
    if ! rw_open_game flow; then
        rw_fail "2 window opens"
        return
    fi
    vh=$(rw_visible_height)
    rw_check "2 the title" rw_wait_screen "$D" "$W" title 20
    rw_keep "$D" "$W" flow-1-title >/dev/null
    rw_check "2 first launch saved: launch count 1" \
        test "$(rw_setting "$DATA/settings.json" Plovantis_LaunchCount)" = 1
    rw_click "$D" "$W" 160 "$(awk -v h="$vh" 'BEGIN { print 0.2 * h }')"
    rw_check "2 Start: the stage select" rw_wait_screen "$D" "$W" select 5
    sleep 0.3
    rw_keep "$D" "$W" flow-2-select >/dev/null
    rw_click "$D" "$W" 160 "$(awk -v h="$vh" 'BEGIN { print 0.55 * h + 147 }')"
    rw_check "2 stage 1: the game screen with its help overlay" rw_wait_screen "$D" "$W" help 5
    rw_keep "$D" "$W" flow-3-help >/dev/null
    rw_click "$D" "$W" 160 240
    rw_check "2 a click closes the help overlay; the run plays" rw_wait_screen "$D" "$W" play 5
    # The run reaches its first hazard about 5 s in, and a loaded machine can take that long for
    # a few screenshots: so the pause comes first, within half a second of the start, and the
    # Space press comes right after the resume, with the pause again straight after it. Each
    # stretch of running is then well under the time to the hazard.
    sleep 0.3
    rw_key "$D" Escape
    rw_check "2 Esc at the start of the run: the pause window" rw_wait_screen "$D" "$W" pause 3
    rw_click "$D" "$W" 160 231
    rw_check "2 resume: the run plays" rw_wait_screen "$D" "$W" play 3
    rw_check "2 Space after coming from the menus: the runner jumps" \
        rw_jump_check "$D" "$W" flow-4-play
    rw_key "$D" Escape
    rw_check "2 Esc: the pause window" rw_wait_screen "$D" "$W" pause 3
    rw_keep "$D" "$W" flow-5-pause >/dev/null
    rw_click "$D" "$W" 160 159
    rw_check "2 Title in the pause window: back at the title" rw_wait_screen "$D" "$W" title 5
    sleep 0.3
    rw_keep "$D" "$W" flow-6-title-again >/dev/null
    rw_check "2 stage 1 of both modes unlocked in the settings file" \
        test "$(rw_setting "$DATA/settings.json" Plovantis_StageUnlocked_0_1)" = true -a \
        "$(rw_setting "$DATA/settings.json" Plovantis_StageUnlocked_1_1)" = true
    rw_check "2 SIGTERM: interrupted, status 143, no sanitizer report" rw_quit_check "$P" "$LOG"
}

# rw_other_window DISPLAY VAR: a small window of another program (xlogo) in the screen's
# corner, away from the game's; sets VAR to its window id.
rw_other_window() {
    local display=$1 var=$2 pid wid="" _
    DISPLAY=$display xlogo -geometry 80x80+0+0 >/dev/null 2>&1 &
    pid=$!
    rw_track "$pid"
    for _ in $(seq 1 50); do
        wid=$(DISPLAY=$display xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [ -z "$wid" ] && wid=$(DISPLAY=$display xdotool search --onlyvisible --class xlogo \
            2>/dev/null | head -n 1)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || return 1
    printf -v "$var" '%s' "$wid"
}

rw_step_focus() {
    rw_log "== step 4: focus loss and minimising during a run"
    local D W P LOG DATA other
    if ! rw_open_game focus --stage 1; then
        rw_fail "4 window opens"
        return
    fi
    rw_wait_screen "$D" "$W" help 20
    rw_click "$D" "$W" 160 240
    rw_check "4 the run plays" rw_wait_screen "$D" "$W" play 5
    if ! rw_other_window "$D" other; then
        rw_fail "4 another window opens"
        return
    fi
    # Another window takes the keyboard focus: the game goes to the background, and its window
    # shows the pause window at once (no frame is drawn while away).
    DISPLAY=$D xdotool windowfocus --sync "$other"
    sleep 1
    rw_check "4 focus lost: the pause window is on the window while away" \
        rw_screen_is "$D" "$W" pause
    rw_keep "$D" "$W" focus-away-paused >/dev/null
    DISPLAY=$D xdotool windowfocus --sync "$W"
    sleep 0.5
    rw_check "4 focus lost and back: the pause window is up" rw_screen_is "$D" "$W" pause
    rw_keep "$D" "$W" focus-back-paused >/dev/null
    rw_check "4 and the run stays paused" rw_frozen "$D" "$W"
    rw_click "$D" "$W" 160 231
    rw_check "4 resume: the run goes on" rw_wait_screen "$D" "$W" play 3
    # Minimising as SDL sees it without a window manager: the window is unmapped (SDL reports
    # it hidden and minimised), then mapped again (shown and restored).
    DISPLAY=$D xdotool windowunmap --sync "$W"
    sleep 1
    DISPLAY=$D xdotool windowmap --sync "$W"
    DISPLAY=$D xdotool windowfocus --sync "$W"
    sleep 0.5
    rw_check "4 minimised and restored: the pause window is up" rw_screen_is "$D" "$W" pause
    rw_keep "$D" "$W" focus-restored-paused >/dev/null
    rw_check "4 and the run stays paused" rw_frozen "$D" "$W"
    rw_check "4 SIGTERM: interrupted, status 143, no sanitizer report" rw_quit_check "$P" "$LOG"
}
