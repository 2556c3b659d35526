"""Reads a wiki export back: prints each page's title, then its time stamp, then its text lines as
the page text holds them (the XML unescaped once), then a line "====" after the page."""
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.mediawiki.org/xml/export-0.3/}"
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == NS + "mediawiki", root.tag
out = sys.stdout.buffer
for page in root.findall(NS + "page"):
    revision = page.find(NS + "revision")
    text = revision.find(NS + "text").text or ""
    out.write(("title: " + page.find(NS + "title").text + "\n").encode("utf-8"))
    out.write(("timestamp: " + revision.find(NS + "timestamp").text + "\n").encode("utf-8"))
    for line in text.split("\n")[1:-1]:
        out.write((line + "\n").encode("utf-8"))
    out.write(b"====\n")
