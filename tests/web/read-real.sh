#!/usr/bin/env bash
# The real-number reader gives the same readings in the WebAssembly build as on the desktop
# (whose reader the unit tests hold to the C++ library's std::from_chars).
#   read-real.sh DESKTOP_CHECK WEB_CHECK_JS        Exit 77 (skipped) without the web build.
set -euo pipefail
if [ ! -f "$2" ]; then
    echo "no web build ($2): skipped"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" >"$work/desktop.txt"
node "$2" >"$work/web.txt"
lines=$(wc -l <"$work/desktop.txt")
if ! cmp -s "$work/desktop.txt" "$work/web.txt"; then
    echo "the readings differ (desktop <, web >):"
    diff "$work/desktop.txt" "$work/web.txt" | head -n 20 || true
    echo "0 passed, 1 failed"
    exit 1
fi
echo "$lines readings equal"
