#!/usr/bin/env python3
"""Checks that every include keeps the project's layers apart.

Each include is read in every form the compiler takes ("x.h" and <x.h>, with any spaces, #import,
the %: digraph, lines joined by a backslash, comments anywhere around the directive, a byte-order
mark before it) and resolved to the file it names as the compiler finds it: a quoted include first
beside the including file, then (both forms) through the include roots, symbolic links followed. A
rule is about where the included file really lies, never about how its path was written, so neither
an angle-bracket include, a relative one that climbs ("../tools/x.h") nor a link slips past. A
computed include (#include MACRO) cannot be read, so it is refused in the files checked. Every C or
C++ source of a layer is checked, and so is any file of the layer that one includes, whatever its name.
Includes that resolve to no file of the tree (the standard library, system and third-party
headers) are outside every rule.

The layers, lowest first:
- platform/korvane/include: the host's declarations; nothing of the module, the message records'
  module string (sdk/TXString.h) aside.
- sdk/: nothing above it: not the foundation, the tools, module/, apps/ nor the simulated host.
- foundation/: nothing of the tools, module/, apps/ nor the simulated host.
- the simulated host (platform/korvane/sim): its parts stand in one order, the core first, and a
  part includes nothing of a later part (it reaches one through a declaration of an earlier part
  that the later part defines, or through the list of parts in SimParts.cpp beside the folders).
  Every folder of the simulated host is one of the parts. Of the module it includes only the
  declarations both sides share, and those include only each other.
- the dialog builder's library (tools/dialog_builder/library): its folders stand in one order,
  walks < xml < scripts < cpp; a folder includes nothing of a later one (cpp uses the walks alone,
  scripts the walks and the XML layer, xml the walks).

Usage: check_layering.py SOURCE_ROOT
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".h++", ".inl", ".ipp", ".tpp", ".tcc", ".inc", ".def",
                   ".c", ".cc", ".cpp", ".cxx", ".c++", ".in")
# Matched against a logical line (continuations joined, comments blanked, %: read as #).
INCLUDE = re.compile(r'^\s*#\s*(?:include|import)\s*(?:"\s*([^"]*?)\s*"|<\s*([^>]*?)\s*>)')
COMPUTED_INCLUDE = re.compile(r"^\s*#\s*(?:include|import)\s*[^\s\"<]")
DIRECTIVE_HEAD = re.compile(r"^\s*#\s*(?:include|import)\s*$")
RAW_STRING = re.compile(r'(?:u8|[uUL])?R"([^ ()\\\t\v\f\n]{0,16})\(')


def logical_lines(text):
    """(number of its first line, text) of each logical line as the preprocessor reads directives:
    backslash-newlines joined, comments blanked (a block comment may span lines), a leading %: read
    as #. String and character literals, raw strings among them, and the header name of an include
    are kept whole, so no comment marker inside one starts a comment."""
    physical = text.split("\n")
    lines, start, buffer = [], 1, ""
    for number, line in enumerate(physical, 1):
        line = line.rstrip("\r")
        if line.endswith("\\"):
            buffer += line[:-1]
            continue
        lines.append((start, buffer + line))
        start, buffer = number + 1, ""
    if buffer:
        lines.append((start, buffer))
    result = []
    in_comment = False
    raw_end = None
    for number, line in lines:
        out = []
        i = 0
        while i < len(line):
            if raw_end is not None:
                end = line.find(raw_end, i)
                if end < 0:
                    i = len(line)
                    continue
                i, raw_end = end + len(raw_end), None
                out.append('""')
                continue
            if in_comment:
                end = line.find("*/", i)
                if end < 0:
                    i = len(line)
                    continue
                i, in_comment = end + 2, False
                out.append(" ")
                continue
            c = line[i]
            if line.startswith("/*", i):
                in_comment, i = True, i + 2
                continue
            if line.startswith("//", i):
                break
            raw = RAW_STRING.match(line, i)
            if raw and (i == 0 or not (line[i - 1].isalnum() or line[i - 1] == "_")):
                raw_end, i = ")" + raw.group(1) + '"', raw.end()
                continue
            if c == "<" and DIRECTIVE_HEAD.match("".join(out)):
                end = line.find(">", i)
                end = len(line) if end < 0 else end + 1
                out.append(line[i:end])
                i = end
                continue
            # A quote after a digit separates digits (1'000) rather than opening a literal.
            if c == '"' or (c == "'" and not (i > 0 and line[i - 1].isdigit() and not line.startswith("u8'", i - 2))):
                end = i + 1
                while end < len(line) and line[end] != c:
                    end += 2 if line[end] == "\\" else 1
                out.append(line[i:end + 1])
                i = end + 1
                continue
            out.append(c)
            i += 1
        logical = "".join(out)
        stripped = logical.lstrip()
        if stripped.startswith("%:"):
            logical = logical[:len(logical) - len(stripped)] + "#" + stripped[2:]
        result.append((number, logical))
    return result

SIM = "platform/korvane/sim"
SIM_PARTS = ["core", "files", "document", "drawing", "tools", "dialogs", "script"]
BUILDER_LIBRARY = "tools/dialog_builder/library"
BUILDER_FOLDERS = ["walks", "xml", "scripts", "cpp"]

# What crosses between module and host: the string and array types the host reads and fills by
# address, the wrapper rows from which both sides take the C types of every selector, the
# component-model table and callback record, the records and codes of host requests, and the tagged
# value the script engine answers stored values in.
SHARED_DECLARATIONS = [
    "sdk/HXCall.h", "sdk/HXClassAttributes.h", "sdk/HXColorsClassesLayers.h", "sdk/HXDialogs.h",
    "sdk/HXListBrowser.h", "sdk/HXMemory.h", "sdk/HXModeBarTools.h", "sdk/HXObjectIdentity.h",
    "sdk/HXObjectOperations.h", "sdk/HXTextBlocks.h", "sdk/HXTraversal.h", "sdk/HXValueBlock.h",
    "sdk/HXVertices.h", "sdk/HXWallsWorksheets.h", "sdk/HostCallback.h", "sdk/HostTextCompare.h",
    "sdk/HostTextConversion.h", "sdk/IKVUnknown.h", "sdk/KCOM.h", "sdk/KVIID.h", "sdk/KVVariant.h",
    "sdk/PascalString.h", "sdk/TXGenericArray.h", "sdk/TXString.h", "sdk/TXStringArray.h"]

MODULE_LAYERS = ("sdk/", "foundation/", "tools/", "module/", "apps/")


class Failure(Exception):
    pass


def include_roots(root):
    """The folders the build puts on the include path, in the order it searches them."""
    roots = [root, os.path.join(root, "platform/korvane/include")]
    roots += [os.path.join(root, SIM, part) for part in SIM_PARTS]
    roots += [os.path.join(root, "platform/kvmm/include"), os.path.join(root, "platform/win/include")]
    return roots


def source_files(root, folder):
    found = []
    for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
        dirnames.sort()
        found += [os.path.join(dirpath, name) for name in sorted(filenames) if name.endswith(SOURCE_SUFFIXES)]
    return found


class Includes:
    """The resolved includes of files, as paths relative to the source root ('/'-separated)."""

    def __init__(self, root):
        self.root = root
        self.real_root = os.path.realpath(root)
        self.roots = include_roots(root)
        self.cache = {}

    def relative(self, path):
        return os.path.relpath(path, self.root).replace(os.sep, "/")

    def resolve(self, including, written, quoted):
        """The file the compiler opens, its links followed: the system resolves a written path
        (so "link/../x.h" climbs from where the link points, as it does for the compiler)."""
        folders = ([os.path.dirname(including)] if quoted else []) + self.roots
        for folder in folders:
            candidate = os.path.join(folder, written)
            if os.path.isfile(candidate):
                return os.path.realpath(candidate)
        return None

    def of(self, path):
        """(line number, written text, resolved path relative to the root) of each include of the
        tree; raises Failure on a computed include."""
        if path in self.cache:
            return self.cache[path]
        found = []
        # utf-8-sig: the compiler skips a byte-order mark, so a directive right after one counts.
        with open(path, encoding="utf-8-sig", errors="replace") as f:
            text = f.read()
        for number, line in logical_lines(text):
            match = INCLUDE.match(line)
            if not match:
                if COMPUTED_INCLUDE.match(line):
                    raise Failure(f"{self.relative(path)}:{number}: a computed include cannot be checked: {line.strip()}")
                continue
            quoted = match.group(1) is not None
            written = match.group(1) if quoted else match.group(2)
            target = self.resolve(path, written, quoted)
            if target is None:
                continue
            target = os.path.relpath(target, self.real_root)
            if target.startswith(".."):
                continue
            found.append((number, line.strip(), target.replace(os.sep, "/")))
        self.cache[path] = found
        return found


def report(problem, bad):
    if bad:
        raise Failure(problem + ":\n" + "\n".join(bad))


def offending(includes, files, is_bad, folder):
    """The includes of `files`, and of every file under `folder` they reach (a table or fragment
    whatever its suffix), that `is_bad` refuses."""
    bad = []
    seen = {includes.relative(path) for path in files}
    files = list(files)
    for path in files:
        for number, text, target in includes.of(path):
            if target.startswith(folder + "/") and target not in seen:
                seen.add(target)
                files.append(os.path.join(includes.root, target))
            reason = is_bad(includes.relative(path), target)
            if reason is not None:
                bad.append(f"{includes.relative(path)}:{number}: {text} -> {target}{reason}")
    return bad


def check_host_declarations(root, includes):
    files = source_files(root, "platform/korvane/include")
    if not files:
        raise Failure(f"no host headers found under {root}/platform/korvane/include")
    bad = offending(includes, files, lambda _, target: "" if target.startswith(MODULE_LAYERS) and target != "sdk/TXString.h" else None,
                    "platform/korvane/include")
    report("host declarations include module code", bad)
    return f"{len(files)} host headers include no module code"


def check_lower_layer(root, includes, layer, above):
    files = source_files(root, layer)
    if not files:
        raise Failure(f"no files found under {root}/{layer}")
    bad = offending(includes, files, lambda _, target: "" if target.startswith(above) else None, layer)
    report(f"{layer}/ includes the layers above it", bad)
    return f"{len(files)} files of {layer}/ include nothing of {', '.join(above)}"


def rank_in(path, folder, order):
    """The place in `order` of the folder of `folder` that holds `path`, or None."""
    if not path.startswith(folder + "/"):
        return None
    first = path[len(folder) + 1:].split("/")[0]
    return order.index(first) if first in order else None


def holds_files(folder):
    """Whether `folder` holds a file other than a tool's cache."""
    for dirpath, dirnames, filenames in os.walk(folder):
        dirnames[:] = [d for d in dirnames if d != "__pycache__"]
        if filenames:
            return True
    return False


