#!/usr/bin/env python3
"""Writes the node viewer's fixture documents (.kvx) and the user data payloads inside them.

The payloads are data serializer blocks built from the block table alone (see serializer_walker.py):
group id (2 bytes), block size (4 bytes, the whole block), value records (4-byte length L, then L
bytes; L = 0 ends them), then the child blocks; little-endian. The documents are written in the
host's document file form, attributes in the writer's order, so a file reads and writes back byte
for byte.

Usage: node_documents.py OUTDIR        writes the fixtures into OUTDIR
       node_documents.py --check DIR   exit 1 when a fixture in DIR differs from what would be written
"""
import os
import struct
import sys


def block(group_id, values=(), children=()):
    body = b"".join(struct.pack("<I", len(v)) + v for v in values) + struct.pack("<I", 0)
    body += b"".join(children)
    return struct.pack("<HI", group_id, 6 + len(body)) + body


def i32(v):
    return struct.pack("<i", v)


def i16(v):
    return struct.pack("<h", v)


def f64(v):
    return struct.pack("<d", v)


# A stream of groups: the root's own value is not listed; group 0x1100 holds three values and
# four children, three of them with one id in a row (suffixes [1] and [2]), then another id.
DMDT_PAYLOAD = block(0, [i32(7)], [
    block(0x1100, [i16(5), f64(2.5), b"abc\x00"], [
        block(0x10, [b"\x03"]),
        block(0x10, [i32(-4)]),
        block(0x10, [], [block(0x20, [i32(9)])]),
        block(0x11, [b"xyz\x00"]),
    ]),
    block(0x1200),
])
TEXT_PAYLOAD = b"hello world\x00tail"
BINARY_PAYLOAD = b"\x05\x01\x02\x03\x04"
LONG_TEXT_PAYLOAD = b"A" * 1024


def code(text):
    return "%02X%02X%02X%02X" % tuple(text)


def number(value):
    if float(value).is_integer():
        return str(int(value))
    return repr(float(value))


def escape(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")
            .replace("\t", "&#9;").replace("\n", "&#10;").replace("\r", "&#13;"))


ORDER = ["type", "name", "class", "format", "definition", "tag", "code", "size", "selected", "locked", "hidden",
         "uuid", "planar", "closed", "box", "matrix", "parametric", "formatHidden", "data"]


class Node:
    def __init__(self, type_, **attributes):
        self.type = type_
        self.attributes = attributes
        self.vertices = []
        self.fields = []
        self.values = []
        self.aux = []
        self.members = []

    def write(self, depth, out):
        indent = "  " * depth
        attrs = {"type": str(self.type)}
        for key, value in self.attributes.items():
            attrs[key] = value
        text = indent + "<node" + "".join(' %s="%s"' % (k, escape(attrs[k])) for k in ORDER if k in attrs)
        inner = []
        child = indent + "  "
        for v in self.vertices:
            inner.append(child + "<vertex" + "".join(' %s="%s"' % kv for kv in v) + "/>\n")
        for name, type_, default in self.fields:
            field = child + '<field name="%s" type="%d"' % (escape(name), type_)
            if default:
                field += ' default="%s"' % escape(default)
            inner.append(field + "/>\n")
        for value in self.values:
            inner.append(child + "<value>%s</value>\n" % escape(value))
        if self.aux:
            inner.append(child + "<aux>\n")
            for n in self.aux:
                n.write(depth + 2, inner)
            inner.append(child + "</aux>\n")
        if self.members:
            inner.append(child + "<members>\n")
            for n in self.members:
                n.write(depth + 2, inner)
            inner.append(child + "</members>\n")
        if inner:
            out.append(text + ">\n" + "".join(inner) + indent + "</node>\n")
        else:
            out.append(text + "/>\n")


def vertex(x, y, kind=0, radius=0.0, hidden=False):
    v = [("x", number(x)), ("y", number(y))]
    if kind:
        v.append(("kind", str(kind)))
    if radius:
        v.append(("radius", number(radius)))
    if hidden:
        v.append(("hidden", "true"))
    return v


def user_data(tag, payload=b"", second=None):
    attributes = {"tag": code(tag)}
    if second:
        attributes["code"] = code(second)
    if payload:
        attributes["data"] = payload.hex().upper()
    return Node(76, **attributes)


def document(header):
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n<kvx version="1">\n']
    header.write(1, out)
    out.append("</kvx>\n")
    return "".join(out)


def polygon(name, vertices, size, **more):
    node = Node(5, **({"name": name} if name else {}), size=str(size), **more)
    node.vertices = vertices
    return node


