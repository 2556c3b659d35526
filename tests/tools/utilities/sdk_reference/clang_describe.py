"""Describes the interface classes of an SDK header as clang sees them, in the form the analyser's
tests use: "class NS::Name : Base", then "  R Name(T name = default, ...)" per pure virtual
method. Usage: clang_describe.py PRELUDE HEADER."""
import re
import sys

import clang.cindex as ci

prelude, header = sys.argv[1], sys.argv[2]
unit = ci.Index.create().parse(header, args=["-x", "c++", "-std=c++17", "-include", prelude])
errors = [d for d in unit.diagnostics if d.severity >= ci.Diagnostic.Error]
if errors:
    sys.exit("clang: " + "; ".join(str(d) for d in errors))


def spell(type_):
    # "const TXString &" as the analyser writes it: no blank before "&" or "*", no qualification.
    return re.sub(r"\b\w+::", "", type_.spelling).replace(" &", "&").replace(" *", "*")


def default_of(parameter):
    tokens = [t.spelling for t in parameter.get_tokens()]
    return "".join(tokens[tokens.index("=") + 1:]) if "=" in tokens else ""


out = []


def visit(cursor, path):
    for child in cursor.get_children():
        if child.location.file is None or child.location.file.name != header:
            continue
        if child.kind == ci.CursorKind.NAMESPACE:
            visit(child, path + [child.spelling])
        elif child.kind == ci.CursorKind.CLASS_DECL and child.is_definition():
            bases = [b.type.spelling for b in child.get_children() if b.kind == ci.CursorKind.CXX_BASE_SPECIFIER]
            line = "class " + "".join(p + "::" for p in path) + child.spelling
            out.append(line + (" : " + bases[0] if bases else ""))
            for method in child.get_children():
                if method.kind != ci.CursorKind.CXX_METHOD or not method.is_pure_virtual_method():
                    continue
                params = []
                for p in method.get_arguments():
                    if p.type.kind == ci.TypeKind.CONSTANTARRAY:
                        text = "%s %s [%d]" % (spell(p.type.element_type), p.spelling, p.type.element_count)
                    else:
                        text = spell(p.type) + " " + p.spelling
                    if default_of(p):
                        text += " = " + default_of(p)
                    params.append(text)
                out.append("  %s %s(%s)" % (spell(method.result_type), method.spelling, ", ".join(params)))


visit(unit.cursor, [])
sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
