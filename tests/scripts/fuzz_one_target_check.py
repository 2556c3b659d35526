#!/usr/bin/env python3
"""scripts/fuzz.sh runs one target named on its command line as it runs them all: its new inputs go
to the target's work folder, never into the tracked seed corpus; its findings go to the target's
findings folder, never into the folder it was started from; the leak suppressions apply. A stand-in
target (a shell script that records how it was started and writes a new input where libFuzzer
would) takes the place of a built one in a copy of the scripts.

Usage: fuzz_one_target_check.py SOURCE_ROOT
"""
import os
import shutil
import subprocess
import sys
import tempfile

FAKE_TARGET = r"""#!/usr/bin/env bash
# Records its arguments and environment, then behaves as a short clean libFuzzer run: the first
# folder is where new inputs go.
{ printf '%s\n' "$@"; echo "LSAN_OPTIONS=$LSAN_OPTIONS"; echo "TMPDIR=$TMPDIR"; } > build/fuzz/record-$(basename "$0")
echo new > "$1/new-input"
echo "INFO: seed corpus: files: 1"
echo "#2	INITED cov: 7 ft: 7 corp: 1/1b exec/s: 0 rss: 30Mb"
echo "Done 5 runs in 1 second(s)"
echo "stat::number_of_executed_units: 5"
"""


def make_tree(root, tmp):
    tree = os.path.join(tmp, "tree")
    os.makedirs(os.path.join(tree, "scripts"))
    os.makedirs(os.path.join(tree, "tests"))
    shutil.copy(os.path.join(root, "scripts", "fuzz.sh"), os.path.join(tree, "scripts", "fuzz.sh"))
    shutil.copy(os.path.join(root, "tests", "lsan.supp"), os.path.join(tree, "tests", "lsan.supp"))
    os.makedirs(os.path.join(tree, "build", "fuzz", "fuzz"))
    for name in ("FakeFuzz", "OtherFuzz"):
        target = os.path.join(tree, "build", "fuzz", "fuzz", name)
        with open(target, "w") as f:
            f.write(FAKE_TARGET)
        os.chmod(target, 0o755)
        corpus = os.path.join(tree, "fuzz", "corpus", name)
        os.makedirs(corpus)
        with open(os.path.join(corpus, "seed"), "w") as f:
            f.write("seed")
    return tree


def main():
    root = os.path.abspath(sys.argv[1])
    failures = []
    cases = [(["FakeFuzz"], "60"), (["FakeFuzz", "2"], "2"), (["2", "FakeFuzz"], "2"), (["FakeFuzz", "FakeFuzz", "3"], "3")]
    # The script's own settings, not those of the sanitized test run this check may be part of.
    env = {key: value for key, value in os.environ.items() if key not in ("ASAN_OPTIONS", "LSAN_OPTIONS")}
    env["QB_FUZZ_JOBS"] = "1"
    for args, seconds in cases:
        with tempfile.TemporaryDirectory() as tmp:
            tree = make_tree(root, tmp)
            elsewhere = os.path.join(tmp, "elsewhere")
            os.makedirs(elsewhere)
            run = subprocess.run(["bash", os.path.join(tree, "scripts", "fuzz.sh")] + args, cwd=elsewhere,
                                 capture_output=True, text=True, env=env)
            what = "fuzz.sh " + " ".join(args)
            if run.returncode != 0:
                failures.append(f"{what}: exit {run.returncode}: {run.stderr.strip()}")
                continue
            rows = [line.split() for line in run.stdout.splitlines()[1:]]
            if rows != [["FakeFuzz", "5", "7", "7", "none"]]:
                failures.append(f"{what}: table {rows}")
            if os.path.exists(os.path.join(tree, "build", "fuzz", "record-OtherFuzz")):
                failures.append(f"{what}: ran a target it was not given")
            with open(os.path.join(tree, "build", "fuzz", "record-FakeFuzz")) as f:
                record = f.read().splitlines()
            expected = ["build/fuzz/work/FakeFuzz", "fuzz/corpus/FakeFuzz", f"-max_total_time={seconds}",
                        "-artifact_prefix=build/fuzz/findings/FakeFuzz/",
                        f"LSAN_OPTIONS=suppressions={tree}/tests/lsan.supp:print_suppressions=0"]
            for line in expected:
                if line not in record:
                    failures.append(f"{what}: the target was not started with {line}: {record}")
            tmpdir = next((line[len("TMPDIR="):] for line in record if line.startswith("TMPDIR=")), "")
            if not tmpdir or tmpdir in (tree, elsewhere):
                failures.append(f"{what}: temporary files not kept apart: TMPDIR={tmpdir}")
            if os.listdir(os.path.join(tree, "fuzz", "corpus", "FakeFuzz")) != ["seed"]:
                failures.append(f"{what}: the seed corpus changed")
            if not os.path.exists(os.path.join(tree, "build", "fuzz", "work", "FakeFuzz", "new-input")):
                failures.append(f"{what}: new inputs not in the work folder")
            if os.listdir(elsewhere):
                failures.append(f"{what}: files left where it was started: {os.listdir(elsewhere)}")
    # A name that is no plain name, or no seconds (a run without end), is refused before anything is
    # emptied.
    with tempfile.TemporaryDirectory() as tmp:
        tree = make_tree(root, tmp)
        for bad in (["../../fuzz"], ["Fake/Fuzz"], ["-help"], ["FakeFuzz", "0"], ["000", "FakeFuzz"]):
            run = subprocess.run(["bash", os.path.join(tree, "scripts", "fuzz.sh")] + bad, capture_output=True, text=True,
                                 env=env, timeout=60)
            if run.returncode != 2:
                failures.append(f"fuzz.sh {' '.join(bad)}: exit {run.returncode}, not 2")
        if os.listdir(os.path.join(tree, "fuzz", "corpus", "FakeFuzz")) != ["seed"]:
            failures.append("a refused name changed the seed corpus")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
