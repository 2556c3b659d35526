#!/usr/bin/env bash
# Builds the release preset, runs the benchmark programs of bench/ and prints one table of the
# ratios ours / peer (CPU time, or wall clock where a line says `wall`) beside their goals, then
# the growth of each of our operations from n to 10 n. Growth is judged by CPU time (the wall clock
# on a `wall` line), so other work on a shared machine does not read as growth; every figure is the
# fastest of its repetitions.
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
cpus=
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1 ;;
    --only|--cpu)
      [ $# -ge 2 ] || { echo "bench.sh: $1 needs a value; $usage" >&2; exit 2; }
      if [ "$1" = --only ]; then only=$2; else cpus=$2; fi
      shift ;;
    --only=*) only=${1#--only=} ;;
    --cpu=*) cpus=${1#--cpu=} ;;
    -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$0"; exit 0 ;;
    *) echo "bench.sh: unknown argument $1; $usage" >&2; exit 2 ;;
  esac
  shift
done

sources=()
if [ -n "$only" ]; then
  IFS=, read -r -a names <<<"$only"
  for name in "${names[@]}"; do
    [ -f "bench/$name.cpp" ] || { echo "bench.sh: no benchmark program bench/$name.cpp" >&2; exit 2; }
    sources+=("bench/$name.cpp")
  done
else
  sources=(bench/*.cpp)
fi
pin=()
if [ -n "$cpus" ]; then
  [[ "$cpus" =~ ^[0-9]+(-[0-9]+)?(,[0-9]+(-[0-9]+)?)*$ ]] || { echo "bench.sh: --cpu takes a list such as 4,5 or 2-3" >&2; exit 2; }
  pin=(taskset -c "$cpus")
fi
targets=()
for src in "${sources[@]}"; do targets+=("$(basename "$src" .cpp)"); done

bash scripts/setup.sh
cmake --preset release >/dev/null
if [ -n "$only" ]; then
  cmake --build --preset release -j "$(nproc)" --target "${targets[@]}" >/dev/null
else
  cmake --build --preset release -j "$(nproc)" >/dev/null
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

python3 - "$out" "${sources[@]}" <<'EOF'
import json, math, os, re, sys

out, sources = sys.argv[1], sys.argv[2:]
line_re = re.compile(r'^\s*//\s*ratio:\s*(\w+)\s*/\s*(\w+)'
                     r'(?:\s*(<=|>=)\s*([0-9.]+))?'
                     r'(?:\s*@\s*([0-9,]+))?'
                     r'(?:\s*growth\s*(?:<=\s*([0-9.]+)|(nlogn)))?'
                     r'(?:\s*(fixed))?'
                     r'(?:\s*(wall))?\s*$')
growth_re = re.compile(r'^\s*//\s*growth:\s*(\w+)\s*<=\s*([0-9.]+)\s*@\s*([0-9]+)\s*,\s*([0-9]+)\s*$')

def load(program):
    """Fastest CPU and wall time of each benchmark, by name and size, over its repetitions."""
    with open(os.path.join(out, program + '.json')) as f:
        data = json.load(f)
    runs = {}
    for b in data['benchmarks']:
        if b.get('run_type') == 'aggregate' or b.get('error_occurred'):
            continue
        # The size is the first argument; what follows it (iterations:N, real_time...) is no part of it.
        base, *args = b['run_name'].split('/')
        key = (base, int(args[0]) if args and args[0].isdigit() else None)
        scale = {'ns': 1.0, 'us': 1e3, 'ms': 1e6, 's': 1e9}[b.get('time_unit', 'ns')]
        cpu, real = b['cpu_time'] * scale, b['real_time'] * scale
        old = runs.get(key)
        runs[key] = (min(cpu, old[0]), min(real, old[1])) if old else (cpu, real)
    return runs

def show_time(ns):
    for unit, scale in (('s', 1e9), ('ms', 1e6), ('us', 1e3)):
        if ns >= scale:
            return '%.3g %s' % (ns / scale, unit)
    return '%.3g ns' % ns

