#!/usr/bin/env python3
"""Writes the seed corpus of DocumentOpsFuzz into fuzz/corpus/DocumentOpsFuzz.

Each seed is a run of operations as the target reads them: an operation byte (its place in the
target's Op list, modulo their count) followed by the bytes of its objects and values. There is a
seed per operation, which builds a small drawing of every kind and then repeats that operation
with varied values among further objects, and seeds that build the drawings of the golden fixture
drawing and of the tests' standard document. The seeds are the same on every run.

Usage: DocumentOpsFuzzSeeds.py [FOLDER]
"""
import os
import random
import sys

OPS = [
    "Locus", "Group", "Polygon", "Text", "Arc", "Polygon3D", "SymbolDefinition", "SymbolByName", "Layer",
    "AddToGroup", "AttachAux", "Delete", "Duplicate", "Move", "Rotate", "Transform", "Name", "Class",
    "FillSolid", "SelectMembers", "Format", "Record", "FieldValue", "Worksheet", "Place", "PlaceAlongPath",
    "Recalculate", "RoleGroup", "AuxData", "RemoveAuxData", "SymbolInstance", "Bounds", "FindRecord",
    "InsertInto", "DeleteAux", "Parameters", "Mesh", "ScaleOrMirror", "NamedObject", "Line",
]
OP = {name: index for index, name in enumerate(OPS)}


def signed(value):
    """A byte the target reads as the signed value -128 to 127."""
    return value & 0xFF


class Seed:
    def __init__(self, rng):
        self.rng = rng
        self.data = bytearray()

    def num(self):
        return signed(self.rng.randint(-40, 40))

    def pick(self):
        return self.rng.randrange(256)

    def name(self):
        return self.rng.randrange(16)

    def text(self):
        return [self.name(), self.rng.choice([0, 1, 5, 15, 23])]

    def op(self, name, *args):
        self.data.append(OP[name])
        for a in args:
            if isinstance(a, (list, tuple)):
                self.data.extend(b & 0xFF for b in a)
            else:
                self.data.append(a & 0xFF)

    # The bytes each operation reads after its own, in the target's order.
    def any(self, name):
        r, n, p = self.rng, self.num, self.pick
        if name in ("Locus",):
            self.op(name, n(), n())
        elif name == "Group":
            self.op(name)
        elif name == "Polygon":
            count = r.randint(0, 4)
            self.op(name, count, [n() for _ in range(2 * count)])
        elif name == "Text":
            self.op(name, self.text(), n())
        elif name in ("Arc", "Polygon3D"):
            self.op(name, n(), n(), r.randint(1, 20))
        elif name in ("SymbolDefinition", "Layer", "NamedObject"):
            self.op(name, self.name())
        elif name == "SymbolByName":
            self.op(name, self.name(), n())
        elif name in ("AddToGroup", "AttachAux", "InsertInto"):
            self.op(name, p(), p())
        elif name in ("Delete", "Duplicate", "FillSolid", "SelectMembers", "PlaceAlongPath", "RemoveAuxData",
                      "DeleteAux"):
            self.op(name, p())
        elif name == "Move":
            self.op(name, p(), n(), n())
        elif name == "Rotate":
            self.op(name, p(), n(), n(), n())
        elif name == "Transform":
            self.op(name, n(), n(), n(), n(), p(), r.randrange(2), r.randrange(2))
        elif name in ("Name", "Class"):
            self.op(name, p(), self.name())
        elif name == "Format":
            self.op(name, self.name(), self.text(), r.randrange(10), r.randrange(2))
        elif name == "Record":
            self.op(name, p(), p())
        elif name == "FieldValue":
            flag = r.randrange(2)
            self.op(name, p(), r.randrange(3), flag, self.text() if flag else [n()], p(), r.randrange(3), self.text())
        elif name == "Worksheet":
            rows = r.randint(0, 3)
            self.op(name, rows, [b for _ in range(rows) for b in (r.randint(0, 3), n())], self.name())
        elif name == "Place":
            self.op(name, n(), n(), n())
        elif name == "Recalculate":
            self.op(name, p(), r.randrange(2))
        elif name == "RoleGroup":
            self.op(name, p(), p(), r.randrange(2))
        elif name == "AuxData":
            self.op(name, r.randrange(3), p(), r.randrange(256))
        elif name == "SymbolInstance":
            self.op(name, p(), n(), n(), n())
        elif name == "Bounds":
            self.op(name, p(), p())
        elif name == "FindRecord":
            self.op(name, p(), self.name(), p())
        elif name == "Parameters":
            self.op(name, p(), self.text(), n(), r.randrange(3))
        elif name == "Mesh":
            count = r.randint(0, 2)
            self.op(name, count, [n() for _ in range(3 * (3 + count))], r.randrange(6), r.randrange(6), r.randrange(6))
        elif name == "ScaleOrMirror":
            self.op(name, signed(r.choice([-16, 16, 32, 8, -32])), signed(r.choice([-16, 16, 8, 48])), n(), n(), p())
        elif name == "Line":
            self.op(name, n(), n(), n(), n())
        else:
            raise ValueError(name)

    def prelude(self):
        """A drawing of every kind: loci, groups, a polygon, texts, a symbol definition with an
        instance, a layer, a format with a record, a worksheet, plug-in objects at a point and
        along a path, an auxiliary data record."""
        for name in ("Locus", "Group", "Locus", "Polygon", "Text", "Arc", "Polygon3D", "Line"):
            self.any(name)
        self.op("SymbolDefinition", 1)
        self.op("AddToGroup", self.pick(), self.pick())
        self.op("SymbolByName", 1, 0)
        self.op("Layer", 3)
        self.op("Format", 2, [4, 15], 3, 0)
        self.op("Record", self.pick(), self.pick())
        self.op("Worksheet", 2, [3, 7], [2, 9], 5)
        self.op("Place", 10, 20, 30)
        self.op("PlaceAlongPath", self.pick())
        self.op("Recalculate", self.pick(), 1)
        self.op("AuxData", 1, self.pick(), 90)


