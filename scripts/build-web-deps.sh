#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype,
# pugixml; RapidJSON and stb headers) from Debian's source packages with Emscripten, static,
# into build/web-deps/prefix (include/, lib/*.a).
#
# The sources are the same Debian versions as the desktop build's -dev packages (apt-get
# source through a private sources list and lists folder: the system's apt setup is never
# read or changed). The prefix is keyed by those versions, the Emscripten version and this
# script: a rerun with the same key does nothing; another key builds everything again.
#
# Debian's sources are +dfsg: the bundled codecs are removed. What remains is enough here:
# SDL2_image reads PNG through stb_image, SDL2_mixer plays MP3 through dr_mp3 and OGG through
# stb_vorbis, and freetype inflates with its own zlib copy.
#
# Usage: scripts/build-web-deps.sh [--jobs N]     (prints the prefix when done)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
. "$root/scripts/debian-sources.sh"
jobs=6
if [ "${1:-}" = "--jobs" ] && [ -n "${2:-}" ]; then
    jobs=$2
fi

# NodeSource's node does not search /usr/share/nodejs, where Debian's node-acorn (which emcc's
# JavaScript optimiser needs) lives.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The configure checks link hundreds of test programs: each link skips emcc's sanity check
# and (the -O0 of CMAKE_EXE_LINKER_FLAGS below; only the checks link programs here) the
# JavaScript optimiser.
export EMCC_SKIP_SANITY_CHECK=1

top=$root/build/web-deps
prefix=$top/prefix
stamp=$prefix/.key

# Debian source package of each library, found from the -dev package the desktop build uses.
dev_packages=(libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfreetype-dev
              libpugixml-dev rapidjson-dev libstb-dev)
declare -A source_version
sources=()
for dev in "${dev_packages[@]}"; do
    line=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$dev" 2>/dev/null || true)
    if [ -z "$line" ]; then
        echo "build-web-deps: $dev is not installed (scripts/install-deps.sh installs it)" >&2
        exit 1
    fi
    name=${line%% *}
    source_version[$name]=${line#* }
    sources+=("$name")
done

emcc_version=$(emcc --version 2>/dev/null | head -n 1 || true)
if [ -z "$emcc_version" ]; then
    echo "build-web-deps: emcc not found (scripts/install-web-deps.sh installs emscripten)" >&2
    exit 1
fi
key=$({
    for s in "${sources[@]}"; do echo "$s=${source_version[$s]}"; done
    echo "$emcc_version"
    sha256sum "$0" "$root/scripts/debian-sources.sh" | cut -d' ' -f1
})
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
    echo "$prefix"
    exit 0
fi

started=$(date +%s)
echo "build-web-deps: building into $prefix:" >&2
echo "$key" | sed 's/^/  /' >&2
rm -rf "$prefix" "$top/src" "$top/work"
mkdir -p "$prefix/include" "$prefix/lib" "$top/src" "$top/work"

# ---- sources: a private apt setup that only knows Debian's deb-src lines
debian_sources_fetch build-web-deps "$top/apt" "$top/src"

# ---- builds: CMake with the Emscripten toolchain; dependencies found only in the prefix
toolchain=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
[ -f "$toolchain" ] || toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cmake_build() { # name source-dir cmake-options...
    local name=$1 src=$2
    shift 2
    local build=$top/work/$name
    echo "build-web-deps: $name" >&2
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH=/ \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="-O2 -ffp-contract=off" \
        -DCMAKE_CXX_FLAGS="-O2 -ffp-contract=off" -DCMAKE_EXE_LINKER_FLAGS=-O0 "$@" \
        >"$build.log" 2>&1 ||
        { tail -n 30 "$build.log" >&2; exit 1; }
    cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; exit 1; }
    cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; exit 1; }
}

# No threads in the page; the atomics (off by default for Emscripten) must be on then: without
# both, SDL's spinlock falls back to a mutex whose allocation takes the spinlock (endless).
cmake_build SDL2 "${source_dir[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_ATOMIC=ON
cmake_build freetype "${source_dir[freetype]}" -DFT_DISABLE_ZLIB=OFF -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=TRUE
cmake_build SDL2_image "${source_dir[libsdl2-image]}" -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
cmake_build SDL2_mixer "${source_dir[libsdl2-mixer]}" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON \
    -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_WAVPACK=OFF
cmake_build SDL2_ttf "${source_dir[libsdl2-ttf]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
cmake_build pugixml "${source_dir[pugixml]}" -DPUGIXML_BUILD_TESTS=OFF

# Header-only libraries: their headers as the desktop build includes them.
cp -r "${source_dir[rapidjson]}/include/rapidjson" "$prefix/include/"
mkdir -p "$prefix/include/stb"
cp "${source_dir[libstb]}"/*.h "$prefix/include/stb/"

rm -rf "$top/src" "$top/work"
echo "$key" >"$stamp"
echo "build-web-deps: done in $(( $(date +%s) - started )) s" >&2
echo "$prefix"
