#!/usr/bin/env bash
# Installs what the build and the tests need on a fresh Debian machine; does nothing when all is there.
set -euo pipefail
packages=(g++ cmake ninja-build ccache pkg-config libicu-dev libcurl4-openssl-dev libxml2-dev libxml2-utils
          uuid-dev libgtest-dev libgmock-dev libbenchmark-dev python3 binutils lld locales
          libcereal-dev libcgal-dev libgmp-dev libmpfr-dev libboost-dev libeigen3-dev libpolyclipping-dev
          libcairo2-dev fonts-dejavu-core pngcheck python3-png python3-clang-14 mono-mcs faketime libpugixml-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