def operation_seed(name, index):
    seed = Seed(random.Random(1000 + index))
    seed.prelude()
    others = [o for o in OPS if o not in ("Delete",)]
    for round in range(40):
        seed.any(name)
        if round % 3 == 2:
            seed.any(seed.rng.choice(others))
    return bytes(seed.data)


def fixture_seed():
    """The kinds of the golden fixture drawing, in its order."""
    s = Seed(random.Random(28))
    s.op("Class", 0, 4)          # the active layer into class n4
    s.op("Layer", 5)
    s.op("Layer", 6)
    s.op("Group", )
    s.op("Name", 255, 7)
    s.op("Group")
    s.op("AddToGroup", 255, 254)
    s.op("Locus", 1, 1)
    s.op("Text", [8, 23], 2)
    s.op("Polygon", 4, [0, 0, 10, 0, 10, 10, 0, 10])
    s.op("Polygon", 4, [4, 4, 6, 4, 6, 6, 4, 6])
    s.op("AttachAux", 9, 8)
    s.op("Arc", 20, 20, 5)
    s.op("Polygon3D", 1, 2, 3)
    s.op("SymbolDefinition", 9)
    s.op("Group")
    s.op("AddToGroup", 13, 12)
    s.op("SymbolByName", 9, signed(90))
    s.op("SymbolInstance", 12, 0, 10, 45)
    s.op("Line", 0, signed(-5), 20, signed(-5))
    s.op("Mesh", 1, [0, 0, 0, 4, 0, 0, 4, 4, 1, 0, 4, 1], 0, 1, 2)
    s.op("Format", 10, [11, 23], 2, 0)
    s.op("Record", 18, 9)
    s.op("FieldValue", 19, 0, 1, [12, 23], 18, 0, [13, 15])
    s.op("Worksheet", 3, [3, 1], [3, 2], [2, 3], 14)
    s.op("Polygon", 4, [50, 0, 53, 0, 53, 3, 50, 3])
    s.op("PlaceAlongPath", 21)
    s.op("Parameters", 22, [15, 23], 5, 0)
    s.op("Move", 22, 50, 5)
    s.op("Recalculate", 22, 1)
    s.op("Recalculate", 22, 1)
    s.op("Bounds", 22, 0)
    s.op("FindRecord", 9, 10, 0)
    s.op("ScaleOrMirror", signed(-16), 16, 0, 4, 0)
    for _ in range(30):
        s.any(s.rng.choice(OPS))
    return bytes(s.data)


def standard_document_seed():
    """The kinds of the tests' standard document: nested groups, a located record of long texts,
    a classed line, polygons, a 3D polygon, a mesh."""
    s = Seed(random.Random(12))
    s.op("Group")
    s.op("Group")
    s.op("AddToGroup", 2, 1)
    s.op("Locus", signed(-4), 8)
    s.op("AddToGroup", 3, 2)
    s.op("Line", 1, 1, 2, 3)
    s.op("AddToGroup", 4, 1)
    s.op("Locus", 1, signed(-2))
    s.op("Format", 0, [1, 23], 0, 0)
    s.op("Record", 6, 5)
    s.op("FieldValue", 7, 0, 1, [2, 23], 6, 2, [3, 23])
    s.op("FieldValue", 7, 1, 0, [3], 6, 1, [0, 0])
    s.op("Line", 0, 0, 10, 5)
    s.op("Class", 8, 4)
    s.op("Polygon", 4, [0, 0, 0, 4, 3, 4, 3, 0])
    s.op("Polygon", 4, [0, 0, 2, 1, 3, 4, 1, 6])
    s.op("Polygon3D", 0, 0, 1)
    s.op("Mesh", 2, [0, 0, 0, 2, 0, 0, 2, 2, 1, 0, 2, 1, 1, 3, 1], 0, 1, 2)
    s.op("Duplicate", 5)
    s.op("Delete", 1)
    for _ in range(30):
        s.any(s.rng.choice(OPS))
    return bytes(s.data)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                 "corpus", "DocumentOpsFuzz")
    os.makedirs(folder, exist_ok=True)
    seeds = {f"op_{index:02d}_{name}": operation_seed(name, index) for index, name in enumerate(OPS)}
    seeds["drawing_fixture"] = fixture_seed()
    seeds["drawing_standard_document"] = standard_document_seed()
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
