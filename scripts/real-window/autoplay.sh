# shellcheck shell=bash
# Step 3 of scripts/real-window.sh (sourced; needs lib.sh and steps.sh): every stage and mode
# played by its stored replay (--autoplay) in a window on the real frame clock.
#
# A run has ended when the settings file holds the stage's trial count (written when the run
# ends, cleared or not); it cleared when the finish count "Plovantis_FinishCount_<mode*10 +
# stage>" is there too. The trace (--trace) gives the runner's last course position and the
# update intervals the real clock produced.

# rw_trace_summary TRACE: "updates N, run T s, last x X, update interval mean/min/max ms, share
# of intervals off the mean by more than 10 %".
rw_trace_summary() {
    awk -F, 'NR == 2 { p = $2 }
        NR > 2 { d = $2 - p; p = $2; n++; s += d; v[n] = d
                 if (mn == "" || d < mn) mn = d; if (d > mx) mx = d }
        NR > 1 { t = $2; x = $3; lines++ }
        END {
            m = n ? s / n : 0
            for (i = 1; i <= n; i++) if (v[i] > 1.1 * m || v[i] < 0.9 * m) off++
            printf "%d updates, run clock %.2f s, last x %.1f, update interval mean %.2f ms " \
                   "(min %.2f, max %.2f; %.1f %% off the mean by > 10 %%)",
                   lines, t, x, m * 1000, mn * 1000, mx * 1000, n ? 100 * off / n : 0 }' "$1"
}

# rw_autoplay_one STAGE MODE RESULT: one run; writes "PASS|FAIL text" to RESULT.
rw_autoplay_one() {
    local stage=$1 mode=$2 result=$3 name="autoplay-s$1-m$2"
    local dir=$RW_WORK/$name D W P LOG DATA limit end="" cleared="" i now
    local finish_key=Plovantis_FinishCount_$((mode * 10 + stage))
    local trials_key=Plovantis_StageTrials_$stage
    mkdir -p "$dir"
    # A subshell of its own: it ends what it started, also when the caller ends it.
    # shellcheck disable=SC2034 # read by rw_cleanup
    RW_PIDS=()
    trap 'rw_cleanup' EXIT
    trap 'exit 143' TERM INT
    limit=$(awk '!/^#/ && NF >= 2 { t = $1 } END { printf "%d\n", t + 40 }' \
        "$RW_REPLAYS/STAGE_${stage}_mode${mode}.touches")
    if ! rw_open_game "$name" --stage "$stage" --mode "$mode" --autoplay \
        --trace "$dir/trace.csv" >"$dir/open.txt" 2>&1; then
        echo "FAIL 3 stage $stage mode $mode: no window ($(tail -n 1 "$dir/open.txt"))" >"$result"
        return
    fi
    for ((i = 0; i < limit * 4; i++)); do
        if [ -n "$(rw_setting "$DATA/settings.json" "$trials_key")" ]; then
            end=$(rw_keep "$D" "$W" "$name-end")
            break
        fi
        kill -0 "$P" 2>/dev/null || break
        sleep 0.25
    done
    cleared=$(rw_setting "$DATA/settings.json" "$finish_key")
    local summary
    if [ -z "$end" ]; then
        summary=$(rw_trace_summary "$dir/trace.csv")
        if kill -0 "$P" 2>/dev/null; then
            rw_keep "$D" "$W" "$name-timeout" >/dev/null
            echo "FAIL 3 stage $stage mode $mode: no end within $limit s; $summary" >"$result"
        else
            echo "FAIL 3 stage $stage mode $mode: the game ended by itself ($(tail -n 1 "$LOG")); $summary" >"$result"
        fi
        return
    fi
    # The window stays open after the run: the result, then the ending screen.
    sleep 3
    now=alive
    kill -0 "$P" 2>/dev/null || now="gone"
    rw_keep "$D" "$W" "$name-after" >/dev/null
    local quit=ok
    rw_quit_check "$P" "$LOG" >"$dir/quit.txt" 2>&1 || quit="bad ($(tr '\n' ' ' <"$dir/quit.txt"))"
    # Read once the game has ended: the trace is complete then.
    summary=$(rw_trace_summary "$dir/trace.csv")
    if [ "${cleared:-0}" -ge 1 ] 2>/dev/null && [ "$now" = alive ] && [ "$quit" = ok ]; then
        rm -f "$end" "$RW_SHOTS/window-$name-after.png"
        echo "PASS 3 stage $stage mode $mode: cleared (finish count $cleared); $summary" >"$result"
    elif [ "${cleared:-0}" -ge 1 ] 2>/dev/null; then
        echo "FAIL 3 stage $stage mode $mode: cleared, but the window was $now 3 s later, quit $quit; $summary" >"$result"
    else
        # The game logs the hit: "<from>-><to> killed by <object x>", "damage position : (x,y)".
        local hit
        hit=$(grep -h -E 'killed by|damage position' "$LOG" | tr '\n' ';' | sed 's/;$//')
        echo "FAIL 3 stage $stage mode $mode: died (${hit:-no hit logged}; $summary; picture $end)" >"$result"
    fi
}

rw_step_autoplay() {
    rw_log "== step 3: --autoplay, every stage and mode, real frame clock ($RW_JOBS at once)"
    local pairs=() pair stage mode running=() results=() pid r line
    if [ -n "$RW_ONLY" ]; then
        IFS=, read -r -a pairs <<<"$RW_ONLY"
    else
        for mode in 0 1; do
            for stage in 1 2 3 4 5 6 7 8; do pairs+=("$stage:$mode"); done
        done
    fi
    for pair in "${pairs[@]}"; do
        stage=${pair%%:*}
        mode=${pair##*:}
        if ! [[ $stage =~ ^[1-8]$ && $mode =~ ^[01]$ ]]; then
            rw_fail "3 bad pair $pair (stage 1-8 : mode 0|1)"
            continue
        fi
        while [ "$(jobs -rp | wc -l)" -ge "$RW_JOBS" ]; do
            sleep 0.5
        done
        r=$RW_WORK/result-s$stage-m$mode.txt
        rm -f "$r"
        results+=("$r")
        (rw_autoplay_one "$stage" "$mode" "$r") &
        pid=$!
        rw_track "$pid"
        running+=("$pid")
    done
    for pid in "${running[@]}"; do
        wait "$pid" 2>/dev/null
    done
    for r in "${results[@]}"; do
        if [ ! -f "$r" ]; then
            rw_fail "3 $(basename "$r" .txt): no result"
            continue
        fi
        line=$(cat "$r")
        case $line in
            PASS\ *) rw_pass "${line#PASS }" ;;
            *) rw_fail "${line#FAIL }" ;;
        esac
    done
}
