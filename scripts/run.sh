#!/usr/bin/env bash
# Builds the module and the command-line host, then loads the module into kvhost.
# Arguments after the script name go to kvhost (default: list).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
if [ $# -eq 0 ]; then set -- list; fi
exec build/dev/apps/kvhost/kvhost --module build/dev/module/libQuillbox.so "$@"
