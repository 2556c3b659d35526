#!/usr/bin/env python3
"""The table of scripts/bench.sh: reads each program's ratio and growth lines and the JSON of its
runs (OUT/<program>.json) and prints our times against the peer's, the goals and whether they are
met. A run that failed its own check, or a size a goal or growth line needs that never ran, is a
missed goal; the script then exits 1.

usage: bench_table.py OUT SOURCE...
"""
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
    """Fastest CPU and wall time of each benchmark, by name and size, over its repetitions, and the
    error of each benchmark whose run (any repetition) failed its own check."""
    runs, errors = {}, {}
    # A program that wrote no results, or unreadable ones, ran nothing: its goals are missed, not a crash.
    try:
        with open(os.path.join(out, program + '.json')) as f:
            benchmarks = json.load(f)['benchmarks']
    except (OSError, ValueError, KeyError, TypeError) as error:
        failed.append('%s: no results (%s)' % (program, error))
        return runs, errors
    for b in benchmarks:
        if b.get('run_type') == 'aggregate':
            continue
        # The size is the first argument; what follows it (iterations:N, real_time...) is no part of it.
        base, *args = b['run_name'].split('/')
        key = (base, int(args[0]) if args and args[0].isdigit() else None)
        if b.get('error_occurred'):
            errors.setdefault(key, b.get('error_message') or 'failed')
            continue
        scale = {'ns': 1.0, 'us': 1e3, 'ms': 1e6, 's': 1e9}[b.get('time_unit', 'ns')]
        cpu, real = b['cpu_time'] * scale, b['real_time'] * scale
        old = runs.get(key)
        runs[key] = (min(cpu, old[0]), min(real, old[1])) if old else (cpu, real)
    # A size that failed once has no figure: a fast wrong answer is no time to compare.
    for key in errors:
        runs.pop(key, None)
    return runs, errors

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
failed = []  # runs that errored or never ran where a goal or growth needs them
grown = set()

def run_problem(runs, errors, name, size):
    """Why a run of NAME at SIZE has no figure, or None when it has one."""
    if (name, size) in errors:
        return '%s errored: %s' % (name, errors[(name, size)])
    if (name, size) not in runs:
        return '%s did not run' % name
    return None
for src in sources:
    program = os.path.splitext(os.path.basename(src))[0]
    lines = [line_re.match(l) for l in open(src, encoding='utf-8') if re.match(r'^\s*//\s*ratio:', l)]
    own_growth = [growth_re.match(l) for l in open(src, encoding='utf-8') if re.match(r'^\s*//\s*growth:', l)]
    if not lines and not own_growth:
        continue
    if None in lines or None in own_growth:
        sys.exit('bench.sh: unreadable ratio or growth line in %s' % src)
    runs, errors = load(program)
    for m in own_growth:
        ours, limit, n, m_size = m.group(1), float(m.group(2)), int(m.group(3)), int(m.group(4))
        label = '%s: %s (n to %d n)' % (program, ours, m_size // n) if m_size % n == 0 else '%s: %s' % (program, ours)
        problem = run_problem(runs, errors, ours, n) or run_problem(runs, errors, ours, m_size)
        if problem:
            missed += 1
            failed.append('%s: %s' % (label, problem))
            growth.append((label, str(n), '-', '-', '-', '-', '%.1f' % limit, 'NO (%s)' % problem))
            continue
        t1, t2 = runs[(ours, n)][0], runs[(ours, m_size)][0]
        ok = t2 / t1 <= limit
        missed += not ok
        growth.append((label, str(n), show_time(t1), show_time(t2), '%.1f' % (t2 / t1), '-', '%.1f' % limit,
                       'yes' if ok else 'NO'))
    for m in lines:
        ours, peer, op, goal, at, limit, nlogn, fixed, wall = m.groups()
        clock = 1 if wall else 0
        goal_sizes = {int(s) for s in at.split(',')} if at else None
        label = '%s: %s vs %s' % (program, ours[3:] if ours.startswith('BM_') else ours, peer.rsplit('_', 1)[-1])
        # Every size either side ran or errored at, and every size a goal names, has a row: a size
        # that failed its check or never ran is a missed goal, never a row left out.
        seen = {s for (b, s) in list(runs) + list(errors) if b in (ours, peer)}
        sizes = sorted(seen | (goal_sizes or set()), key=lambda s: -1 if s is None else s)
        if not sizes:
            missed += 1
            failed.append('%s: neither side ran' % label)
            ratios.append((label, '-', '-', '-', '-', '-', 'NO (neither side ran)'))
            continue
        for s in sizes:
            applies = goal is not None and (goal_sizes is None or s in goal_sizes)
            problem = run_problem(runs, errors, ours, s) or run_problem(runs, errors, peer, s)
            if problem:
                errored = (ours, s) in errors or (peer, s) in errors
                if applies or errored:
                    missed += 1
                    failed.append('%s at %s: %s' % (label, '-' if s is None else s, problem))
                ratios.append((label, '-' if s is None else str(s), '-', '-', '-', '%s %s' % (op, goal) if applies else '-',
                               'NO (%s)' % problem if applies or errored else '-'))
                continue
            a, b = runs[(ours, s)][clock], runs[(peer, s)][clock]
            r = a / b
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
            if s is None or (ours, s) not in runs or (ours, s * 10) not in runs:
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
if failed:
    print()
    print('Runs that failed their check or never ran:')
    for line in failed:
        print('  ' + line)
    sys.exit(1)
