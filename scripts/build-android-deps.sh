#!/usr/bin/env bash
# Builds the native libraries of the Android build for each ABI with the NDK, from Debian's
# source packages of the versions the desktop build uses (apt-get source through a private
# sources list and lists folder, as scripts/build-web-deps.sh does: the system's apt setup is
# never read or changed), into build/android-deps:
#   <abi>/prefix/       SDL2, SDL2_image, SDL2_mixer, SDL2_ttf (shared), freetype, pugixml
#                       (static), RapidJSON headers: what the top-level CMake finds there;
#   jniLibs/<abi>/      the shared SDL libraries, which SDL's activity loads by name (APK);
#   sdl-java/           SDL's Java classes (org.libsdl.app), the same SDL version as the native
#                       library (SDL's activity checks that they match).
#
# SDL's Java classes: the android-project folder of SDL's sources. Debian's libsdl2 source
# package leaves it out (Files-Excluded in debian/copyright, with Android.mk), so it is taken
# from SDL's own release archive of exactly the Debian version, and only after its signature
# was checked against the upstream key Debian's source package carries
# (debian/upstream/signing-key.asc) and its native sources (src/, include/) were found
# identical to Debian's: the same SDL.
#
# Needs: ANDROID_NDK_HOME (or ANDROID_NDK_ROOT), cmake, ninja, curl, gpg and gpgv (gnupg), and
# a Debian or Ubuntu apt-get with Debian's archive keyring (debian-archive-keyring).
# Usage: scripts/build-android-deps.sh [--abi ABI]... [--jobs N]   (default: the three ABIs
# of android/app/build.gradle). A rerun with the same versions and NDK does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
. "$root/scripts/debian-sources.sh"
jobs=$(nproc 2>/dev/null || echo 4)
abis=()
while [ $# -gt 0 ]; do
    case $1 in
        --abi) abis+=("$2"); shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        *) echo "build-android-deps: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ ${#abis[@]} -gt 0 ] || abis=(arm64-v8a armeabi-v7a x86_64)
min_sdk=21

ndk=${ANDROID_NDK_HOME:-${ANDROID_NDK_ROOT:-}}
toolchain=$ndk/build/cmake/android.toolchain.cmake
if [ -z "$ndk" ] || [ ! -f "$toolchain" ]; then
    echo "build-android-deps: set ANDROID_NDK_HOME to the NDK (no $toolchain)" >&2
    exit 1
fi

top=$root/build/android-deps
# The same library versions as the desktop build: Debian's versions of the -dev packages when
# they are installed, else the archive's current ones.
dev_packages=(libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfreetype-dev
              libpugixml-dev rapidjson-dev)
