#!/usr/bin/env python3
"""The benchmark table never hides a run that failed its own check or never ran: each such size is
a missed goal printed as NO with the reason, and the table exits 1. Goals missed on time alone are
reported and leave the exit at 0."""
import json, os, subprocess, sys, tempfile, unittest

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'bench_table.py')
LINES = ['// ratio: BM_Ours / BM_Peer <= 2 @ 1000,10000', '// growth: BM_Ours <= 12 @ 1000,10000']


def run(name, cpu, error=None):
    entry = {'name': name, 'run_name': name, 'run_type': 'iteration', 'cpu_time': cpu, 'real_time': cpu,
             'time_unit': 'ns'}
    if error:
        entry.update(error_occurred=True, error_message=error)
    return entry


def table(runs, text=None):
    """The table's exit and output over RUNS, or over TEXT as the results file (None: no file)."""
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, 'FakeBench.cpp')
        with open(source, 'w') as f:
            f.write('\n'.join(LINES) + '\n')
        if runs is not None:
            text = json.dumps({'benchmarks': runs})
        if text is not None:
            with open(os.path.join(folder, 'FakeBench.json'), 'w') as f:
                f.write(text)
        done = subprocess.run([sys.executable, TABLE, folder, source], capture_output=True, text=True)
        return done.returncode, done.stdout


GOOD = [run('BM_Ours/1000', 10), run('BM_Peer/1000', 8), run('BM_Ours/10000', 100), run('BM_Peer/10000', 90)]


class BenchTableTest(unittest.TestCase):
    def test_every_goal_met_exits_zero(self):
        code, text = table(GOOD)
        self.assertEqual(code, 0, text)
        self.assertIn('0 goals not met', text)

    def test_a_failed_or_missing_run_is_a_missed_goal(self):
        cases = [
            ('peer errored at one goal size', GOOD[:3] + [run('BM_Peer/10000', 90, 'load check failed')],
             'BM_Peer errored: load check failed'),
            ('ours errored in one of three repetitions', GOOD + [run('BM_Ours/10000', 1, 'wrong sum')],
             'BM_Ours errored: wrong sum'),
            ('a goal size never ran', GOOD[:2], 'BM_Ours did not run'),
            ('an errored size no goal names', GOOD + [run('BM_Ours/100000', 5, 'bad result')],
             'BM_Ours errored: bad result'),
            ('neither side ran at a goal size', [], 'BM_Ours did not run'),
        ]
        for what, runs, reason in cases:
            with self.subTest(what):
                code, text = table(runs)
                self.assertEqual(code, 1, text)
                self.assertIn('NO (' + reason, text)
                self.assertNotIn('0 goals not met', text)

    def test_a_program_without_readable_results_misses_its_goals(self):
        for what, text in [('no results file', None), ('an empty file', ''), ('a cut file', '{"benchmarks": [{"na'),
                           ('no list of runs', '{"context": {}}')]:
            with self.subTest(what):
                code, out = table(None, text)
                self.assertEqual(code, 1, out)
                self.assertIn('NO (BM_Ours did not run)', out)
                self.assertIn('FakeBench: no results', out)
                self.assertNotIn('Traceback', out)

    def test_a_goal_missed_on_time_alone_is_reported_without_failing(self):
        code, text = table([run('BM_Ours/1000', 30), run('BM_Peer/1000', 8)] + GOOD[2:])
        self.assertEqual(code, 0, text)
        self.assertIn('1 goal not met', text)


if __name__ == '__main__':
    unittest.main()
