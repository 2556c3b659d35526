#!/usr/bin/env bash
# Runs every libFuzzer target of the fuzz build for SECONDS (60 by default), several at once (one a
# core, or QB_FUZZ_JOBS), each on its seed corpus with 2 GB of memory and 10 s an input. New inputs
# go to build/fuzz/work/<Target>/, findings and the run's log to build/fuzz/findings/<Target>/.
# Prints one table (target, runs, coverage at start and at end, findings); fails when a target
# finds something or does not run.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (after cmake --preset fuzz && cmake --build --preset fuzz)
#        scripts/fuzz.sh TARGET [SECONDS]           (one target alone, run the same way)
set -euo pipefail
cd "$(dirname "$0")/.."
# A number is the seconds, a name a target (a plain name: it also names folders that are emptied),
# in any order. No seconds are refused, as libFuzzer takes 0 as no limit; a name given twice is run
# once, as two runs would empty and fill the same folders.
seconds=60
names=()
usage() { echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...] or scripts/fuzz.sh TARGET [SECONDS]" >&2; exit 2; }
for word in "$@"; do
  case "$word" in
    '' | *[!A-Za-z0-9_]*) usage ;;
    *[!0-9]*) [[ " ${names[*]-} " == *" $word "* ]] || names+=("$word") ;;
    *[!0]*) seconds=$word ;;
    *) usage ;;
  esac
done
set -- ${names[@]+"${names[@]}"}
bin=build/fuzz/fuzz
work=build/fuzz/work
findings=build/fuzz/findings
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for corpus in fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi
for t in "${targets[@]}"; do
  [ -x "$bin/$t" ] || { echo "fuzz: $bin/$t is not built (cmake --build --preset fuzz)" >&2; exit 2; }
done
jobs=${QB_FUZZ_JOBS:-$(nproc)}
# Under CI the runs start from a fixed seed, so that what passed here passes there; elsewhere each
# run explores anew (libFuzzer takes 0 as "choose one").
seed=${QB_FUZZ_SEED:-$([ "${CI:-}" = true ] && echo 1 || echo 0)}

# One target: fresh findings folder, new inputs kept in its work folder, the seeds read only.
run_one() {
  local t=$1 seconds=$2
  rm -rf "$findings/$t"
  mkdir -p "$findings/$t" "$work/$t"
  # A run's temporary files stay apart from the other targets' and from the user's.
  local tmp
  tmp=$(mktemp -d)
  TMPDIR=$tmp ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1} \
    LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0} \
    "$bin/$t" "$work/$t" "fuzz/corpus/$t" -max_total_time="$seconds" -seed="$seed" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$findings/$t/" >"$findings/$t/log" 2>&1 || true
  rm -rf "$tmp"
}
export -f run_one
export bin work findings seed
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds"

# The table, from each run's log: runs from the final statistics (or the last status line),
# coverage from the INITED line and the last line that reports it; a finding is a crash, leak,
# timeout or out-of-memory input.
status=0
printf '%-24s %10s %9s %9s %s\n' target runs cov-start cov-end findings
for t in "${targets[@]}"; do
  log=$findings/$t/log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' "$log" | tail -n 1)
  start=$(sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' "$log" | head -n 1)
  end=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  found=$(find "$findings/$t" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) -printf '%f ' | sed 's/ $//')
  if [ -n "$found" ]; then
    status=1
  elif [ -z "$start" ] || ! grep -q '^Done [0-9]* runs' "$log"; then
    found="(did not run to the end: see $log)"
    status=1
  fi
  printf '%-24s %10s %9s %9s %s\n' "$t" "${runs:--}" "${start:--}" "${end:--}" "${found:-none}"
done
exit $status
