#!/usr/bin/env python3
"""Checks identifiers against Python's uuid module. Each input line: the braced text, the 16 bytes
in hex, then Data1, Data2 and Data3 of the GUID record in hex. Exit status 0 when every line
agrees and is a time-based (version 1) RFC 4122 identifier; --any-version skips the version."""
import sys
import uuid


def main(argv):
    any_version = "--any-version" in argv
    paths = [a for a in argv if not a.startswith("--")]
    status = 0
    with open(paths[0]) as f:
        for number, line in enumerate(f, 1):
            text, hex_bytes, d1, d2, d3 = line.split()
            u = uuid.UUID(text)
            problems = []
            if "{%s}" % str(u).upper() != text:
                problems.append("text does not print back")
            if u.bytes.hex() != hex_bytes.lower():
                problems.append("bytes differ")
            if (u.time_low, u.time_mid, u.time_hi_version) != (int(d1, 16), int(d2, 16), int(d3, 16)):
                problems.append("fields differ")
            if not any_version and (u.version != 1 or u.variant != uuid.RFC_4122):
                problems.append("not version 1")
            if problems:
                print("line %d: %s: %s" % (number, text, ", ".join(problems)))
                status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
