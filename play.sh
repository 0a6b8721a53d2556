#!/usr/bin/env bash
# Builds the game and starts it in a window, at the title. Without a display it says so and
# plays the attract mode headless instead: stage 1 played by its stored replay, the run's
# summary and a screenshot.
# Extra arguments go to the game (for example: ./play.sh --lang ja, ./play.sh --stage 3).
# ./play.sh --web builds the web build instead and serves its page on http://localhost:8000.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
    exec ./scripts/serve-web.sh
fi
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target plovantis
game=./build/release/src/plovantis

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    shot="$(pwd)/build/release/attract-mode.png"
    echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): playing the attract mode headless."
    data=$(mktemp -d)
    trap 'rm -rf "$data"' EXIT
    "$game" --headless --stage 1 --autoplay --data-dir "$data" \
        --screenshot-at 12:"$shot" "$@"
    echo "Screenshot of the attract mode: $shot"
    exit 0
fi
exec "$game" "$@"
