#!/usr/bin/env python3
"""A stand-in for the version-control client `p4`, for tests of scripts that run it.

Each call appends one JSON line to p4.log beside this file (or beside the link that started it):
its arguments and every P4 variable of its environment. "clients" prints a canned client list.
"""
import json
import os
import sys


def main():
    folder = os.path.dirname(os.path.abspath(sys.argv[0]))
    record = {
        'argv': sys.argv[1:],
        'env': {name: value for name, value in sorted(os.environ.items()) if name.upper().startswith('P4')},
    }
    with open(os.path.join(folder, 'p4.log'), 'a', encoding='utf-8') as log:
        log.write(json.dumps(record, ensure_ascii=False) + '\n')
    if sys.argv[1:2] == ['clients']:
        sys.stdout.write("Client jo_main 2024/03/01 root /work/jo_main 'Created by jo. '\n"
                         "Client jo_release 2024/03/02 root /work/jo_release 'Created by jo. '\n")
    return 0


if __name__ == '__main__':
    sys.exit(main())
