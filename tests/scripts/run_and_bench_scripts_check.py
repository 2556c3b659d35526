#!/usr/bin/env python3
"""scripts/run.sh and scripts/bench.sh as a user drives them, in a copy of the scripts where a
stand-in cmake records each build (and takes a moment over it) and stand-in programs take the place
of kvhost and of a benchmark:
- run.sh: kvhost gets every argument as it was given and runs in the folder run.sh was started
  from; the build's output stays off the standard output; two runs at once build one at a time.
- bench.sh: an empty --only list, or a --cpu list naming no CPU of the machine, stops before the
  build with exit 2; one program runs and is tabled, once however often it is named; two runs at
  once run one after the other.

Usage: run_and_bench_scripts_check.py SOURCE_ROOT
"""
import os
import subprocess
import sys
import tempfile

# Records each build's start and end, so builds that overlap show as two starts in a row.
FAKE_CMAKE = r"""#!/usr/bin/env bash
if [ "$1" = --build ]; then
  echo start >> build.log
  echo "[1/1] Building CXX object stand-in.o"
  sleep 1
  echo end >> build.log
fi
"""
FAKE_KVHOST = r"""#!/usr/bin/env bash
pwd
printf '%s\n' "$@"
"""
FAKE_BENCH = r"""#!/usr/bin/env bash
for a; do case $a in --benchmark_out=*) out=${a#--benchmark_out=} ;; esac; done
sleep 1
cat > "$out" <<'EOF'
{"benchmarks": [
 {"name": "BM_Ours/1000", "run_name": "BM_Ours/1000", "run_type": "iteration", "cpu_time": 10, "real_time": 10, "time_unit": "ns"},
 {"name": "BM_Peer/1000", "run_name": "BM_Peer/1000", "run_type": "iteration", "cpu_time": 20, "real_time": 20, "time_unit": "ns"}]}
EOF
"""


def write(path, text, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    os.chmod(path, mode)


def make_tree(root, tmp):
    tree = os.path.join(tmp, "tree")
    for script in ("run.sh", "bench.sh", "bench_table.py"):
        write(os.path.join(tree, "scripts", script), open(os.path.join(root, "scripts", script)).read(), 0o755)
    # Says something on the standard output, as the real one does when it installs a package.
    write(os.path.join(tree, "scripts", "setup.sh"), "echo setup: nothing to install\n")
    write(os.path.join(tmp, "bin", "cmake"), FAKE_CMAKE, 0o755)
    write(os.path.join(tree, "build", "dev", "apps", "kvhost", "kvhost"), FAKE_KVHOST, 0o755)
    write(os.path.join(tree, "bench", "FakeBench.cpp"), "// ratio: BM_Ours / BM_Peer <= 2\n")
    write(os.path.join(tree, "build", "release", "bench", "FakeBench"), FAKE_BENCH, 0o755)
    os.makedirs(os.path.join(tmp, "elsewhere"))
    return tree


def start(tmp, script, args):
    env = dict(os.environ, PATH=os.path.join(tmp, "bin") + os.pathsep + os.environ["PATH"])
    return subprocess.Popen(["bash", os.path.join(tmp, "tree", "scripts", script)] + args, env=env,
                            cwd=os.path.join(tmp, "elsewhere"), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)


def finish(process):
    out, err = process.communicate(timeout=120)
    return process.returncode, out, err


def builds(tree):
    path = os.path.join(tree, "build.log")
    return open(path).read().split() if os.path.exists(path) else []


def check_run_script(root, failures):
    with tempfile.TemporaryDirectory() as tmp:
        tree = make_tree(root, tmp)
        args = ["session", "my session.txt", 'a "quoted" word', "", "--help"]
        code, out, err = finish(start(tmp, "run.sh", args))
        module = os.path.join(tree, "build", "dev", "module", "libQuillbox.so")
        expected = "\n".join([os.path.join(tmp, "elsewhere"), "--module", module] + args) + "\n"
        if code != 0 or out != expected:
            failures.append(f"run.sh {args}: exit {code}, standard output\n{out}expected\n{expected}{err}")
        os.remove(os.path.join(tree, "build.log"))
        both = [start(tmp, "run.sh", ["list"]) for _ in range(2)]
        results = [finish(p) for p in both]
        if any(r[0] != 0 for r in results) or builds(tree) != ["start", "end", "start", "end"]:
            failures.append(f"two run.sh at once: exits {[r[0] for r in results]}, builds {builds(tree)}")


def check_bench_script(root, failures):
    with tempfile.TemporaryDirectory() as tmp:
        tree = make_tree(root, tmp)
        for args in (["--only="], ["--only", ""], ["--only", "FakeBench", "--cpu", "4096"],
                     ["--only", "FakeBench", "--cpu=3-2"], ["--only", "FakeBench", "--cpu="]):
            code, out, err = finish(start(tmp, "bench.sh", ["--quick"] + args))
            if code != 2 or builds(tree):
                failures.append(f"bench.sh {args}: exit {code} (expected 2), builds {builds(tree)}\n{out}{err}")
        if os.path.exists(os.path.join(tree, "build.log")):
            os.remove(os.path.join(tree, "build.log"))
        both = [start(tmp, "bench.sh", ["--quick", "--only", "FakeBench"]) for _ in range(2)]
        results = [finish(p) for p in both]
        for code, out, err in results:
            if code != 0 or "FakeBench: Ours vs Peer" not in out:
                failures.append(f"bench.sh --only FakeBench: exit {code}\n{out}{err}")
        if builds(tree) != ["start", "end", "start", "end"]:
            failures.append(f"two bench.sh at once built at once: {builds(tree)}")
        code, out, err = finish(start(tmp, "bench.sh", ["--quick", "--only", "FakeBench,FakeBench"]))
        if code != 0 or out.count("FakeBench: Ours vs Peer") != 1 or err.count("running FakeBench") != 1:
            failures.append(f"bench.sh --only FakeBench,FakeBench: exit {code}, expected one run and one row\n{out}{err}")


def main():
    root = os.path.abspath(sys.argv[1])
    failures = []
    check_run_script(root, failures)
    check_bench_script(root, failures)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
