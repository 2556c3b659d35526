#!/usr/bin/env bash
# Installs what the build and the tests need on a fresh Debian machine; does nothing when all is there.
set -euo pipefail
# One package a line, in alphabetical order, so that additions rarely touch a neighbour's line.
packages=(
  binutils
  ccache
  clang
  cmake
  faketime
  fonts-dejavu-core
  g++
  libbenchmark-dev
  libboost-dev
  libcairo2-dev
  libcereal-dev
  libcgal-dev
  libclang-rt-14-dev
  libcurl4-openssl-dev
  libeigen3-dev
  libgmock-dev
  libgmp-dev
  libgtest-dev
  libicu-dev
  libmpfr-dev
  libpolyclipping-dev
  libpugixml-dev
  libxml2-dev
  libxml2-utils
  lld
  llvm
  locales
  mono-mcs
  ninja-build
  nodejs
  pkg-config
  pngcheck
  pyflakes3
  python3
  python3-clang-14
  python3-dev
  python3-png
  tidy
  uuid-dev
)
# One query for all of them: a query a package costs more than the rest of a warm run of this script.
declare -A installed=()
while IFS=' ' read -r name want flag state; do
  [ "$want $flag $state" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]-}" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
