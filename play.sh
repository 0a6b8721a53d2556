#!/usr/bin/env bash
# Builds the game and starts it. Until the game screen exists, runs the headless simulation of
# a small demo stage with a scripted run and prints its summary.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target plovantis-sim
echo "Demo run (assets/demo/DEMO_STAGE.txt with assets/demo/demo.touches):"
./build/release/tools/sim/plovantis-sim --file assets/demo/DEMO_STAGE.txt \
    --touches assets/demo/demo.touches "$@"
