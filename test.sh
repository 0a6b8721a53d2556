#!/usr/bin/env bash
# Installs what the project needs, checks formatting, builds everything on the dev preset
# (AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors) and runs every test;
# then builds the benchmarks on the release preset.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

echo "== formatting"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.inl' 2>/dev/null || true)
if [ ${#sources[@]} -gt 0 ]; then
    if ! clang-format --dry-run --Werror "${sources[@]}"; then
        echo "Unformatted files above: run clang-format -i on them." >&2
        exit 1
    fi
fi

jobs=$(nproc 2>/dev/null || echo 2)
echo "== build (dev)"
cmake --preset dev -DPLOVANTIS_WERROR=ON >/dev/null
cmake --build --preset dev -j "$jobs"
echo "== tests"
ctest --preset dev -j "$jobs"
echo "== benchmarks build (release)"
cmake --preset release -DPLOVANTIS_WERROR=ON >/dev/null
cmake --build --preset release -j "$jobs"
echo "All tests passed."
