#!/usr/bin/env python3
"""Writes the sample contents file data/teor/maz.txt and checks the lessons beside it.

    make_sample_lessons.py           write maz.txt (when it changed) and check the lessons
    make_sample_lessons.py --check   only check: maz.txt up to date, lessons sound

The source, tools/sample/contents.txt, is described at its top. maz.txt gets
one line a node, one space of indentation a level, in Windows-1251 with the
Kazakh code points, every line ended CR LF. A node's lesson number is its
line's place in maz.txt from 0, and its lesson is data/teor/t<number>.htm.

The lessons are written by hand as UTF-8 HTML. This checks that every node has
its lesson, that a lesson's <h1> says its node's text (so that a node moved in
the contents shows at once which lessons need renumbering), that every page
declares UTF-8 and has its tags closed in order, that every local link and
picture exists, and that nothing is fetched from outside: the viewer must work
offline. It lists the nodes with their lesson numbers.
"""

import argparse
import html
import html.parser
import os
import re
import sys
import xml.etree.ElementTree as ET

import kzcp

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "tools", "sample", "contents.txt")
TEOR = os.path.join(ROOT, "data", "teor")
SOURCE_INDENT = 2

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}
# Inline SVG elements that are written self-closed (<path ... />).
SELF_CLOSED_OK = {"path", "rect", "circle", "ellipse", "line", "polygon", "polyline"}
OUTSIDE = re.compile(r"^(?:[a-z][a-z0-9+.-]*:|//)", re.I)


class Problem(Exception):
    pass


def parse_contents(lines, name):
    """The nodes as (level, text), checked as the program's loader will read them."""
    nodes = []
    for n, line in enumerate(lines, start=1):
        if not line.strip() or line.startswith("#"):
            continue
        if "\t" in line:
            raise Problem("%s:%d: a tab; indent with spaces" % (name, n))
        text = line.lstrip(" ").rstrip()
        indent = len(line) - len(line.lstrip(" "))
        if indent % SOURCE_INDENT:
            raise Problem("%s:%d: %d spaces; a level is %d" % (name, n, indent, SOURCE_INDENT))
        level = indent // SOURCE_INDENT
        depth = nodes[-1][0] if nodes else -1
        if level > depth + 1:
            raise Problem("%s:%d: %r is more than one level below the node before it" % (name, n, text))
        nodes.append((level, text))
    if not nodes:
        raise Problem("%s: no nodes" % name)
    return nodes


def contents_bytes(nodes, name):
    data = bytearray()
    for k, (level, text) in enumerate(nodes, start=1):
        try:
            data += kzcp.encode_line(" " * level + text, k, round_trip=True) + b"\r\n"
        except kzcp.KzcpError as e:
            raise Problem("%s, node %d %r: %s" % (name, k - 1, text, e))
    return bytes(data)


