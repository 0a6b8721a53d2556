#!/usr/bin/env bash
# Installs what the project needs, checks formatting, builds everything on the dev preset
# (AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors) and runs every test;
# then builds everything on the release preset (the benchmarks too) and runs every test again
# there, and (with clang) builds the fuzz targets, whose seed corpora it replays.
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
# The web build (WebAssembly): its libraries are built once from Debian's sources and kept in
# build/web-deps (the first build takes long, later runs reuse it); its resources are the dev
# build's. Its tests (the simulation under node against the desktop's, the page in Chromium)
# run with the others below and are skipped without it. PLOVANTIS_WEB=0 leaves it out.
if [ "${PLOVANTIS_WEB:-1}" != "0" ]; then
    echo "== web build (WebAssembly)"
    ./scripts/install-web-deps.sh
    ./scripts/build-web-deps.sh --jobs "$jobs" >/dev/null
    # Warnings are errors in the desktop builds; this clang has warnings of its own.
    cmake --preset web -DPLOVANTIS_HOST_BUILD="$PWD/build/dev" >/dev/null
    cmake --build --preset web -j "$jobs"
fi
echo "== tests"
ctest --preset dev -j "$jobs"
# The optimised build is what players run: the same tests must pass on it (a test that holds
# only under the sanitizers' allocator or without optimisation is a false test).
echo "== build (release: game, tests, benchmarks)"
cmake --preset release -DPLOVANTIS_WERROR=ON >/dev/null
cmake --build --preset release -j "$jobs"
echo "== tests (release)"
ctest --preset release -j "$jobs"
if command -v clang++ >/dev/null 2>&1; then
    # The fuzz targets must keep building; every seed corpus fuzz/corpus/<name> is replayed once
    # (a few seconds) by its target <name>_fuzz, with fuzz/<name>.dict when there is one, each
    # input as a file so the corpus folder is never written to.
    echo "== fuzz targets (clang) and their seed corpora"
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$jobs"
    for corpus in fuzz/corpus/*/; do
        name=$(basename "$corpus")
        target=build/fuzz/fuzz/${name}_fuzz
        if [ ! -x "$target" ]; then
            echo "No fuzz target ${name}_fuzz for the corpus $corpus" >&2
            exit 1
        fi
        dict=()
        if [ -f "fuzz/$name.dict" ]; then
            dict=("-dict=fuzz/$name.dict")
        fi
        echo "-- $name"
        UBSAN_OPTIONS=suppressions=$PWD/fuzz/ubsan.supp:halt_on_error=1:print_stacktrace=1 \
            "$target" "${dict[@]}" -runs=0 "$corpus"*
    done
fi
echo "All tests passed."
