#!/usr/bin/env bash
# Rebuilds every picture in docs/screens headless (no display needed): each picture comes from
# its own run of plovantis on a fresh data folder. Progress a picture needs (cleared stages,
# trials) is seeded by earlier scripted runs of the game on a seed folder, which is then copied.
#
#   scripts/screens.sh                      build release (as play.sh does), make every picture
#   PLOVANTIS=path/to/plovantis scripts/screens.sh      use that binary, build nothing
#   scripts/screens.sh title-en game-fly    make only the pictures named
#
# Flows from the title are touch scripts on the program clock (design units, origin
# bottom-left; a line without x y is the controller key). Their fixed times:
#   3.0 Start on the title, 5.0 a stage on the select screen (English: the game screen is up
#   by 6.0), 7.0 the tap that closes the help overlay; the run then starts 0.1 s later (the
#   overlay's fade), so a stored replay is shifted by 7.1 s. Japanese goes through the loading
#   screen: its start button at 12.0, help at 14.0, the run from 14.1.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

if [ -z "${PLOVANTIS:-}" ]; then
    ./scripts/install-deps.sh
    cmake --preset release >/dev/null
    cmake --build --preset release --target plovantis
    PLOVANTIS="$root/build/release/src/plovantis"
fi
game=$PLOVANTIS
out="$root/docs/screens"
replays="$root/assets/stages/replays"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Mesa's software rasteriser takes every core by default; the machine is shared.
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"

