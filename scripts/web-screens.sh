#!/usr/bin/env bash
# Makes docs/screens/web-*.png again: the browser test on every device in both languages
# (title, select, help, run, result, ending, second tab, reload, landscape and back), after
# building the web build. Arguments go to the test (for example --only=390x844-ja).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-web-deps.sh
./scripts/build-web-deps.sh >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web
exec node tests/web/browser/browser-test.js build/web/page assets/stages/replays docs/screens "$@"
