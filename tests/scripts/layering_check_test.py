#!/usr/bin/env python3
"""scripts/check_layering.py refuses each form of a wrong include, put by hand into a copy of the
source tree's layers: the copy as it is passes, and each case adds one include line to one file
and must make the check fail naming that file and the reason.

Usage: layering_check_test.py SOURCE_ROOT
"""
import os
import shutil
import subprocess
import sys
import tempfile

# (what, file the line goes into, the include line, text the failure must show)
CASES = [
    ("angle-bracket include reaching up", "sdk/TXString.cpp",
     "#include <tools/dialog_builder/library/walks/CNameTools.h>", "sdk/ includes the layers above it"),
    ("angle-bracket include with spaces", "foundation/math/KVPoint2D.cpp",
     "  #  include < tools/dialog_builder/library/walks/CNameTools.h >", "foundation/ includes the layers above it"),
    ("relative include reaching up", "foundation/math/KVPoint2D.cpp",
     '#include "../../tools/dialog_builder/library/walks/CNameTools.h"', "foundation/ includes the layers above it"),
    ("sdk including the foundation", "sdk/NumericUtils.cpp",
     '#include "foundation/math/MathUtils.h"', "sdk/ includes the layers above it"),
    ("sdk including the foundation by a relative path", "sdk/NumericUtils.cpp",
     '#include "../foundation/math/MathUtils.h"', "sdk/ includes the layers above it"),
    ("simulated host part including a later part", "platform/korvane/sim/files/SimFolders.cpp",
     '#include "SimDialogs.h"', "files includes the later part dialogs"),
    ("simulated host part including a later part by angle brackets", "platform/korvane/sim/core/SimHost.cpp",
     "#include <SimScriptRunner.h>", "core includes the later part script"),
    ("simulated host part including a later part by a relative path", "platform/korvane/sim/document/SimColors.cpp",
     '#include "../tools/SimExtensions.h"', "document includes the later part tools"),
    ("builder library folder order broken", "tools/dialog_builder/library/walks/CNameTools.cpp",
     '#include "tools/dialog_builder/library/xml/CXMLSerializator.h"', "walks includes the later part xml"),
    ("builder library folder order broken by a relative path", "tools/dialog_builder/library/xml/LayoutXMLBlock.cpp",
     '#include "../scripts/CExportPYScript.h"', "xml includes the later part scripts"),
    ("builder library cpp exporter reaching the script exporters", "tools/dialog_builder/library/scripts/CTextsExporter.cpp",
     "#include <tools/dialog_builder/library/cpp/CKVFCExporter.h>", "scripts includes the later part cpp"),
    ("host declarations including module code", "platform/korvane/include/korvane/Extension.h",
     "#include <foundation/math/MathUtils.h>", "host declarations include module code"),
    ("computed include", "sdk/TXString.cpp", "#include QB_SOME_HEADER", "a computed include cannot be checked"),
    ("folder of the simulated host outside the order of its parts", "platform/korvane/sim/python/helper.h",
     "", "the simulated host's folder python has no place"),
]

LAYERS = ["sdk", "foundation", "tools", "module", "apps", "platform", "scripts"]


def run_check(tree):
    return subprocess.run([sys.executable, os.path.join(tree, "scripts", "check_layering.py"), tree],
                          capture_output=True, text=True)


def main():
    root = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        tree = os.path.join(tmp, "tree")
        for layer in LAYERS:
            shutil.copytree(os.path.join(root, layer), os.path.join(tree, layer),
                            ignore=shutil.ignore_patterns("__pycache__"))
        clean = run_check(tree)
        if clean.returncode != 0:
            failures.append(f"the unchanged tree fails: {clean.stderr}")
        for what, file, line, expected in CASES:
            path = os.path.join(tree, file)
            existed = os.path.exists(path)
            original = open(path, encoding="utf-8").read() if existed else None
            if not existed:
                os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write((original or "") + line + "\n")
            result = run_check(tree)
            # A misplaced folder is named by the folder, an include by its file and line.
            named = not line or f"{file}:" in result.stderr
            if result.returncode == 0 or expected not in result.stderr or not named:
                failures.append(f"{what}: exit {result.returncode}, expected '{expected}' naming {file}:\n"
                                f"{result.stdout}{result.stderr}")
            else:
                print(f"{what}: refused\n  {result.stderr.strip().splitlines()[-1]}")
            if existed:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(original)
            else:
                shutil.rmtree(os.path.dirname(path))
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