wanted=("$@")
want() {
    [ ${#wanted[@]} -eq 0 ] && return 0
    local w
    for w in "${wanted[@]}"; do [ "$w" = "$1" ] && return 0; done
    return 1
}

# ---------------------------------------------------------------- touch scripts

# tap SECONDS X Y: a 50 ms tap at design (X, Y).
tap() { awk -v t="$1" -v x="$2" -v y="$3" 'BEGIN { printf "%.3f down %s %s\n%.3f up %s %s\n", t, x, y, t + 0.05, x, y }'; }
# replay STAGE MODE OFFSET [UNTIL]: the stored replay on the program clock, its events before
# UNTIL (run seconds) only.
replay() {
    awk -v o="$3" -v u="${4:-1e9}" '!/^#/ && NF >= 2 && $1 < u { printf "%.6f %s\n", $1 + o, $2 }' \
        "$replays/STAGE_$1_mode$2.touches"
}
# The select screen's stage buttons, top to bottom, 42 units apart.
stage_y() { awk -v s="$1" 'BEGIN { print 411.5 - 42 * (s - 1) }'; }

readonly start_at=3.0 stage_at=5.0 help_en=7.0 loading_start_ja=12.0 help_ja=14.0
run0() { [ "$1" = ja ] && echo 14.1 || echo 7.1; }

# to_stage LANG STAGE: title → select → STAGE → (Japanese: loading → start) → help closed.
to_stage() {
    tap "$start_at" 160 96
    tap "$stage_at" 160 "$(stage_y "$2")"
    if [ "$1" = ja ]; then
        tap "$loading_start_ja" 246.4 106
        tap "$help_ja" 160 240
    else
        tap "$help_en" 160 240
    fi
}

# ---------------------------------------------------------------- runs

# shot NAME [SEED] -- ARGS...: one run of the game on a fresh data folder (a copy of the seed
# folder SEED when given); ARGS name the pictures with --screenshot-at.
shot() {
    local name=$1 seed=$2
    shift 3
    local data="$work/data-$name"
    rm -rf "$data"
    mkdir -p "$data"
    if [ -n "$seed" ]; then
        cp "$work/seed-$seed/settings.json" "$data/"
        # Only a seed made for it hands on its runs/ (the fall marks, the runs kept).
        if [ -e "$work/seed-$seed/.with-runs" ]; then
            cp -r "$work/seed-$seed/runs" "$data/"
        fi
    fi
    echo "+ plovantis --headless --data-dir <fresh${seed:+ copy of seed $seed}> $*"
    "$game" --headless --data-dir "$data" "$@" >"$work/$name.out" 2>"$work/$name.err" || {
        echo "screens.sh: the run for $name failed:" >&2
        cat "$work/$name.err" >&2
        exit 1
    }
}

# seed NAME [from:BASE] RUNS...: a seed folder written by direct-entry runs of the game, each
# "STAGE:autoplay" (the stored replay: cleared, the next stage unlocked), "STAGE:fail" (no
# touches: killed in the first area, one more trial) or "STAGE:uptoSECONDS" (the stored replay
# up to SECONDS of the run, then no touch), on a copy of seed BASE when given.
seed() {
    local name=$1 dir="$work/seed-$1" r stage how
    shift
    [ -d "$dir" ] && return 0
    mkdir -p "$dir"
    if [ "${1:-}" != "${1#from:}" ]; then
        cp "$work/seed-${1#from:}/settings.json" "$dir/"
        shift
    fi
    : >"$work/none.touches"
    for r in "$@"; do
        stage=${r%%:*}
        how=${r#*:}
        if [ "$how" = autoplay ]; then
            "$game" --headless --data-dir "$dir" --stage "$stage" --autoplay >"$work/seed.out"
        elif [ "${how#upto}" != "$how" ]; then
            replay "$stage" 0 0.1 "${how#upto}" >"$work/upto.touches"
            "$game" --headless --data-dir "$dir" --stage "$stage" --touches "$work/upto.touches" \
                >"$work/seed.out"
        else
            "$game" --headless --data-dir "$dir" --stage "$stage" --touches "$work/none.touches" \
                >"$work/seed.out"
        fi
        echo "  seed $name: stage $stage ($how): $(cut -c1-60 "$work/seed.out")"
    done
}

direct() {  # direct NAME -- plovantis args (a stage started directly, English)
    local name=$1
    shift 2
    want "$name" || return 0
    shot "$name" "" -- --lang en "$@"
}

# ---------------------------------------------------------------- the game screen (issue 8)
# Direct entry: the run clock starts 0.1 s after launch (the help overlay's fade), so a
# picture at run time r is taken at r + 0.1. Times come from plovantis-sim --trace on the
# stored replays.

direct game-start-movie -- --stage 1 --autoplay --screenshot-at 0.3:"$out/game-start-movie.png" --quit-after 0.35
direct game-help -- --stage 1 --screenshot-at 1.0:"$out/game-help.png" --quit-after 1.05
if want game-help-ja; then
    shot game-help-ja "" -- --lang ja --stage 1 --screenshot-at 1.0:"$out/game-help-ja.png" --quit-after 1.05
fi
direct game-jump -- --stage 1 --autoplay --screenshot-at 5.3:"$out/game-jump.png" --quit-after 5.35
direct game-multi-jump -- --stage 5 --autoplay --screenshot-at 26.05:"$out/game-multi-jump.png" --quit-after 26.1
direct game-fly -- --stage 6 --autoplay --screenshot-at 30.27:"$out/game-fly.png" --quit-after 30.32
direct game-look-0 -- --stage 1 --autoplay --screenshot-at 10.1:"$out/game-look-0.png" --quit-after 10.15
direct game-look-1 -- --stage 5 --autoplay --screenshot-at 10.1:"$out/game-look-1.png" --quit-after 10.15
direct game-look-2 -- --stage 4 --autoplay --screenshot-at 8.1:"$out/game-look-2.png" --quit-after 8.15
direct game-look-3 -- --stage 7 --autoplay --screenshot-at 10.1:"$out/game-look-3.png" --quit-after 10.15
direct game-look-4 -- --stage 8 --autoplay --screenshot-at 8.1:"$out/game-look-4.png" --quit-after 8.15
# Stage 2's first border: descend 21.39–22.54 s, ascend 24.31–25.46 s of the run.
direct game-pipe-transit -- --stage 2 --autoplay --screenshot-at 22.3:"$out/game-pipe-descend.png" \
    --screenshot-at 24.9:"$out/game-pipe-ascend.png" --quit-after 24.95
# Stage 1's spotlight closes from 40.84 to 42.34 s of the run.
direct game-ending-spotlight -- --stage 1 --autoplay --screenshot-at 41.7:"$out/game-ending-spotlight.png" --quit-after 41.75
if want game-pause; then
    # The pause button (top left) tapped 3 s into the run; the run clock stands still after.
    { replay 1 0 0 3; tap 3.0 28 450; } >"$work/pause.touches"
    shot game-pause "" -- --lang en --stage 1 --touches "$work/pause.touches" \
        --screenshot-at 4.5:"$out/game-pause.png" --quit-after 4.55
fi
direct game-tall-1136 -- --stage 5 --autoplay --window 640x1136 --screenshot-at 10.1:"$out/game-tall-1136.png" --quit-after 10.15

# ---------------------------------------------------------------- the other screens (issue 9)

any() {  # any NAME...: true when one of the pictures is wanted
    local n
    for n in "$@"; do want "$n" && return 0; done
    return 1
}

if any select-en select-ja lock-en lock-ja; then
    seed cleared-1-2 1:autoplay 2:autoplay
fi
if any continue-offer-en continue-offer-ja game-damage; then
    # Stage 2 open and tried five times: the sixth failed run past the first border is a new
    # best with more trials than the first offer needs.
    seed stage2-tried 1:autoplay 2:fail 2:fail 2:fail 2:fail 2:fail
fi
if any prompt-review-en prompt-review-ja; then
    # Stage 1 failed four times: the fifth failed run asks for a review (once ever).
    seed stage1-tried 1:fail 1:fail 1:fail 1:fail
fi
if any all-clear-en all-clear-ja title-extreme-en title-extreme-ja select-all-cleared-en \
    select-all-cleared-ja select-extreme-en select-extreme-ja; then
    seed cleared-1-7 1:autoplay 2:autoplay 3:autoplay 4:autoplay 5:autoplay 6:autoplay 7:autoplay
    seed cleared-all from:cleared-1-7 8:autoplay
fi

if any practice-en practice-ja practice-clear-en practice-clear-ja practice-run-en \
    practice-run-ja select-practice-en select-practice-ja; then
    # Stage 1 cleared; stage 2 failed twice in its first area, once at 12 s and once past its
    # first border (the replay up to 30 s: killed at a wall at 32.07 s). Its runs/ go along.
    seed stage2-practice 1:autoplay 2:fail 2:upto12 2:fail 2:upto30
    touch "$work/seed-stage2-practice/.with-runs"
fi

for lang in en ja; do
    r0=$(run0 "$lang")

    if any "practice-$lang" "practice-clear-$lang" "practice-run-$lang" "select-practice-$lang"; then
        # Start, then stage 2's practice button (left of its stage button) at 5.0 s: the
        # overlay. Then either CLEAR FALL MARKS at 6.5 s (its question), or AREA 2 at 6.5 s:
        # the practice run's screen after the fade, its help closed at 8.5 s.
        { tap "$start_at" 160 96; tap "$stage_at" 52 "$(stage_y 2)"; tap 6.5 160 194; } \
            >"$work/practice-clear.touches"
        shot "practice-clear-$lang" stage2-practice -- --lang "$lang" \
            --touches "$work/practice-clear.touches" \
            --screenshot-at 4.9:"$out/select-practice-$lang.png" \
            --screenshot-at 6.0:"$out/practice-$lang.png" \
            --screenshot-at 7.0:"$out/practice-clear-$lang.png" --quit-after 7.05
        { tap "$start_at" 160 96; tap "$stage_at" 52 "$(stage_y 2)"; tap 6.5 160 236;
          tap 8.5 160 240; } >"$work/practice-run.touches"
        shot "practice-run-$lang" stage2-practice -- --lang "$lang" \
            --touches "$work/practice-run.touches" \
            --screenshot-at 10.0:"$out/practice-run-$lang.png" --quit-after 10.05
    fi

    if want "title-$lang"; then
        shot "title-$lang" "" -- --lang "$lang" --screenshot-at 3.0:"$out/title-$lang.png" --quit-after 3.05
    fi

    if want "select-$lang"; then
        # Stages 1 and 2 cleared, 3 open, the next ones open by video, the rest locked.
        tap "$start_at" 160 96 >"$work/select.touches"
        shot "select-$lang" cleared-1-2 -- --lang "$lang" --touches "$work/select.touches" \
            --screenshot-at 5.0:"$out/select-$lang.png" --quit-after 5.05
    fi

    if want "lock-$lang"; then
        # Stage 4 (may be opened by a video) touched; a test video is available.
        { tap "$start_at" 160 96; tap "$stage_at" 160 "$(stage_y 4)"; } >"$work/lock.touches"
        shot "lock-$lang" cleared-1-2 -- --lang "$lang" --test-ads --touches "$work/lock.touches" \
            --screenshot-at 6.5:"$out/lock-$lang.png" --quit-after 6.55
    fi

    if [ "$lang" = ja ] && want loading-ja; then
        { tap "$start_at" 160 96; tap "$stage_at" 160 "$(stage_y 1)"; } >"$work/loading.touches"
        shot loading-ja "" -- --lang ja --touches "$work/loading.touches" \
            --screenshot-at 7.5:"$out/loading-ja.png" \
            --screenshot-at 11.8:"$out/loading-ja-start.png" --quit-after 11.85
    fi

    if any "result-cleared-$lang" "stage-clear-$lang"; then
        # Stage 1 played with its replay: the run ends at 43.75 s, the result 0.25 s later, the
        # ending screen (stage-clear overlay) 1 s after that, through a 0.4 s fade.
        { to_stage "$lang" 1; replay 1 0 "$r0"; } >"$work/cleared.touches"
        t_end=$(awk -v r="$r0" 'BEGIN { print r + 43.75 }')
        shot "result-cleared-$lang" "" -- --lang "$lang" --touches "$work/cleared.touches" \
            --screenshot-at "$(awk -v t="$t_end" 'BEGIN { print t + 0.9 }')":"$out/result-cleared-$lang.png" \
            --screenshot-at "$(awk -v t="$t_end" 'BEGIN { print t + 3.0 }')":"$out/stage-clear-$lang.png" \
            --quit-after "$(awk -v t="$t_end" 'BEGIN { print t + 3.05 }')"
    fi

    if any "result-failed-$lang" "ending-failed-$lang"; then
        # Stage 1 without a touch: killed in the first pit 5.23 s into the run.
        to_stage "$lang" 1 >"$work/failed.touches"
        t_end=$(awk -v r="$r0" 'BEGIN { print r + 5.23 }')
        shot "result-failed-$lang" "" -- --lang "$lang" --touches "$work/failed.touches" \
            --screenshot-at "$(awk -v t="$t_end" 'BEGIN { print t + 0.9 }')":"$out/result-failed-$lang.png" \
            --screenshot-at "$(awk -v t="$t_end" 'BEGIN { print t + 3.0 }')":"$out/ending-failed-$lang.png" \
            --quit-after "$(awk -v t="$t_end" 'BEGIN { print t + 3.05 }')"
    fi

    if any "ending-watch-$lang" "replay-$lang"; then
        # The same failed run, recorded: its ending screen has the watch buttons (last run, the
        # stage's best). WATCH LAST at 3.2 s after the run plays it again, labelled REPLAY.
        t_end=$(awk -v r="$r0" 'BEGIN { print r + 5.23 }')
        { to_stage "$lang" 1; tap "$(awk -v t="$t_end" 'BEGIN { print t + 3.2 }')" 110 82; } \
            >"$work/watch.touches"
        shot "ending-watch-$lang" "" -- --lang "$lang" --touches "$work/watch.touches" \
            --screenshot-at "$(awk -v t="$t_end" 'BEGIN { print t + 3.0 }')":"$out/ending-watch-$lang.png" \
            --screenshot-at "$(awk -v t="$t_end" 'BEGIN { print t + 6.5 }')":"$out/replay-$lang.png" \
            --quit-after "$(awk -v t="$t_end" 'BEGIN { print t + 6.55 }')"
    fi

    if want "prompt-review-$lang"; then
        # The fifth failed run of stage 1: the ending screen's review prompt 0.25 s after its
        # entry. --test-ads stands in for the rectangle advertisement the prompt sits on.
        to_stage "$lang" 1 >"$work/prompt.touches"
        t_end=$(awk -v r="$r0" 'BEGIN { print r + 5.23 }')
        shot "prompt-review-$lang" stage1-tried -- --lang "$lang" --test-ads \
            --touches "$work/prompt.touches" \
            --screenshot-at "$(awk -v t="$t_end" 'BEGIN { print t + 3.0 }')":"$out/prompt-review-$lang.png" \
            --quit-after "$(awk -v t="$t_end" 'BEGIN { print t + 3.05 }')"
    fi

    if any "continue-offer-$lang" game-damage; then
        # Stage 2 (sixth trial) with its replay up to 30 s: through the first pipe, then no more
        # presses: killed at a wall 32.07 s into the run, a new best beyond the first border.
        { to_stage "$lang" 2; replay 2 0 "$r0" 30; } >"$work/continue.touches"
        t_end=$(awk -v r="$r0" 'BEGIN { print r + 32.07 }')
        damage=()
        if [ "$lang" = en ]; then
            damage=(--screenshot-at "$(awk -v t="$t_end" 'BEGIN { print t + 0.1 }')":"$out/game-damage.png")
        fi
        shot "continue-offer-$lang" stage2-tried -- --lang "$lang" --test-ads \
            --touches "$work/continue.touches" "${damage[@]}" \
            --screenshot-at "$(awk -v t="$t_end" 'BEGIN { print t + 3.5 }')":"$out/continue-offer-$lang.png" \
            --quit-after "$(awk -v t="$t_end" 'BEGIN { print t + 3.55 }')"
    fi

    if want "all-clear-$lang"; then
        # Stages 1 to 7 cleared; stage 8 cleared with its replay (81.35 s) completes the mode.
        { to_stage "$lang" 8; replay 8 0 "$r0"; } >"$work/allclear.touches"
        t_end=$(awk -v r="$r0" 'BEGIN { print r + 81.35 }')
        shot "all-clear-$lang" cleared-1-7 -- --lang "$lang" --touches "$work/allclear.touches" \
            --screenshot-at "$(awk -v t="$t_end" 'BEGIN { print t + 4.0 }')":"$out/all-clear-$lang.png" \
            --quit-after "$(awk -v t="$t_end" 'BEGIN { print t + 4.05 }')"
    fi

    if want "title-extreme-$lang"; then
        shot "title-extreme-$lang" cleared-all -- --lang "$lang" \
            --screenshot-at 3.2:"$out/title-extreme-$lang.png" --quit-after 3.25
    fi

    # With the Extreme button the title's two buttons sit around y 96: Start at 127.5,
    # Extreme at 71.
    if want "select-all-cleared-$lang"; then
        tap "$start_at" 160 127.5 >"$work/select-all.touches"
        shot "select-all-cleared-$lang" cleared-all -- --lang "$lang" --touches "$work/select-all.touches" \
            --screenshot-at 5.0:"$out/select-all-cleared-$lang.png" --quit-after 5.05
    fi

    if want "select-extreme-$lang"; then
        tap "$start_at" 160 71 >"$work/select-extreme.touches"
        shot "select-extreme-$lang" cleared-all -- --lang "$lang" --touches "$work/select-extreme.touches" \
            --screenshot-at 5.0:"$out/select-extreme-$lang.png" --quit-after 5.05
    fi
done

# ---------------------------------------------------------------- the ghost of the best run
# A seed folder with a kept best run of stage 1 (direct entry: the stored replay, cleared; or
# the replay's presses before 12 s only: it hits the block at 2721 at 15.12 s of the run), then
# the ghost switched on from the title (top right, 262 458). Each picture's run starts from a
# copy of the whole seed folder (its runs/ included), from the title.
ghost_seed() {  # ghost_seed NAME TOUCHES...: plovantis args of the run that keeps the best
    local name=$1 dir="$work/seed-$1"
    shift
    [ -d "$dir" ] && return 0
    mkdir -p "$dir"
    "$game" --headless --data-dir "$dir" --stage 1 "$@" >"$work/seed.out"
    tap 2.0 262 458 >"$work/ghost-on.touches"
    "$game" --headless --data-dir "$dir" --lang en --touches "$work/ghost-on.touches" \
        --quit-after 2.5 >"$work/seed.out"
    echo "  seed $name: stage 1 kept as the best run, the ghost switched on"
}
ghost_shot() {  # ghost_shot NAME SEED -- ARGS...
    local name=$1 seed=$2 data="$work/data-$1"
    shift 3
    rm -rf "$data"
    cp -r "$work/seed-$seed" "$data"
    rm -f "$data/settings.lock"
    echo "+ plovantis --headless --data-dir <copy of seed $seed> $*"
    "$game" --headless --data-dir "$data" "$@" >"$work/$name.out" 2>"$work/$name.err" || {
        echo "screens.sh: the run for $name failed:" >&2
        cat "$work/$name.err" >&2
        exit 1
    }
}
if want game-ghost-ahead; then
    # The best run cleared; this one hits the block at 15.12 s of the run: 0.2 s later the
    # ghost is past it, on the best run's jump.
    ghost_seed ghost-cleared --autoplay
    { to_stage en 1; replay 1 0 7.1 12; } >"$work/ghost-ahead.touches"
    ghost_shot game-ghost-ahead ghost-cleared -- --lang en --touches "$work/ghost-ahead.touches" \
        --screenshot-at 22.42:"$out/game-ghost-ahead.png" --quit-after 22.45
fi
if want game-ghost-behind; then
    # The best run ended at the block (15.12 s); this one, the whole replay, jumps it: 0.2 s
    # later the ghost stands behind, where the best run ended.
    replay 1 0 0 12 >"$work/ghost-best-cut.touches"
    ghost_seed ghost-failed --touches "$work/ghost-best-cut.touches"
    { to_stage en 1; replay 1 0 7.1; } >"$work/ghost-behind.touches"
    ghost_shot game-ghost-behind ghost-failed -- --lang en --touches "$work/ghost-behind.touches" \
        --screenshot-at 22.4:"$out/game-ghost-behind.png" --quit-after 22.45
fi
for lang in en ja; do
    if want "title-ghost-on-$lang"; then
        tap 2.0 262 458 >"$work/ghost-switch.touches"
        shot "title-ghost-on-$lang" "" -- --lang "$lang" --touches "$work/ghost-switch.touches" \
            --screenshot-at 3.0:"$out/title-ghost-on-$lang.png" --quit-after 3.05
    fi
done

echo "screens.sh: pictures in $out"
