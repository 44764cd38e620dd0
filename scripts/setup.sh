#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh [--sanitize] [extra packages...]
#   --sanitize  build with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
#               instead of build/
# VELMORA_JOBS sets how many compiles run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
cmake_options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build_dir=build-asan
  cmake_options+=(-DVELMORA_SANITIZE=ON)
fi

PACKAGES=(cmake g++ make ccache qt6-base-dev qt6-httpserver-dev qt6-websockets-dev qt6-svg-dev
          libqt6svg6 qt6-qpa-plugins libssl-dev fonts-wqy-microhei qt6-webengine-dev qt6-multimedia-dev
          libzxing-dev qt6-translations-l10n "$@")

missing=()
for package in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  apt_log=$(mktemp)
  if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
           --no-install-recommends "${missing[@]}"; } > "$apt_log" 2>&1; then
    cat "$apt_log"
    exit 1
  fi
  rm -f "$apt_log"
fi

log="$build_dir.log"
cmake -S . -B "$build_dir" "${cmake_options[@]}" > "$log" 2>&1 || { cat "$log"; exit 1; }
cmake --build "$build_dir" -j"${VELMORA_JOBS:-$(nproc)}" >> "$log" 2>&1 || { tail -n 80 "$log"; exit 1; }
echo "Built in $(pwd)/$build_dir"
