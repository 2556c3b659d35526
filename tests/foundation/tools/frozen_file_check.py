#!/usr/bin/env python3
"""Checks a frozen-document file against the block tables of the freezer's file format.

Every line must be one typed item (T text, B byte, S short, I int, C count, R real); the level
comes first; then the top-level blocks (symbol folders, auxiliary-data containers, layers), each
a begin tag "tag:B", its items in its table's kinds and order, and "tag:E". Counts must match
the elements that follow, and each real's hex bits must agree with its decimal form.

Usage: frozen_file_check.py FILE...   (exit status 0 when every file passes)
"""
import math
import re
import struct
import sys


class Refused(Exception):
    pass


LINE = re.compile(r"^([TBSICR]) (.*)$", re.S)


def unescape(text):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if ord(c) < 0x20:
            raise Refused("raw control character in a text")
        if c != "\\":
            out.append(c)
            i += 1
            continue
        if i + 1 >= len(text):
            raise Refused("text ends in a backslash")
        e = text[i + 1]
        if e in "\\nrt":
            out.append({"\\": "\\", "n": "\n", "r": "\r", "t": "\t"}[e])
            i += 2
        elif e == "u" and re.match(r"00[0-9A-F]{2}$", text[i + 2:i + 6]):
            value = int(text[i + 4:i + 6], 16)
            if value >= 0x20 or chr(value) in "\n\r\t":
                raise Refused("\\u escape of a byte with an escape of its own or none needed")
            out.append(chr(value))
            i += 6
        else:
            raise Refused("unknown escape")
    return "".join(out)


def parse_item(line):
    m = LINE.match(line)
    if not m:
        raise Refused("not an item: %r" % line)
    kind, payload = m.groups()
    if kind == "T":
        return kind, unescape(payload)
    if kind == "R":
        m = re.match(r"^([0-9A-F]{16}) (\S+)$", payload)
        if not m:
            raise Refused("malformed real %r" % payload)
        value = struct.unpack(">d", bytes.fromhex(m.group(1)))[0]
        shown = float(m.group(2))
        if math.isnan(value):
            if not math.isnan(shown):
                raise Refused("real %s: hex is NaN, decimal is not" % payload)
        elif struct.pack(">d", shown) != struct.pack(">d", value):
            raise Refused("real %s: hex and decimal disagree" % payload)
        return kind, value
    if not re.match(r"^-?[0-9]+$", payload) or (kind in "BC" and payload.startswith("-")):
        raise Refused("malformed number %r" % line)
    value = int(payload)
    low, high = {"B": (0, 255), "S": (-32768, 32767), "I": (-2**31, 2**31 - 1), "C": (0, 2**64 - 1)}[kind]
    if not low <= value <= high:
        raise Refused("%s out of range: %d" % (kind, value))
    return kind, value


class Reader:
    def __init__(self, items):
        self.items = items
        self.at = 0

    def take(self, kind, what):
        if self.at >= len(self.items):
            raise Refused("file ends where %s (%s) belongs" % (what, kind))
        k, v = self.items[self.at]
        if k != kind:
            raise Refused("item %d: %s found where %s (%s) belongs" % (self.at + 1, k, what, kind))
        self.at += 1
        return v

    def peek_text(self):
        if self.at < len(self.items) and self.items[self.at][0] == "T":
            return self.items[self.at][1]
        return None

    def tag(self, name):
        text = self.take("T", "tag " + name)
        if text != name:
            raise Refused("item %d: tag %r found where %r belongs" % (self.at, text, name))


def reals(r, n, what):
    for _ in range(n):
        r.take("R", what)


def color(r):
    for _ in range(3):
        r.take("B", "colour component")


# Sections inside object blocks.
def aux_section(r):
    r.tag("AUX:B")
    children(r, "AUX:E")
    r.tag("AUX:E")


def cls_section(r):
    r.tag("Cls:B")
    r.take("T", "class name")
    r.tag("Cls:E")


def att_section(r):
    r.tag("Att:B")
    color(r)
    color(r)
    r.take("B", "pen by class")
    color(r)
    color(r)
    r.take("B", "fill by class")
    r.tag("Att:E")


def tat_section(r):
    r.tag("TAt:B")
    for _ in range(r.take("C", "texture count")):
        r.take("I", "part")
        r.take("B", "initialized")
        r.take("I", "parameter-space kind")
        r.take("T", "texture name")
        reals(r, 12 + 5, "mapping real")
        for _ in range(6):
            r.take("B", "mapping flag")
    r.tag("TAt:E")


def sections(r):
    aux_section(r)
    cls_section(r)
    att_section(r)


