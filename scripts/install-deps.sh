#!/usr/bin/env bash
# Installs the Debian packages the project builds with, and any packages named as arguments
# (scripts/install-web-deps.sh names the web build's). Safe to run repeatedly: it does nothing
# when every package is already present.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    rapidjson-dev libpugixml-dev libstb-dev
    librsvg2-bin lame fonts-dejavu-core fonts-ipafont-gothic
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format
    libgl1-mesa-dri libegl1 libegl-mesa0
    default-jdk-headless
    xvfb xdotool x11-apps x11-utils imagemagick
    dpkg-dev
    "$@"
)

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    echo "This script installs packages with apt-get (Debian or Ubuntu)." >&2
    echo "On this system, install the equivalents of: ${packages[*]}" >&2
    exit 1
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        sudo_cmd=(sudo)
    else
        echo "Need root or sudo to install: ${missing[*]}" >&2
        exit 1
    fi
fi
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
