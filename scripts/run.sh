#!/usr/bin/env bash
# Builds the module and the command-line host, then loads the module into kvhost.
# Arguments after the script name go to kvhost. Without arguments it runs the builder sample
# (resources/kvhost/builder-sample.txt, with its dialog steps) in a fresh folder and
# lists the files it wrote.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
# Only what a run loads: kvhost, the module, and the second module of the unit-test runner's example.
cmake --build --preset dev -j "$(nproc)" --target kvhost Quillbox QuillboxForeignFixture
kvhost="$PWD/build/dev/apps/kvhost/kvhost"
module="$PWD/build/dev/module/libQuillbox.so"
if [ $# -eq 0 ]; then
  out="$(mktemp -d "$PWD/builder-sample.XXXXXX")"
  cp resources/kvhost/builder-sample.txt "$out/session.txt"
  cp resources/kvhost/builder-sample-*.steps "$out/"
  (cd "$out" && "$kvhost" --module "$module" session session.txt >/dev/null)
  echo "The builder sample wrote, in $out:"
  for file in "$out"/*; do
    case "$(basename "$file")" in
      session.txt | builder-sample-*.steps) ;;
      *) echo "  $(basename "$file")  $(wc -c <"$file") bytes" ;;
    esac
  done
  exit 0
fi
exec "$kvhost" --module "$module" "$@"
