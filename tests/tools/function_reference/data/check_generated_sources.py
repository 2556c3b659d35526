"""Checks the generated sources of many references at once: in each folder dv.py must compile,
and where the folder holds a file "compile" (its code export posted no message) the engine unit,
the interface source and the Python call table must compile against the engine's stand-in headers
and the real Python.h (warnings allowed). Four checks run side by side. Exit 0 when all pass, 1
with the failures otherwise."""
import concurrent.futures
import os
import py_compile
import subprocess
import sys


def check(folder, compiler, stubs, python_include):
    failures = []
    try:
        py_compile.compile(os.path.join(folder, "dv.py"), cfile=os.path.join(folder, "dv.pyc"), doraise=True)
    except py_compile.PyCompileError as error:
        failures.append(f"{folder}/dv.py: {error.msg}")
    if os.path.exists(os.path.join(folder, "compile")):
        for source in (os.path.join(stubs, "EngineUnit.cpp"), os.path.join(folder, "DravelImpl.cpp"),
                       os.path.join(folder, "Python.ProcCalls.cpp")):
            command = [compiler, "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Wno-unused", "-I", folder,
                       "-I", stubs, "-isystem", python_include, source]
            result = subprocess.run(command, capture_output=True, text=True, errors="replace")
            if result.returncode != 0:
                failures.append(f"{folder}: {source}\n{result.stderr[:3000]}")
    return failures


def main(compiler, stubs, python_include, folders):
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(lambda folder: check(folder, compiler, stubs, python_include), folders))
    failures = [failure for result in results for failure in result]
    for failure in failures:
        print(failure)
    print(f"checked {len(folders)} references, {sum(os.path.exists(os.path.join(f, 'compile')) for f in folders)} compiled")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]))
