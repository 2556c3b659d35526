#!/usr/bin/env bash
# Builds the release preset, runs the benchmark programs of bench/ and prints one table of the
# ratios ours / peer (CPU time, or wall clock where a line says `wall`) beside their goals, then
# the growth of each of our operations from n to 10 n (scripts/bench_table.py). Growth is judged
# by CPU time (the wall clock on a `wall` line), so other work on a shared machine does not read
# as growth; every figure is the fastest of its repetitions. A run that fails its own check, or a
# size a goal needs that never ran, is a missed goal, and bench.sh then exits 1.
#
# Options: --quick runs each benchmark for a short time, once. --only NAME,NAME runs (and tables)
# only those programs of bench/. --cpu LIST runs each program under `taskset -c LIST`, so pinned
# reruns of some rows are one command: bash scripts/bench.sh --only LayoutResetBench --cpu 4,5
#
# A benchmark program states its ratios in comment lines of its own source, one a line:
#   // ratio: BM_Ours / BM_Peer [<= GOAL] [@ SIZE,SIZE...] [growth <= LIMIT | growth nlogn] [fixed] [wall]
# GOAL bounds ours / peer (omitted: the ratio is shown without a goal); @ names the sizes the goal
# holds at (omitted: all sizes both ran). Growth t(10 n) / t(n) of ours is checked on every line
# with a growth clause or a goal, wherever ours ran at n and 10 n: LIMIT (omitted: 12) is the
# growth allowed to an operation that grows linearly, 10 n log 10 n / n log n with a fifth more to
# one that grows as n log n (`growth nlogn`). Where the peer ran at the same n and 10 n and grew
# more than that order (caches the data no longer fits, which both sides pay), the allowance
# scales with the peer's growth: ours may grow by LIMIT / 10 (or 1.2) times the larger of the two.
# `fixed` keeps the allowance at LIMIT (or the n log n bound) whatever the peer's growth, for a
# peer that runs code of ours and so grows with our faults rather than with the machine.
# `wall` compares wall-clock times instead, for a peer that runs in a process of its own.
# A growth between two sizes of one operation of ours, without a peer, is a line of its own:
#   // growth: BM_Ours <= LIMIT @ N,M
# t(M) / t(N) (CPU time) must stay within LIMIT.
set -euo pipefail
cd "$(dirname "$0")/.."

usage='usage: bench.sh [--quick] [--only NAME,NAME...] [--cpu LIST]'
quick=0
only=
only_given=0
cpus=
cpus_given=0
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 ;;
    --only|--cpu)
      [ $# -ge 2 ] || { echo "bench.sh: $1 needs a value; $usage" >&2; exit 2; }
      if [ "$1" = --only ]; then only=$2 only_given=1; else cpus=$2 cpus_given=1; fi
      shift ;;
    --only=*) only=${1#--only=} only_given=1 ;;
    --cpu=*) cpus=${1#--cpu=} cpus_given=1 ;;
    -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "bench.sh: unknown argument $1; $usage" >&2; exit 2 ;;
  esac
  shift
done

# An empty list is a mistake (a variable left unset), never a request for the whole table.
[ "$only_given" -eq 0 ] || [ -n "$only" ] || { echo "bench.sh: --only needs at least one name" >&2; exit 2; }
sources=()
if [ -n "$only" ]; then
  IFS=, read -r -a names <<<"$only"
  for name in "${names[@]}"; do
    [ -f "bench/$name.cpp" ] || { echo "bench.sh: no benchmark program bench/$name.cpp" >&2; exit 2; }
    # A name given twice runs once: its rows would otherwise show, and count as missed, twice.
    [[ " ${sources[*]} " == *" bench/$name.cpp "* ]] || sources+=("bench/$name.cpp")
  done
else
  sources=(bench/*.cpp)
fi
pin=()
if [ "$cpus_given" -eq 1 ]; then
  # Tried here, so a list naming no usable CPU (9 on 8 cores, 3-2) stops before the build.
  if ! [[ "$cpus" =~ ^[0-9]+(-[0-9]+)?(,[0-9]+(-[0-9]+)?)*$ ]] || ! taskset -c "$cpus" true 2>/dev/null; then
    echo "bench.sh: --cpu takes a list of this machine's CPUs such as 4,5 or 2-3, not '$cpus'" >&2
    exit 2
  fi
  pin=(taskset -c "$cpus")
fi
targets=()
for src in "${sources[@]}"; do targets+=("$(basename "$src" .cpp)"); done

bash scripts/setup.sh
# One run at a time: two would build in one folder at once, share the results folder and slow each
# other's timings. A second run waits for the first.
mkdir -p build/release
exec 9>build/release/.bench.lock
flock -n 9 || { echo "bench.sh: another bench.sh is running; waiting for it" >&2; flock 9; }
# The build's output is kept quiet when it succeeds and shown whole when it fails.
build_log=$(mktemp)
trap 'rm -f "$build_log"' EXIT
build_targets=()
[ -z "$only" ] || build_targets=(--target "${targets[@]}")
if ! { cmake --preset release && cmake --build --preset release -j "$(nproc)" "${build_targets[@]}"; } >"$build_log" 2>&1; then
  cat "$build_log" >&2
  echo "bench.sh: the release build failed" >&2
  exit 1
fi

out=build/release/bench-results
rm -rf "$out"
mkdir -p "$out"
if [ "$quick" -eq 1 ]; then
  run_args=(--benchmark_min_time=0.02)
else
  # Three runs each; the table keeps the fastest, which other work on the machine disturbs least.
  # The runs of a program's benchmarks are shuffled together, so a busy spell on the machine
  # slows one run of one side rather than every run of ours or of the peer.
  run_args=(--benchmark_min_time=0.2 --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true)
fi
for name in "${targets[@]}"; do
  echo "bench.sh: running $name${cpus:+ on cpus $cpus}" >&2
  "${pin[@]}" "build/release/bench/$name" "${run_args[@]}" --benchmark_out="$out/$name.json" \
    --benchmark_out_format=json >/dev/null 2>"$out/$name.log" || {
    echo "bench.sh: $name failed, see $out/$name.log" >&2
    exit 1
  }
done

exec python3 scripts/bench_table.py "$out" "${sources[@]}"
