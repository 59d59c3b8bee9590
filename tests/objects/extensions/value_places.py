#!/usr/bin/env python3
"""Reads a JSON list of documents on stdin, parses each as a browser does
(html5lib, scripting on) and writes a JSON list with, per document, where
each marker "zm<id>zx" landed and the shape of the tree.

A place is "text", "rcdata", "rawtext", "script", "comment",
"foreign <element>", "attribute <element> <name>" or "tag" (in an element's
or an attribute's name). The shape lists the tags and comments in order,
names holding a marker written as "M"."""

import json
import re
import sys

import html5lib
from html5lib import html5parser


MARKER = re.compile(r"zm(\d+|v)zx")
HTML = "http://www.w3.org/1999/xhtml"
SVG = "http://www.w3.org/2000/svg"
MATHML = "http://www.w3.org/1998/Math/MathML"
PREFIXES = {
    "http://www.w3.org/1999/xlink": "xlink:",
    "http://www.w3.org/XML/1998/namespace": "xml:",
    "http://www.w3.org/2000/xmlns/": "xmlns:",
}
RAWTEXT = {"style", "xmp", "iframe", "noembed", "noframes", "noscript", "plaintext"}


def follow_current_standard():
    """html5lib 1.1 predates one rule browsers follow now: in SVG and MathML
    content, "</br>" and "</p>" close the foreign elements down to the
    nearest HTML or integration point, as a breakout start tag does."""
    phase = html5parser.getPhases(False)["inForeignContent"]
    end_tag = phase.processEndTag

    def process_end_tag(self, token):
        if token["name"] in ("br", "p"):
            elements = self.tree.openElements
            while (elements[-1].namespace != self.tree.defaultNamespace and
                   not self.parser.isHTMLIntegrationPoint(elements[-1]) and
                   not self.parser.isMathMLTextIntegrationPoint(elements[-1])):
                elements.pop()
            return self.parser.phase.processEndTag(token)
        return end_tag(self, token)

    phase.processEndTag = process_end_tag


def text_place(parent, attributes):
    namespace, name = parent
    name = name.lower()
    if namespace == HTML:
        if name == "script":
            return "script"
        if name in RAWTEXT:
            return "rawtext"
        if name in ("textarea", "title"):
            return "rcdata"
        return "text"
    if namespace == SVG and name in ("foreignobject", "desc", "title"):
        return "text"
    if namespace == MATHML and name in ("mi", "mo", "mn", "ms", "mtext"):
        return "text"
    if namespace == MATHML and name == "annotation-xml":
        encoding = ""
        for (attribute_namespace, attribute), value in attributes.items():
            if attribute_namespace is None and attribute == "encoding":
                encoding = value.strip().lower()
        if encoding in ("text/html", "application/xhtml+xml"):
            return "text"
    return "foreign " + name


def attribute_name(key):
    namespace, name = key
    return PREFIXES.get(namespace, "") + name


def report(document):
    parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("dom"), namespaceHTMLElements=True)
    tree = parser.parse(document, scripting=True)
    walker = html5lib.getTreeWalker("dom")
    found = []
    shape = []
    stack = [((HTML, "#document"), {})]

    def look(data, place):
        for match in MARKER.finditer(data):
            found.append([match.group(1), place, data[match.start():match.start() + 120]])

    def tag(token):
        name = token["name"]
        names = []
        if MARKER.search(name):
            look(name, "tag")
            name = "M"
        for key, value in token["data"].items():
            attribute = attribute_name(key)
            if MARKER.search(attribute):
                look(attribute, "tag")
                attribute = "M"
            else:
                look(value, "attribute " + token["name"].lower() + " " + attribute.lower())
            names.append(attribute.lower())
        shape.append("<%s %s %s>" % (token["namespace"], name.lower(), " ".join(sorted(names))))

    text = []

    # Everything after "<plaintext>" is its text, wherever the tree puts it.
    plaintext = []

    def flush():
        if text:
            look("".join(text), "rawtext" if plaintext else text_place(*stack[-1]))
            del text[:]

    for token in walker(tree):
        kind = token["type"]
        if kind in ("Characters", "SpaceCharacters"):
            text.append(token["data"])
            continue
        flush()
        if kind == "StartTag":
            if token["namespace"] == HTML and token["name"] == "plaintext":
                plaintext.append(True)
            tag(token)
            stack.append(((token["namespace"], token["name"]), token["data"]))
        elif kind == "EmptyTag":
            tag(token)
        elif kind == "EndTag":
            stack.pop()
            name = token["name"]
            shape.append("</%s>" % ("M" if MARKER.search(name) else name.lower()))
        elif kind == "Comment":
            look(token["data"], "comment")
            shape.append("<!-->")
    flush()
    return {"found": found, "shape": "".join(shape)}


def main():
    follow_current_standard()
    documents = json.load(sys.stdin)
    json.dump([report(document) for document in documents], sys.stdout)


if __name__ == "__main__":
    main()
