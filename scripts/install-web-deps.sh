#!/usr/bin/env bash
# Installs the Debian packages of the web build and its tests, besides the project's own:
# Emscripten (with node-acorn, its JavaScript optimiser's parser), fonttools (the page's font
# cut to the game's characters), Chromium (the browser test) and dpkg-dev (apt-get source of
# the libraries scripts/build-web-deps.sh builds). Node itself comes with Emscripten when the
# machine has none. Then the browser test's npm packages.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh emscripten node-acorn python3-fonttools chromium dpkg-dev
# The browser test's driver (playwright-core, which downloads no browser) from its lock file.
if [ ! -d tests/web/browser/node_modules/playwright-core ]; then
    (cd tests/web/browser && npm ci --no-audit --no-fund --loglevel=error)
fi
