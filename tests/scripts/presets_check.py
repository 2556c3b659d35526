#!/usr/bin/env python3
"""The dev and release presets compile the libraries alike, so the release build takes the dev
build's library objects from ccache: each states the same build type and flags of that type, and
every cache setting of cmake/QBBatchSources.cmake, so that a build folder configured before (with
another value kept in its cache) takes the preset's value on `cmake --preset`.

Usage: presets_check.py SOURCE_ROOT
"""
import json
import os
import re
import sys


def main():
    root = os.path.abspath(sys.argv[1])
    presets = {p["name"]: p.get("cacheVariables", {})
               for p in json.load(open(os.path.join(root, "CMakePresets.json")))["configurePresets"]}
    batching = open(os.path.join(root, "cmake", "QBBatchSources.cmake")).read()
    settings = re.findall(r"^\s*option\((\w+)", batching, re.M) + re.findall(r"^\s*set\((\w+) .* CACHE ", batching, re.M)
    if not settings:
        print("no cache settings found in cmake/QBBatchSources.cmake", file=sys.stderr)
        return 1
    dev, release = presets["dev"], presets["release"]
    build_type = dev.get("CMAKE_BUILD_TYPE", "")
    shared = ["CMAKE_BUILD_TYPE", f"CMAKE_C_FLAGS_{build_type.upper()}", f"CMAKE_CXX_FLAGS_{build_type.upper()}"] + settings
    failures = [f"{name}: dev states {dev.get(name)!r}, release {release.get(name)!r}"
                for name in shared if name not in dev or dev.get(name) != release.get(name)]
    for failure in failures:
        print(failure, file=sys.stderr)
    if not failures:
        print("dev and release state alike: " + ", ".join(shared))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