# Object blocks: what lies between "tag:B" and "tag:E".
def group(r):
    aux_section(r)
    children(r, "Gr:E")


def layer(r):
    aux_section(r)
    r.take("T", "layer name")
    r.take("S", "layer type")
    children(r, "Ly:E")


def symbol_folder(r):
    r.take("T", "folder name")
    children(r, "SymF:E")


def aux_data(r):
    aux_section(r)
    children(r, "AUXD:E")


def symbol_def(r):
    sections(r)
    r.take("T", "definition name")
    for what in ("type", "insert mode", "break mode"):
        r.take("S", what)
    r.take("B", "insert as group")
    aux_section(r)
    children(r, "SDef:E")


def parametric(r):
    sections(r)
    r.take("T", "universal name")
    reals(r, 12, "matrix")


def locus(r):
    sections(r)
    reals(r, 2, "point")


def line(r):
    sections(r)
    reals(r, 4, "end points")


def polygon2d(r):
    sections(r)
    polyline = r.take("B", "is polyline")
    if polyline not in (0, 1):
        raise Refused("is-polyline byte %d" % polyline)
    r.take("B", "closed")
    for _ in range(r.take("C", "vertex count")):
        reals(r, 2, "vertex")
        if polyline:
            r.take("S", "vertex type")
            r.take("B", "vertex visible")


def parameters(r):
    for _ in range(r.take("C", "parameter count")):
        r.take("T", "parameter name")
        r.take("T", "parameter value")


def record_format(r):
    r.take("T", "format name")
    r.take("B", "parametric")
    r.take("B", "visible")
    parameters(r)


def record(r):
    r.take("T", "record name")
    r.take("B", "parametric")
    parameters(r)


def polygon3d(r):
    sections(r)
    tat_section(r)
    r.take("B", "closed")
    for _ in range(r.take("C", "vertex count")):
        reals(r, 3, "vertex")


def mesh(r):
    sections(r)
    if r.peek_text() == "Msh:E":
        return  # the host gave no mesh data
    r.take("B", "has UVs")
    r.take("B", "has normals")
    for _ in range(r.take("C", "vertex count")):
        reals(r, 3 + 2 + 3, "vertex, UV, normal")
    r.take("S", "smoothing")
    r.take("R", "crease angle")
    r.take("B", "has face textures")
    for _ in range(r.take("C", "face count")):
        for _ in range(r.take("C", "index count")):
            r.take("C", "vertex index")
        r.take("C", "face value")
    for _ in range(r.take("C", "part count")):
        r.take("I", "part texture")


def symbol(r):
    sections(r)
    r.take("T", "definition name")
    reals(r, 12, "matrix")


CHILD_BLOCKS = {
    "Gr": group, "SymF": symbol_folder, "SDef": symbol_def, "Prm": parametric,
    "Lc2D": locus, "Ln2D": line, "Pl2D": polygon2d, "Form": record_format, "Rec": record,
    "Pl3D": polygon3d, "Msh": mesh, "Sym": symbol,
}
TOP_BLOCKS = {"SymF": symbol_folder, "AUXD": aux_data}


def block(r, table, tag):
    r.tag(tag + ":B")
    table[tag](r)
    r.tag(tag + ":E")


def children(r, end):
    while True:
        text = r.peek_text()
        if text == end:
            return
        if text is None or not text.endswith(":B") or text[:-2] not in CHILD_BLOCKS:
            raise Refused("item %d: %r where a child block or %r belongs" % (r.at + 1, text, end))
        block(r, CHILD_BLOCKS, text[:-2])


def check(data):
    if not data:
        raise Refused("empty file")
    if not data.endswith(b"\n"):
        raise Refused("the last line has no LF")
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        raise Refused("not UTF-8")
    items = [parse_item(line) for line in text[:-1].split("\n")]
    r = Reader(items)
    level = r.take("I", "level")
    if level >= 2:
        if r.at != len(items):
            raise Refused("a file of level %d holds more than the level" % level)
        return
    if level != 0:
        raise Refused("stored level %d" % level)
    seen_layer = False
    while r.at < len(items):
        text = r.peek_text()
        tag = text[:-2] if text and text.endswith(":B") else None
        if tag == "Ly":
            seen_layer = True
            block(r, {"Ly": layer}, "Ly")
        elif tag in TOP_BLOCKS and not seen_layer:
            block(r, TOP_BLOCKS, tag)
        else:
            raise Refused("item %d: %r at the top level" % (r.at + 1, text))


def main(paths):
    status = 0
    for path in paths:
        try:
            with open(path, "rb") as f:
                check(f.read())
        except Refused as refusal:
            print("%s: %s" % (path, refusal), file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
