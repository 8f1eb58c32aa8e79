#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need, when missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config ccache libsdl2-dev libsdl2-mixer-dev libfreetype-dev
      libpng-dev zlib1g-dev fonts-ipafont-gothic timgm6mb-soundfont libgtest-dev
      libbenchmark-dev liblz4-dev xvfb xauth libclang-rt-14-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then sudo=""; elif command -v sudo >/dev/null; then sudo="sudo"; else
    echo "Please install: apt-get install -y ${missing[*]}" >&2; exit 1; fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# A fresh clone in another folder still hits the compiler cache.
export CCACHE_BASEDIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_NOHASHDIR=1
# The test programs read GoogleTest precompiled; the cache keeps such units
# only when told that the header's macros and time stamps may be trusted.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
