#!/usr/bin/env python3
"""The help-ID list of source trees, computed apart from the module: every C or C++ source or
header (cpp, px, inl, h, cp, c in any case) below each root, walked depth first in byte order of
the names without following linked folders, is read line by line; a line that runs a dialog
(RunLayoutDialog, else RunDialogLayout, else RunNamedDialog, else RunDialog: the first present
decides) or attaches contextual help (AddWhatIsThisWnd: Special, DisplayContextualHelp: Unknown)
with a quoted identifier gives the record

    d_<identifier> TAB <file> TAB <kind> TAB Line <n>:<the line> LF

where the identifier is the last quoted text inside the call's parentheses (closed on the same
line), a CR before the line end is dropped and tabs of the line are blanks.

Usage: help_id_records.py ROOT...   (the records go to standard output, as bytes)
"""
import os
import stat
import sys

DIALOG_CALLS = [b"RunLayoutDialog", b"RunDialogLayout", b"RunNamedDialog", b"RunDialog"]
HELP_CALLS = [(b"AddWhatIsThisWnd", b"Special"), (b"DisplayContextualHelp", b"Unknown")]
SCANNED = {b"cpp", b"px", b"inl", b"h", b"cp", b"c"}
QUOTES = (ord('"'), ord("'"))


def files_below(folder):
    try:
        names = sorted(os.listdir(folder))
    except OSError:
        return
    for name in names:
        path = folder.rstrip(b"/") + b"/" + name
        try:
            link = os.lstat(path)
            target = os.stat(path)
        except OSError:
            continue
        if stat.S_ISDIR(target.st_mode):
            if not stat.S_ISLNK(link.st_mode):
                yield from files_below(path)
        elif stat.S_ISREG(target.st_mode):
            yield path


def quoted_name(text):
    """text starts at the call's name."""
    opening = text.find(b"(")
    if opening < 0:
        return None
    depth = 0
    closing = -1
    for i in range(opening, len(text)):
        if text[i] == ord("("):
            depth += 1
        elif text[i] == ord(")"):
            depth -= 1
            if depth == 0:
                closing = i
                break
    if closing < 0:
        return None
    end = closing - 1
    while end > 0 and text[end] not in QUOTES:
        end -= 1
    if end <= 0:
        return None
    start = end - 1
    while start > 0 and text[start] != text[end]:
        start -= 1
    if start <= 0:
        return None
    return text[start + 1:end]


def reference_of(line):
    for call in DIALOG_CALLS:
        at = line.find(call)
        if at < 0:
            continue
        name = quoted_name(line[at:])
        if name is not None:
            return name, b"Dialog"
        break
    for call, kind in HELP_CALLS:
        at = line.find(call)
        if at >= 0:
            name = quoted_name(line[at:])
            if name is not None:
                return name, kind
    return None


def records_of(path):
    try:
        with open(path, "rb") as source:
            data = source.read()
    except OSError:
        return
    lines = data.split(b"\n")
    if data.endswith(b"\n"):
        lines.pop()
    for number, line in enumerate(lines, start=1):
        if line.endswith(b"\r"):
            line = line[:-1]
        line = line.replace(b"\t", b" ")
        found = reference_of(line)
        if found:
            name, kind = found
            yield b"d_" + name + b"\t" + path + b"\t" + kind + b"\tLine " + str(number).encode() + b":" + line + b"\n"


def main(roots):
    out = sys.stdout.buffer
    for root in roots:
        for path in files_below(os.fsencode(root)):
            extension = path.rsplit(b"/", 1)[-1]
            extension = extension.rsplit(b".", 1)[1] if b"." in extension else b""
            if extension.lower() in SCANNED:
                for record in records_of(path):
                    out.write(record)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
