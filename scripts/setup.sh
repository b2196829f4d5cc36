#!/usr/bin/env bash
# Installs every Debian package the project needs that is not installed yet.
# Runs as root, or through sudo when it is not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libglm-dev libsqlite3-dev sqlite3 nlohmann-json3-dev librecast-dev libfmt-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev libstb-dev fonts-wqy-microhei libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  python3-matplotlib
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
