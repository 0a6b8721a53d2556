# shellcheck shell=bash
# Steps 5, 6 and 7 of scripts/real-window.sh (sourced; needs lib.sh and steps.sh).
#
#   5  the keyboard alone: from launch through stage 1 cleared and back to the title, every
#      input a key (xdotool key, keydown, keyup), never a mouse event; the run is played by
#      Space held and let go at the stored replay's times, from the moment the run starts
#   6  a game controller: SDL's virtual pad (PLOVANTIS_VIRTUAL_GAMEPAD, a script on the wall
#      clock) plugged in at the title: A for START, the stage and the help, Start to pause and
#      resume, B from the ending to the title, then pulled out
#   7  a second copy on the same data folder, started as from a desktop menu (stdin and stderr
#      not a terminal): a message box says the folder is in use; closed, the copy exits with
#      status 2 and the message on stderr; from a terminal (a pty) no box, the same status

# rw_log_has LOG TEXT: true when the game's log holds TEXT.
rw_log_has() { grep -q -F -- "$2" "$1" 2>/dev/null; }

# rw_has_setting FILE KEY: true when the settings file holds the item.
rw_has_setting() { [ -n "$(rw_setting "$1" "$2")" ]; }

# rw_play_replay DISPLAY START REPLAY: Space down and up at START (seconds, EPOCHREALTIME)
# plus each line's time of a touch script. One xdotool process plays them all with its own
# sleeps between them, so no process start sits between a time and its key; --delay 0, since
# xdotool otherwise waits 12 ms after every key event (34 of them: 0.4 s late at the end).
rw_play_replay() {
    local display=$1 start=$2 replay=$3 commands
    # shellcheck disable=SC2207 # the words are xdotool's commands and numbers
    commands=($(awk -v s="$start" -v n="$EPOCHREALTIME" '
        /^[ \t]*(#|$)/ { next }
        { at = $1; wait = at - (n - s) - done; if (wait < 0) wait = 0
          printf "sleep %.4f %s --delay 0 space\n", wait, ($2 == "down" ? "keydown" : "keyup")
          done += wait }' "$replay"))
    rw_log "      replay: $((${#commands[@]} / 6)) key events, first after ${commands[1]} s"
    DISPLAY=$display xdotool "${commands[@]}"
}

rw_step_keys() {
    rw_log "== step 5: the keyboard alone, launch to stage 1 cleared and back to the title"
    local D W P LOG DATA start
    if ! rw_open_game keys; then
        rw_fail "5 window opens"
        return
    fi
    rw_check "5 the title" rw_wait_screen "$D" "$W" title 20
    rw_keep "$D" "$W" keys-1-title >/dev/null
    rw_key "$D" Return
    rw_check "5 Return: START, the stage select" rw_wait_screen "$D" "$W" select 5
    sleep 0.3
    rw_keep "$D" "$W" keys-2-select >/dev/null
    rw_key "$D" Return
    rw_check "5 Return: stage 1 (the next to play) behind its help" rw_wait_screen "$D" "$W" help 5
    rw_keep "$D" "$W" keys-3-help >/dev/null
    sleep 0.5
    rw_key "$D" space
    # The run's clock starts with GameScene::startGame (logged): the replay counts from there,
    # so the log is watched closely (every 5 ms) for it.
    local tries=0
    until rw_log_has "$LOG" "GameScene::startGame()"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 600 ]; then
            rw_fail "5 Space: the help closes and the run starts"
            return
        fi
        sleep 0.005
    done
    start=$EPOCHREALTIME
    rw_pass "5 Space: the help closes and the run starts"
    rw_play_replay "$D" "$start" "$RW_REPLAYS/STAGE_1_mode0.touches"
    rw_check "5 stage 1 cleared (its finish count saved)" rw_wait_for 20 \
        rw_has_setting "$DATA/settings.json" Plovantis_FinishCount_1
    sleep 0.3
    rw_keep "$D" "$W" keys-4-cleared >/dev/null
    sleep 3.5
    rw_keep "$D" "$W" keys-5-ending >/dev/null
    rw_key "$D" Return
    rw_check "5 Return on the ending: back at the title" rw_wait_screen "$D" "$W" title 5
    sleep 0.3
    rw_keep "$D" "$W" keys-6-title-again >/dev/null
    rw_check "5 quit: exit status 0, no sanitizer report" rw_quit_check "$P" "$LOG"
}

rw_step_pad() {
    rw_log "== step 6: a game controller (SDL's virtual pad) from the title to a run and back"
    local D W P LOG DATA script=$RW_WORK/pad.script t0
    cat >"$script" <<'PAD'
# seconds from the game's input start; the shell checks the screens in between
4 plug
7 press a
10 press a
13 press a
15 press start
17 press b
30 press b
31.5 press b
34 unplug
PAD
    PLOVANTIS_VIRTUAL_GAMEPAD=$script
    export PLOVANTIS_VIRTUAL_GAMEPAD
    rw_open_game pad
    local opened=$?
    unset PLOVANTIS_VIRTUAL_GAMEPAD
    t0=$EPOCHREALTIME
    if [ "$opened" != 0 ]; then
        rw_fail "6 window opens"
        return
    fi
    rw_at() { sleep "$(awk -v s="$t0" -v t="$1" -v n="$EPOCHREALTIME" 'BEGIN { w = s + t - n; printf "%.3f", (w > 0 ? w : 0) }')"; }
    rw_check "6 the title" rw_wait_screen "$D" "$W" title 6
    rw_at 5.5
    rw_check "6 the pad is reported connected" rw_log_has "$LOG" "SdlInput: controller"
    rw_at 9
    rw_check "6 A: START, the stage select" rw_screen_is "$D" "$W" select
    rw_keep "$D" "$W" pad-1-select >/dev/null
    rw_at 12
    rw_check "6 A: stage 1 behind its help" rw_screen_is "$D" "$W" help
    rw_at 14
    rw_check "6 A: the help closes, the run plays" rw_screen_is "$D" "$W" play
    rw_keep "$D" "$W" pad-2-play >/dev/null
    rw_at 16
    rw_check "6 Start: the pause window" rw_screen_is "$D" "$W" pause
    rw_keep "$D" "$W" pad-3-pause >/dev/null
    rw_at 18
    rw_check "6 B: the run goes on" rw_moving "$D" "$W"
    rw_at 28
    rw_keep "$D" "$W" pad-4-ending >/dev/null
    rw_at 33.5
    rw_check "6 B from the ending: back at the title" rw_screen_is "$D" "$W" title
    rw_keep "$D" "$W" pad-5-title-again >/dev/null
    rw_at 35
    rw_check "6 the pad is reported gone" rw_log_has "$LOG" "disconnected"
    rw_check "6 quit: exit status 0, no sanitizer report" rw_quit_check "$P" "$LOG"
}

# rw_box DISPLAY PID VAR: waits (at most 15 s, while PID runs) for a message box: a top-level
# window titled Plovantis without a class (the game's windows have the class "plovantis";
# SDL's box has none, nor a process id, and xdotool's search does not list it, so xwininfo
# from x11-utils finds it).
rw_box() {
    local display=$1 pid=$2 var=$3 wid="" _
    for _ in $(seq 1 150); do
        wid=$(DISPLAY=$display xwininfo -root -tree 2>/dev/null |
            awk '/"Plovantis": \(\)/ { print $1; exit }')
        [ -n "$wid" ] && break
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    [ -n "$wid" ] || return 1
    printf -v "$var" '%d' "$wid"
}

rw_step_second_copy() {
    rw_log "== step 7: a second copy on the same data folder"
    local D W P LOG DATA P2 box status err=$RW_WORK/second.err
    if ! rw_open_game first; then
        rw_fail "7 the first copy's window opens"
        return
    fi
    rw_wait_screen "$D" "$W" title 20
    # As from a desktop menu: no terminal on stdin or stderr.
    DISPLAY=$D SDL_AUDIODRIVER=dummy "$RW_GAME" --data-dir "$DATA" "${RW_WINDOW_ARGS[@]}" \
        </dev/null >"$RW_WORK/second.out" 2>"$err" &
    P2=$!
    rw_track "$P2"
    if rw_box "$D" "$P2" box; then
        rw_pass "7 from a menu: a message box"
        sleep 0.5
        # The whole screen: the box over the first copy's window.
        DISPLAY=$D import -window root "$RW_SHOTS/window-second-copy-box.png"
        rw_check "7 it says so on stderr too" grep -q "already in use" "$err"
        rw_check "7 the copy waits for the box" kill -0 "$P2"
        DISPLAY=$D xdotool windowfocus "$box"
        sleep 0.3
        DISPLAY=$D xdotool key Return
    else
        rw_fail "7 from a menu: a message box"
    fi
    status=
    for _ in $(seq 1 50); do
        kill -0 "$P2" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$P2" 2>/dev/null; then
        rw_fail "7 closed, the copy ends"
    else
        wait "$P2"
        status=$?
        rw_check "7 closed, the copy ends with status 2 ($status)" test "$status" = 2
    fi
    # From a terminal (a pty through script(1)): stderr only, no box, the same status.
    if command -v script >/dev/null 2>&1; then
        DISPLAY=$D SDL_AUDIODRIVER=dummy timeout 20 script -qec \
            "$RW_GAME --data-dir $DATA ${RW_WINDOW_ARGS[*]}" /dev/null >"$RW_WORK/tty.out" 2>&1
        status=$?
        rw_check "7 from a terminal: status 2 without a box ($status)" test "$status" = 2
        rw_check "7 from a terminal: the message on the terminal" \
            grep -q "already in use" "$RW_WORK/tty.out"
    fi
    rw_check "7 the first copy goes on: quit, status 0" rw_quit_check "$P" "$LOG"
}
