"""Link checker of the HTML reference: every href into the Pages folder names a page that exists
and holds its anchor. Links out of the folder ("../Appendix/...") are not followed, and the name
index's A to Z links may point at letters that no entry starts with. Exit 0 when every link holds,
1 with one line per broken link otherwise."""
import html
import os
import re
import sys
import urllib.parse

HREF = re.compile(r'href\s*=\s*"([^"]*)"', re.IGNORECASE)
ANCHOR = re.compile(r'<a\s+name\s*=\s*"([^"]*)"', re.IGNORECASE)


def read(path):
    with open(path, "rb") as handle:
        return handle.read().decode("cp1252", errors="replace")


def main(folder):
    pages = {name: read(os.path.join(folder, name)) for name in os.listdir(folder) if name.endswith(".html")}
    anchors = {name: {html.unescape(a) for a in ANCHOR.findall(text)} for name, text in pages.items()}
    broken = []
    for name, text in pages.items():
        for raw in HREF.findall(text):
            href = html.unescape(raw)
            if href.startswith("../") or href.startswith("http"):
                continue
            target, _, fragment = href.partition("#")
            target = urllib.parse.unquote(target) or name
            fragment = urllib.parse.unquote(fragment)
            if target not in pages:
                broken.append(f"{name}: {raw}: no page {target}")
                continue
            if not fragment:
                continue
            if name == "DVByName.html" and target == name and re.fullmatch(r"[A-Z]", fragment):
                continue
            if fragment not in anchors[target]:
                broken.append(f"{name}: {raw}: no anchor {fragment!r} in {target}")
    for line in broken:
        print(line)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
