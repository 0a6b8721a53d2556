#!/usr/bin/env bash
# Builds the web build (cmake --preset web, its libraries first) and serves its page on
# http://localhost:8000 (PORT to change it) until stopped with Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/install-web-deps.sh
./scripts/build-web-deps.sh >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web
port=${PORT:-8000}
echo "The game's page: http://localhost:$port/"
exec node tests/web/browser/serve.js build/web/page "$port"