def check_folder_order(root, includes, folder, order, what):
    top = os.path.join(root, folder)
    for name in sorted(os.listdir(top)):
        # A folder holding no file of any kind (a cache a tool left) is no part.
        if os.path.isdir(os.path.join(top, name)) and name not in order and holds_files(os.path.join(top, name)):
            raise Failure(f"{what}'s folder {name} has no place in the order of its parts: {' < '.join(order)}")
    files = []
    for name in order:
        part_files = source_files(root, f"{folder}/{name}")
        if not part_files:
            raise Failure(f"no sources of {what}'s part {name} under {folder}/{name}")
        files += part_files

    def later(including, target):
        mine, theirs = rank_in(including, folder, order), rank_in(target, folder, order)
        if mine is not None and theirs is not None and theirs > mine:
            return f" ({order[mine]} includes the later part {order[theirs]})"
        return None

    bad = offending(includes, files, later, folder)
    report(f"{what}'s parts include a later part (order: {' < '.join(order)})", bad)
    return f"{len(files)} files of {len(order)} parts of {what} include only their own and earlier parts"


def check_sim_header_names(root):
    # Headers are included by their name alone, so each name belongs to one part.
    owners = {}
    bad = []
    for part in SIM_PARTS:
        for path in source_files(root, f"{SIM}/{part}"):
            name = os.path.basename(path)
            if name.endswith(".h"):
                if name in owners:
                    bad.append(f"{SIM}/{part}/{name}: the name of a header of {owners[name]}")
                owners[name] = part
    report("the simulated host's parts share header names", bad)


