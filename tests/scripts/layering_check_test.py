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
    # Forms the compiler reads as an include although the line does not start "#include".
    ("digraph for #", "sdk/NumericUtils.cpp", '%:include "foundation/math/MathUtils.h"', "sdk/ includes the layers above it"),
    ("#import", "sdk/NumericUtils.cpp", '#import "foundation/math/MathUtils.h"', "sdk/ includes the layers above it"),
    ("comments around the directive", "sdk/NumericUtils.cpp",
     '/* why */ # /**/ include /**/ "foundation/math/MathUtils.h"', "sdk/ includes the layers above it"),
    ("lines joined by backslashes", "sdk/NumericUtils.cpp",
     '#\\\ninclude "foundation/math/\\\nMathUtils.h"', "sdk/ includes the layers above it"),
    ("header name holding a comment opener", "sdk/NumericUtils.cpp",
     "#include <foundation//math/MathUtils.h>", "sdk/ includes the layers above it"),
    ("include after a raw string holding a comment opener", "sdk/NumericUtils.cpp",
     'static const char* const kPlanted = R"x(/* )x";\n#include "foundation/math/MathUtils.h"',
     "sdk/ includes the layers above it"),
    ("byte-order mark before the include", "sdk/planted/Marked.h", '\ufeff#include "foundation/math/MathUtils.h"',
     "sdk/ includes the layers above it"),
    ("table of another suffix included by a header", "sdk/planted/Rows.tbl", '#include "foundation/math/MathUtils.h"',
     "sdk/ includes the layers above it", {"sdk/planted/Table.h": '#include "Rows.tbl"\n'}),
    ("header reached through a linked file", "sdk/NumericUtils.cpp", '#include "sdk/Planted.h"',
     "sdk/ includes the layers above it", {"sdk/Planted.h": ("link", "../foundation/math/MathUtils.h")}),
    ("header reached through a linked folder", "sdk/NumericUtils.cpp", '#include "sdk/planted/MathUtils.h"',
     "sdk/ includes the layers above it", {"sdk/planted": ("link", "../foundation/math")}),
]

# Lines that name a header of a higher layer but include nothing: the check must let them pass.
PASSING = [
    ("include inside a block comment", "sdk/NumericUtils.cpp", '/*\n#include "foundation/math/MathUtils.h"\n*/'),
    ("include inside a string", "sdk/NumericUtils.cpp",
     'static const char* const kPlanted = "#include \\"foundation/math/MathUtils.h\\"";'),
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
        for what, file, line, expected, *extra in CASES + [case + (None,) for case in PASSING]:
            planted = extra[0] if extra else {}
            for name, content in planted.items():
                target = os.path.join(tree, name)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                if isinstance(content, tuple):
                    os.symlink(content[1], target)
                else:
                    with open(target, "w", encoding="utf-8") as f:
                        f.write(content)
            path = os.path.join(tree, file)
            existed = os.path.exists(path)
            original = open(path, encoding="utf-8").read() if existed else None
            if not existed:
                os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write((original or "") + line + "\n")
            result = run_check(tree)
            if expected is None:
                if result.returncode != 0:
                    failures.append(f"{what}: refused, though nothing is included:\n{result.stderr}")
                else:
                    print(f"{what}: passes")
            else:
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
            for name in planted:
                target = os.path.join(tree, name)
                if os.path.islink(target) or os.path.isfile(target):
                    os.unlink(target)
                elif os.path.isdir(target):
                    shutil.rmtree(target)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
