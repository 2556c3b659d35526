"""Reads a module list file of the inspector with the csv module and checks its form: every line
ends with a tab, "SDK" lines of kinds 0 to 2 have the header's cell count, those of kind 3 five
plus one per function. Prints one JSON object a line: the header, then each line's cells."""
import csv
import json
import sys

path, kind = sys.argv[1], int(sys.argv[2])
with open(path, newline="", encoding="utf-8") as f:
    raw = f.read()
assert raw.endswith("\t\r\n"), "the file ends with a tab and CR LF"
for line in raw.split("\r\n")[:-1]:
    assert line.endswith("\t"), "every line ends with a tab: %r" % line
rows = list(csv.reader(raw.splitlines(), delimiter="\t", quoting=csv.QUOTE_NONE))
header = rows[0]
assert header[-1] == "", "the trailing tab leaves an empty last field"
cells = len(header) - 1
for row in rows[1:]:
    assert row[-1] == ""
    row = row[:-1]
    if row[0] == "SDK":
        if kind == 3:
            assert len(row) == 5 + int(row[4]), row
        else:
            assert len(row) == cells, (len(row), cells, row)
    else:
        assert row[0] == "Script", row
        assert len(row) <= cells, row
    print(json.dumps(row, ensure_ascii=False))
print(json.dumps(header[:-1]))
