#!/usr/bin/env bash
# Builds the module and the command-line host, then loads the module into kvhost.
# Arguments after the script name go to kvhost, which runs in the folder the script was started
# from, so relative paths name what they name there. Without arguments it runs the builder sample
# (resources/kvhost/builder-sample.txt, with its dialog steps) in a fresh folder and
# lists the files it wrote. The build's output goes to the standard error, kvhost's alone to the
# standard output.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2
# One build at a time in build/dev: two at once write the same files. The lock is let go before
# kvhost runs, so sessions still run side by side.
mkdir -p build/dev
exec 9>build/dev/.run.lock
flock 9
cmake --preset dev >/dev/null
# Only what a run loads: kvhost, the module, and the second module of the unit-test runner's example.
cmake --build --preset dev -j "$(nproc)" --target kvhost Quillbox QuillboxForeignFixture >&2
exec 9>&-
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
cd "$caller"
exec "$kvhost" --module "$module" "$@"