class LessonReader(html.parser.HTMLParser):
    """Collects what the checks need from one page, and the faults of its markup."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.faults = []
        self.refs = []
        self.charset = None
        self.h1 = None
        self._in_h1 = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "meta" and "charset" in a:
            self.charset = a["charset"]
        for key in ("href", "src"):
            if a.get(key):
                self.refs.append((self.getpos()[0], a[key]))
        if tag == "h1":
            self._in_h1 = True
            self.h1 = ""
        if tag not in VOID:
            self.stack.append((tag, self.getpos()[0]))

    def handle_startendtag(self, tag, attrs):
        if tag not in VOID and tag not in SELF_CLOSED_OK:
            self.faults.append("line %d: <%s/> must have a closing tag" % (self.getpos()[0], tag))
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.stack.pop()

    def handle_endtag(self, tag):
        if tag == "h1":
            self._in_h1 = False
        if tag in VOID:
            self.faults.append("line %d: </%s> closes a void element" % (self.getpos()[0], tag))
        elif not self.stack or self.stack[-1][0] != tag:
            open_tag = "<%s> of line %d" % self.stack[-1] if self.stack else "nothing"
            self.faults.append("line %d: </%s> where %s is open" % (self.getpos()[0], tag, open_tag))
        else:
            self.stack.pop()

    def handle_data(self, data):
        if self._in_h1:
            self.h1 += data


def check_lesson(path, node_text):
    """The faults of one lesson page, as texts."""
    with open(path, encoding="utf-8") as f:
        page = f.read()
    reader = LessonReader()
    reader.feed(page)
    reader.close()
    faults = list(reader.faults)
    faults += ["<%s> of line %d is never closed" % s for s in reader.stack]
    if not page.lstrip().lower().startswith("<!doctype html>"):
        faults.append("does not begin with <!DOCTYPE html>")
    if (reader.charset or "").lower() != "utf-8":
        faults.append('does not declare <meta charset="utf-8">')
    heading = " ".join(html.unescape(reader.h1 or "").split())
    if heading != node_text:
        faults.append("its <h1> says %r, its node %r" % (heading, node_text))
    faults += check_refs(path, reader.refs)
    return faults


def check_refs(path, refs):
    faults = []
    folder = os.path.dirname(path)
    for line, ref in refs:
        if OUTSIDE.match(ref):
            faults.append("line %d: %r is not a file beside the lessons" % (line, ref))
            continue
        target = ref.split("#", 1)[0]
        if target and not os.path.isfile(os.path.join(folder, target)):
            faults.append("line %d: %r does not exist" % (line, ref))
    return faults


def check_assets(teor):
    """Pictures must be well-formed SVG, and the stylesheet may fetch nothing."""
    faults = []
    img = os.path.join(teor, "img")
    for name in sorted(os.listdir(img)) if os.path.isdir(img) else []:
        if name.endswith(".svg"):
            try:
                root = ET.parse(os.path.join(img, name)).getroot()
                if root.tag != "{http://www.w3.org/2000/svg}svg":
                    faults.append("img/%s: not an SVG picture" % name)
            except ET.ParseError as e:
                faults.append("img/%s: %s" % (name, e))
    for name in sorted(os.listdir(teor)):
        if name.endswith(".css"):
            with open(os.path.join(teor, name), encoding="utf-8") as f:
                css = f.read()
            if re.search(r"@import|url\s*\(", css):
                faults.append("%s: loads another file; lessons must work offline with one stylesheet" % name)
    return faults


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check; write nothing")
    args = parser.parse_args(argv)

    name = os.path.relpath(SOURCE, ROOT)
    try:
        with open(SOURCE, encoding="utf-8") as f:
            nodes = parse_contents(kzcp.split_lines(f.read()), name)
        data = contents_bytes(nodes, name)
    except (Problem, UnicodeDecodeError, OSError) as e:
        print("make_sample_lessons: %s" % e, file=sys.stderr)
        return 1

    # What the program will read back: the same nodes, byte for byte.
    back = [kzcp.decode_line(r) for r in data.split(b"\r\n")[:-1]]
    faults = []
    if back != [" " * level + text for level, text in nodes]:
        faults.append("maz.txt does not read back as the contents")

    maz = os.path.join(TEOR, "maz.txt")
    same = kzcp.write_program_file(maz, data, check=args.check)
    if args.check and not same:
        faults.append("data/teor/maz.txt is not what %s gives; run tools/make_sample_lessons.py" % name)

    for number, (level, text) in enumerate(nodes):
        lesson = os.path.join(TEOR, "t%d.htm" % number)
        if not os.path.isfile(lesson):
            faults.append("t%d.htm: missing, the lesson of %r" % (number, text))
            continue
        faults += ["t%d.htm: %s" % (number, f) for f in check_lesson(lesson, text)]
    for extra in sorted(os.listdir(TEOR)):
        m = re.fullmatch(r"t(\d+)\.htm", extra)
        if m and (int(m.group(1)) >= len(nodes) or extra != "t%d.htm" % int(m.group(1))):
            faults.append("%s: no node has this lesson" % extra)
    faults += check_assets(TEOR)

    for number, (level, text) in enumerate(nodes):
        print("%3d  %s%s" % (number, "  " * level, text))
    if faults:
        for f in faults:
            print("make_sample_lessons: %s" % f, file=sys.stderr)
        return 1
    print("data/teor/maz.txt: %d nodes, %d levels, %d bytes (%s); every lesson checked" % (
        len(nodes), 1 + max(level for level, _ in nodes), len(data), "up to date" if same else "written"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
