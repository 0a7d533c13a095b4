#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Reads an SVG file with Python's own XML parser and prints what the picture writer never
puts there: any element or attribute outside the set it writes, an event handler, a script.
Exits 1 when the file is not XML or holds any of these, 0 otherwise."""
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
ELEMENTS = {"svg", "title", "desc", "defs", "g", "text", "path", "polyline", "polygon", "rect",
            "ellipse", "circle", "line", "image"}
ATTRIBUTES = {"width", "height", "viewBox", "version", "baseProfile", "fill", "fill-opacity",
              "fill-rule", "stroke", "stroke-opacity", "stroke-width", "stroke-linecap",
              "stroke-linejoin", "stroke-miterlimit", "stroke-dasharray", "stroke-dashoffset",
              "transform", "font-family", "font-size", "font-weight", "font-style", "x", "y",
              "points", "d", "vector-effect", "cx", "cy", "rx", "ry", "r", "x1", "y1", "x2", "y2",
              "preserveAspectRatio", "{http://www.w3.org/XML/1998/namespace}space",
              "{http://www.w3.org/1999/xlink}href", "id", "opacity"}


def main():
    try:
        root = ET.parse(sys.argv[1]).getroot()
    except ET.ParseError as error:
        print("not XML:", error)
        return 1
    problems = []
    for element in root.iter():
        name = element.tag[len(SVG):] if element.tag.startswith(SVG) else element.tag
        if name not in ELEMENTS:
            problems.append("element " + element.tag)
        for attribute in element.attrib:
            if attribute not in ATTRIBUTES:
                problems.append("attribute " + attribute + " on " + name)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


sys.exit(main())
