# SPDX-License-Identifier: GPL-2.0-or-later
"""The SVG drawings: millimetres in width, height and viewBox, lines and arcs as vector paths
with the two line widths and the centre lines' dashes, and rsvg-convert's rendering of them
matching the PNG that boltdraw writes of the same drawing."""
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

import bolts

SVG = "{http://www.w3.org/2000/svg}"
CASES = [("--drawing", "M20", (297, 210)), ("--drawing", "M33", (420, 297)), ("--sheet", None, (420, 297))]


def stroke_styles(root):
    styles = []
    for path in root.iter(SVG + "path"):
        style = dict(part.split(":", 1) for part in path.get("style", "").split(";") if ":" in part)
        if style.get("stroke", "none") != "none":
            styles.append(style)
    return styles


class SvgFiles(unittest.TestCase):
    def test_millimetres_vectors_and_rendering(self):
        for command, size, (width, height) in CASES:
            with self.subTest(command=command, size=size), bolts.Scratch() as scratch:
                args = [command] + ([size] if size else [])
                scratch.run(*args, scratch.file("out.svg"), scratch.file("out.png"))
                root = ET.parse(scratch.file("out.svg")).getroot()
                self.assertEqual(root.get("width"), "%dmm" % width)
                self.assertEqual(root.get("height"), "%dmm" % height)
                self.assertEqual([float(v) for v in root.get("viewBox").split()], [0, 0, width, height])
                styles = stroke_styles(root)
                widths = {float(s["stroke-width"]) for s in styles}
                self.assertEqual(widths, {0.25, 0.35, 0.5, 0.7})  # ISO 128-2 and ISO 5457
                self.assertTrue(any("stroke-dasharray" in s for s in styles))
                self.assertGreater(len(styles), 60)

                subprocess.run(["rsvg-convert", "-d", "254", "-p", "254", "-b", "white", "-o",
                                scratch.file("rsvg.png"), scratch.file("out.svg")], check=True, timeout=60)
                w, h, theirs = bolts.grey_pixels(scratch.file("rsvg.png"))
                ow, oh, ours = bolts.grey_pixels(scratch.file("out.png"))
                self.assertEqual((w, h), (ow, oh))
                self.assertGreater(bolts.ink_agreement(ours, theirs), 0.8)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