def check_sim_module_use(root, includes):
    for header in SHARED_DECLARATIONS:
        if not os.path.isfile(os.path.join(root, header)):
            raise Failure(f"the list of shared declarations names {header}, which does not exist")
    files = source_files(root, SIM) + [os.path.join(root, h) for h in SHARED_DECLARATIONS]
    bad = offending(includes, files, lambda _, target: "" if target.startswith(MODULE_LAYERS) and target not in SHARED_DECLARATIONS else None,
                    SIM)
    report("the simulated host includes module code beyond the shared declarations", bad)
    return f"{len(files)} simulated host files include only shared declarations of the module"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = os.path.abspath(sys.argv[1])
    includes = Includes(root)
    try:
        lines = [check_host_declarations(root, includes)]
        check_sim_header_names(root)
        lines.append(check_folder_order(root, includes, SIM, SIM_PARTS, "the simulated host"))
        lines.append(check_sim_module_use(root, includes))
        lines.append(check_lower_layer(root, includes, "sdk", ("foundation/", "tools/", "module/", "apps/", SIM + "/")))
        lines.append(check_lower_layer(root, includes, "foundation", ("tools/", "module/", "apps/", SIM + "/")))
        lines.append(check_folder_order(root, includes, BUILDER_LIBRARY, BUILDER_FOLDERS, "the dialog builder's library"))
    except Failure as failure:
        print(f"layering: {failure}", file=sys.stderr)
        return 1
    for line in lines:
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