def standard():
    header = Node(32, **{"class": "None"}, size="136")
    door = Node(47, name="Door", size="300")
    door.fields = [("Width", 3, "1"), ("Label", 4, "a"), ("Open", 2, "False")]
    header.aux = [
        Node(94, name="None", **{"class": "None"}, size="136"),
        Node(94, name="Walls", **{"class": "None"}, size="136"),
        Node(80, **{"class": "Walls"}, size="120"),
        door,
        Node(47, name="Empty", size="136", formatHidden="true"),
        Node(16, name="Chair", **{"class": "None"}, size="200"),
        user_data(b"DMDT", DMDT_PAYLOAD, b"PICT"),
        user_data(b"TEXT", TEXT_PAYLOAD),
        user_data(b"NONE"),
        user_data(b"\x00ABC", BINARY_PAYLOAD),
        user_data(b"LONG", LONG_TEXT_PAYLOAD),
        user_data(b"NOZE", b"Hello"),
    ]
    outline = polygon("Outline", [vertex(0, 0), vertex(100, 0, kind=3, radius=5), vertex(100, 50), vertex(0, 50)],
                      400, **{"class": "Walls"}, selected="true", closed="true")
    record = Node(48, format="Door", size="136")
    record.values = ["2.5", "left", "True"]
    outline.aux = [record]
    line = Node(21, size="256")
    line.vertices = [vertex(0, 0), vertex(10, 10, hidden=True)]
    line2 = Node(21, size="256")
    line2.vertices = [vertex(5, 5), vertex(20, 5)]
    solid = Node(25, size="180", closed="true")
    solid.vertices = [[("x", "0"), ("y", "0"), ("z", "0")], [("x", "1"), ("y", "0"), ("z", "0")],
                      [("x", "1"), ("y", "1"), ("z", "2")]]
    box = Node(3, **{"class": "None"}, size="150", locked="true", box="50 0 0 80")
    chair = Node(15, name="Chair-1", **{"class": "None"}, definition="Chair", size="160", hidden="true",
                 uuid="{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", planar="18")
    group = Node(11, name="Group A", **{"class": "None"}, size="136")
    group.members = [polygon("Left", [vertex(0, 0), vertex(5, 0), vertex(5, 5)], 200),
                     polygon("Right", [vertex(10, 0), vertex(15, 0), vertex(15, 5)], 200)]
    layer1 = Node(31, name="Layer-1", **{"class": "None"}, size="136")
    layer1.members = [outline, line, line2, solid, box, chair, group]
    far = Node(21, name="Far", size="2048")
    far.vertices = [vertex(-1.5, 2.25), vertex(3, 4)]
    # A polyline that starts with an arc vertex.
    curve = Node(21, name="Curve", size="300")
    curve.vertices = [vertex(0, 0, kind=3, radius=2), vertex(10, 0), vertex(10, 10)]
    layer2 = Node(31, name="Layer-2", **{"class": "None"}, size="136")
    layer2.members = [far, curve]
    header.members = [layer1, layer2]
    return document(header)


def japanese():
    # Names in the ANSI code page 932: the reader takes them there, the writer gives them back.
    header = Node(32, **{"class": "なし"}, size="136")
    header.aux = [Node(94, name="なし", **{"class": "なし"}, size="136"), Node(94, name="壁", **{"class": "なし"}, size="136")]
    window = polygon("窓", [vertex(0, 0), vertex(1, 0), vertex(1, 1)], 200, **{"class": "壁"})
    layer = Node(31, name="レイヤー-1", **{"class": "なし"}, size="136")
    layer.members = [window]
    header.members = [layer]
    return document(header)


def plugin():
    # A plug-in object turned 90 degrees about z at (10, 20, 5): its parameters are the record of
    # its parametric format, first on its auxiliary list.
    header = Node(32, **{"class": "None"}, size="136")
    format_ = Node(47, name="NodeObject", size="200", parametric="true")
    format_.fields = [("Count", 1, "3"), ("Label", 4, "abc")]
    header.aux = [Node(94, name="None", **{"class": "None"}, size="136"), format_]
    record = Node(48, format="NodeObject", size="136")
    record.values = ["3", "abc"]
    obj = Node(86, name="Gadget", **{"class": "None"}, size="240", matrix="0 1 0 -1 0 0 0 0 1 10 20 5")
    obj.aux = [record]
    layer = Node(31, name="Layer-1", **{"class": "None"}, size="136")
    layer.members = [obj]
    header.members = [layer]
    return document(header)


FIXTURES = {"standard.kvx": standard, "japanese.kvx": japanese, "plugin.kvx": plugin}


def main(argv):
    if len(argv) == 2 and argv[0] == "--check":
        status = 0
        for name, make in FIXTURES.items():
            path = os.path.join(argv[1], name)
            with open(path, "rb") as f:
                if f.read() != make().encode("utf-8"):
                    print("%s differs from what %s writes" % (path, os.path.basename(__file__)))
                    status = 1
        return status
    if len(argv) != 1:
        print(__doc__)
        return 2
    for name, make in FIXTURES.items():
        with open(os.path.join(argv[0], name), "wb") as f:
            f.write(make().encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
