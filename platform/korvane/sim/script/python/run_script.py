"""Runs one script for the simulated host: `dv` is there without an import, as in the host's own
engine, and the values the script stores are written as JSON to the file the host names.

usage: run_script.py SCRIPT VALUES
"""
import builtins
import json
import sys

import dv


def main():
    script, values = sys.argv[1], sys.argv[2]
    builtins.dv = dv
    with open(script, encoding='utf-8') as source:
        code = compile(source.read(), script, 'exec')
    failed = False
    try:
        exec(code, {'__name__': '__main__', 'dv': dv})
    except SystemExit as end:
        failed = end.code not in (None, 0)
    finally:
        with open(values, 'w', encoding='utf-8') as out:
            json.dump(dv._stored_values(), out, ensure_ascii=False)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