def table(rows):
    widths = [max(len(r[i]) for r in rows) for i in range(len(rows[0]))]
    for n, r in enumerate(rows):
        print('  '.join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
        if n == 0:
            print('  '.join('-' * w for w in widths))

ratios = [('benchmark', 'size', 'ours', 'peer', 'ratio', 'goal', 'met')]
growth = [('operation', 'n', 't(n)', 't(kn)', 'growth', 'peer', 'limit', 'met')]
missed = 0
grown = set()
for src in sources:
    program = os.path.splitext(os.path.basename(src))[0]
    lines = [line_re.match(l) for l in open(src, encoding='utf-8') if re.match(r'^\s*//\s*ratio:', l)]
    own_growth = [growth_re.match(l) for l in open(src, encoding='utf-8') if re.match(r'^\s*//\s*growth:', l)]
    if not lines and not own_growth:
        continue
    if None in lines or None in own_growth:
        sys.exit('bench.sh: unreadable ratio or growth line in %s' % src)
    runs = load(program)
    for m in own_growth:
        ours, limit, n, m_size = m.group(1), float(m.group(2)), int(m.group(3)), int(m.group(4))
        if (ours, n) not in runs or (ours, m_size) not in runs:
            sys.exit('bench.sh: %s: no runs of %s at %d and %d' % (src, ours, n, m_size))
        t1, t2 = runs[(ours, n)][0], runs[(ours, m_size)][0]
        ok = t2 / t1 <= limit
        missed += not ok
        growth.append(('%s: %s (n to %d n)' % (program, ours, m_size // n) if m_size % n == 0 else '%s: %s' % (program, ours),
                       str(n), show_time(t1), show_time(t2), '%.1f' % (t2 / t1), '-', '%.1f' % limit,
                       'yes' if ok else 'NO'))
    for m in lines:
        ours, peer, op, goal, at, limit, nlogn, fixed, wall = m.groups()
        clock = 1 if wall else 0
        sizes = sorted({s for (b, s) in runs if b == ours} & {s for (b, s) in runs if b == peer},
                       key=lambda s: -1 if s is None else s)
        if not sizes:
            sys.exit('bench.sh: %s: no runs of %s and %s' % (src, ours, peer))
        goal_sizes = {int(s) for s in at.split(',')} if at else None
        label = '%s: %s vs %s' % (program, ours[3:] if ours.startswith('BM_') else ours, peer.rsplit('_', 1)[-1])
        for s in sizes:
            a, b = runs[(ours, s)][clock], runs[(peer, s)][clock]
            r = a / b
            applies = goal is not None and (goal_sizes is None or s in goal_sizes)
            met = '-'
            if applies:
                ok = r <= float(goal) if op == '<=' else r >= float(goal)
                met = 'yes' if ok else 'NO'
                missed += not ok
            ratios.append((label, '-' if s is None else str(s), show_time(a), show_time(b), '%.2f' % r,
                           '%s %s' % (op, goal) if applies else '-', met))
        if (goal is None and limit is None and nlogn is None and fixed is None) or (ours, peer) in grown:
            continue
        grown.add((ours, peer))
        for s in sizes:
            if s is None or (ours, s * 10) not in runs:
                continue
            t1, t10 = runs[(ours, s)][clock], runs[(ours, s * 10)][clock]
            if nlogn and s > 1:
                order, slack = 10 * math.log(10 * s) / math.log(s), 1.2
            else:
                order, slack = 10.0, float(limit or 12) / 10
            peer_growth = None
            if (peer, s * 10) in runs:
                peer_growth = runs[(peer, s * 10)][clock] / runs[(peer, s)][clock]
            bound = slack * (order if fixed else max(order, peer_growth or 0.0))
            ok = t10 / t1 <= bound
            missed += not ok
            notes = [note for note, on in (('n log n', nlogn), ('fixed', fixed), ('wall', wall)) if on]
            growth.append(('%s: %s vs %s' % (program, ours, peer.rsplit('_', 1)[-1]), str(s), show_time(t1),
                           show_time(t10), '%.1f' % (t10 / t1), '-' if peer_growth is None else '%.1f' % peer_growth,
                           '%.1f%s' % (bound, ' (%s)' % ', '.join(notes) if notes else ''), 'yes' if ok else 'NO'))

print('Ratios ours / peer, CPU time (below 1: ours is faster)')
table(ratios)
print()
print('Growth of our operations from n to k n (10 n unless the row says), CPU time (wall clock where the limit says)')
table(growth)
print()
print('%d goal%s not met' % (missed, '' if missed == 1 else 's'))
EOF
