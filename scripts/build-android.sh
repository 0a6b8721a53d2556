#!/usr/bin/env bash
# Builds the Android app: build/android/Plovantis-debug.apk (or -release-unsigned.apk with
# --release). On a machine with the Android SDK (ANDROID_HOME), the NDK (ANDROID_NDK_HOME)
# and Gradle 8 (see docs/android.md):
#   1. the host (desktop) release build's resources: the asset compiler runs here, on the
#      build machine, and its Resources/ folder becomes the APK's assets;
#   2. the native libraries of every ABI and SDL's Java classes (scripts/build-android-deps.sh);
#   3. Gradle: the top-level CMake built for each ABI with the NDK (libmain.so), the app's
#      Java classes with SDL's, the manifest and the assets, packed into the APK.
# Usage: scripts/build-android.sh [--release] [--abi ABI]...
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
variant=Debug
deps_args=()
abis=()
while [ $# -gt 0 ]; do
    case $1 in
        --release) variant=Release; shift ;;
        --abi) deps_args+=(--abi "$2"); abis+=("$2"); shift 2 ;;
        *) echo "build-android: unknown argument $1" >&2; exit 2 ;;
    esac
done
for need in ANDROID_HOME ANDROID_NDK_HOME; do
    if [ -z "${!need:-}" ]; then
        echo "build-android: set $need (docs/android.md)" >&2
        exit 1
    fi
done
command -v gradle >/dev/null || { echo "build-android: no gradle on PATH (docs/android.md)" >&2; exit 1; }

echo "== host resources (release build, asset compiler)"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target plovantis_resources

echo "== native libraries and SDL's Java classes"
./scripts/build-android-deps.sh "${deps_args[@]}"

echo "== APK (Gradle)"
gradle_args=(-p android "assemble$variant" -Pplovantis.hostBuild="$root/build/release"
             -Pplovantis.androidDeps="$root/build/android-deps")
if [ ${#abis[@]} -gt 0 ]; then
    gradle_args+=(-Pplovantis.abis="$(IFS=,; echo "${abis[*]}")")
fi
gradle "${gradle_args[@]}"
mkdir -p build/android
lower=$(echo "$variant" | tr '[:upper:]' '[:lower:]')
for apk in android/app/build/outputs/apk/"$lower"/*.apk; do
    cp "$apk" "build/android/Plovantis-${apk##*/app-}"
    echo "build/android/Plovantis-${apk##*/app-}"
done