declare -A source_version
sources=()
for dev in "${dev_packages[@]}"; do
    line=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$dev" 2>/dev/null || true)
    if [ -z "$line" ]; then
        line="${dev%-dev} "  # libsdl2-dev -> libsdl2 (current version)
        [ "$dev" = libfreetype-dev ] && line="freetype "
    fi
    name=${line%% *}
    source_version[$name]=${line#* }
    sources+=("$name")
done
key=$({
    for s in "${sources[@]}"; do echo "$s=${source_version[$s]}"; done
    echo "ndk=$(cat "$ndk/source.properties" 2>/dev/null | tr '\n' ' ') abis=${abis[*]} sdk=$min_sdk"
    sha256sum "$0" "$root/scripts/debian-sources.sh" | cut -d' ' -f1
})
if [ -f "$top/.key" ] && [ "$(cat "$top/.key")" = "$key" ]; then
    echo "$top"
    exit 0
fi
rm -rf "$top"
mkdir -p "$top/src" "$top/work" "$top/jniLibs" "$top/sdl-java"

# ---- Debian's sources
debian_sources_fetch build-android-deps "$top/apt" "$top/src"

# ---- SDL's Java classes, from SDL's release archive of the Debian version
sdl=${source_dir[libsdl2]}
if [ -d "$sdl/android-project/app/src/main/java/org/libsdl/app" ]; then
    cp -r "$sdl/android-project/app/src/main/java/org" "$top/sdl-java/"
else
    upstream=$(basename "$sdl" | sed -E 's/^libsdl2-([0-9.]+).*/\1/')
    archive=$top/src/SDL2-$upstream.tar.gz
    release_url="https://github.com/libsdl-org/SDL/releases/download/release-$upstream"
    curl -fsSL -o "$archive" "$release_url/SDL2-$upstream.tar.gz"
    curl -fsSL -o "$archive.sig" "$release_url/SDL2-$upstream.tar.gz.sig"
    # Code from outside Debian goes into the app only signed: SDL's maintainers sign their
    # release archives, and Debian's (apt-verified) source package carries their key.
    key=$sdl/debian/upstream/signing-key.asc
    if [ ! -f "$key" ]; then
        echo "build-android-deps: Debian's libsdl2 source has no upstream signing key ($key)" >&2
        exit 1
    fi
    gpg --batch --yes --dearmor -o "$top/src/sdl-signing-key.gpg" "$key"
    if ! gpgv --keyring "$top/src/sdl-signing-key.gpg" "$archive.sig" "$archive" 2>"$archive.gpgv"; then
        cat "$archive.gpgv" >&2
        echo "build-android-deps: SDL2-$upstream.tar.gz is not signed by the key Debian ships" >&2
        exit 1
    fi
    mkdir -p "$top/src/upstream"
    tar -xzf "$archive" -C "$top/src/upstream"
    released=$top/src/upstream/SDL2-$upstream
    for part in src include; do
        # Debian's tree has only removed files (+dfsg), never changed or added one.
        if diff -rq "$sdl/$part" "$released/$part" | grep -v "^Only in $released" | grep -q .; then
            echo "build-android-deps: SDL $upstream's release archive differs from Debian's in $part/" >&2
            exit 1
        fi
    done
    cp -r "$released/android-project/app/src/main/java/org" "$top/sdl-java/"
fi

# ---- native builds, one prefix per ABI
cmake_build() { # abi name source-dir cmake-options...
    local abi=$1 name=$2 src=$3
    shift 3
    local build=$top/work/$abi/$name prefix=$top/$abi/prefix
    echo "build-android-deps: $abi $name" >&2
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DANDROID_ABI="$abi" -DANDROID_PLATFORM="android-$min_sdk" -DANDROID_STL=c++_shared \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH=/ "$@" >"$build.log" 2>&1 ||
        { tail -n 30 "$build.log" >&2; exit 1; }
    cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; exit 1; }
    cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; exit 1; }
}
for abi in "${abis[@]}"; do
    mkdir -p "$top/work/$abi"
    cmake_build "$abi" SDL2 "$sdl" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
    cmake_build "$abi" freetype "${source_dir[freetype]}" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DFT_DISABLE_ZLIB=OFF -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=TRUE
    # Debian's sources are +dfsg (bundled codecs removed); what remains is enough: PNG and JPEG
    # through stb_image, MP3 through dr_mp3, OGG through stb_vorbis.
    cmake_build "$abi" SDL2_image "${source_dir[libsdl2-image]}" -DBUILD_SHARED_LIBS=ON \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
    cmake_build "$abi" SDL2_mixer "${source_dir[libsdl2-mixer]}" -DBUILD_SHARED_LIBS=ON \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_MP3=ON \
        -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_WAVPACK=OFF
    cmake_build "$abi" SDL2_ttf "${source_dir[libsdl2-ttf]}" -DBUILD_SHARED_LIBS=ON \
        -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
    cmake_build "$abi" pugixml "${source_dir[pugixml]}" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DPUGIXML_BUILD_TESTS=OFF
    cmake_build "$abi" rapidjson "${source_dir[rapidjson]}" -DRAPIDJSON_BUILD_DOC=OFF \
        -DRAPIDJSON_BUILD_EXAMPLES=OFF -DRAPIDJSON_BUILD_TESTS=OFF
    mkdir -p "$top/jniLibs/$abi"
    cp "$top/$abi/prefix/lib/"libSDL2*.so "$top/jniLibs/$abi/"
done

rm -rf "$top/src" "$top/work"
echo "$key" >"$top/.key"
echo "$top"
