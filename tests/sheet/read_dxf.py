# SPDX-License-Identifier: GPL-2.0-or-later
"""The DXF drawings read back with ezdxf: an audit that finds nothing to fix, millimetres, the
layers with the linetypes CAD programs know, the sheet's limits, the dimensions as DIMENSION
entities measuring what they say, and texts in characters CAD fonts have. The bolt's geometry is
read_geometry.py's."""
import math
import sys
import unittest

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

import bolts

TOLERANCE = 0.001
LAYERS = {"OUTLINE": ("CONTINUOUS", 50), "THREAD": ("CONTINUOUS", 25), "CENTER": ("ACAD_ISO04W100", 25),
          "DIMENSION": ("CONTINUOUS", 25)}
A_PAPERS = [(297.0, 210.0), (420.0, 297.0), (594.0, 420.0), (841.0, 594.0), (1189.0, 841.0)]  # landscape
SHEET_PAPER = A_PAPERS[1]
# What the fonts of CAD programs draw beyond ASCII, written as DXF's codes or escapes.
CAD_CODES = {"%%c": "\u2300", "%%d": "\u00b0", "%%p": "\u00b1"}
CAD_CHARACTERS = set("\u00d7")


def close(a, b, tolerance=TOLERANCE):
    return math.hypot(a[0] - b[0], a[1] - b[1]) <= tolerance


def same_angle(a, b):
    return abs((a - b + 180.0) % 360.0 - 180.0) <= 0.01


def decoded(text):
    for code, character in CAD_CODES.items():
        text = text.replace(code, character)
    return decode_dxf_unicode(text)


def texts(msp, layer=None):
    return [decoded(t.dxf.text) for t in msp.query("TEXT") if layer is None or t.dxf.layer == layer]


def shown(dimension):
    """A dimension's text as a CAD program shows it: "<>" is the measurement, two decimals at most."""
    value = ("%.2f" % dimension.get_measurement()).rstrip("0").rstrip(".")
    return decoded(dimension.dxf.text.replace("<>", value))


def audit_findings(doc):
    auditor = doc.audit()
    return [e.message for e in auditor.errors] + [f.message for f in auditor.fixes]


class Limits:
    """Checks the header's limits against the paper and the frame (20 mm filing margin, 10 mm elsewhere)."""

    def assert_limits(self, doc, paper, scale):
        width, height = paper
        header = doc.header
        self.assertEqual(tuple(header["$PLIMMIN"])[:2], (0.0, 0.0))
        self.assertEqual(tuple(header["$PLIMMAX"])[:2], (width, height))
        lim_min, lim_max = header["$LIMMIN"], header["$LIMMAX"]
        self.assertAlmostEqual((lim_max[0] - lim_min[0]) * scale, width, delta=TOLERANCE)
        self.assertAlmostEqual((lim_max[1] - lim_min[1]) * scale, height, delta=TOLERANCE)
        left, bottom, right, top = bolts.frame_box(doc.modelspace())
        for model, paper_mm in ((left - lim_min[0], 20.0), (bottom - lim_min[1], 10.0),
                                (lim_max[0] - right, 10.0), (lim_max[1] - top, 10.0)):
            self.assertAlmostEqual(model * scale, paper_mm, delta=TOLERANCE)
        self.assertAlmostEqual(header["$PSVPSCALE"], scale)
        # The paper space layout, where a CAD program's page setup starts, on the same paper.
        layout = doc.layouts.get("Layout1").dxf_layout.dxf
        self.assertEqual(tuple(layout.limmax)[:2], (width, height))
        self.assertEqual((layout.paper_width, layout.paper_height, layout.plot_paper_units), (width, height, 1))
        # Linetype patterns are for a 1 mm pen; ISO 128 draws them for the 0.25 mm line.
        self.assertAlmostEqual(header["$LTSCALE"] * scale, 0.25)


class DrawingFiles(unittest.TestCase, Limits):
    @classmethod
    def setUpClass(cls):
        cls.scratch = bolts.Scratch().__enter__()
        cls.docs = {}
        for size in bolts.SIZES:
            out = cls.scratch.file(size + ".dxf")
            cls.scratch.run("--drawing", size, out)
            cls.docs[size] = ezdxf.readfile(out)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.__exit__(None, None, None)

    def test_audit_finds_nothing_to_fix(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                self.assertEqual(audit_findings(doc), [])

    def test_units_layers_and_linetypes(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                self.assertEqual(doc.header["$INSUNITS"], 4)
                for name, (linetype, lineweight) in LAYERS.items():
                    layer = doc.layers.get(name)
                    self.assertEqual(layer.dxf.linetype.upper(), linetype)
                    self.assertEqual(layer.dxf.lineweight, lineweight)
                # The pattern of CAD programs' own library: 24, 3, dot, 3 millimetres for a 1 mm pen.
                pattern = doc.linetypes.get("ACAD_ISO04W100").pattern_tags.tags
                dashes = [t.value for t in pattern if t.code == 49]
                self.assertEqual(dashes, [24.0, -3.0, 0.0, -3.0])
                self.assertEqual(sorted(lt.dxf.name.upper() for lt in doc.linetypes),
                                 ["ACAD_ISO04W100", "BYBLOCK", "BYLAYER", "CONTINUOUS"])

    def test_limits_are_the_sheet_and_its_paper(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                paper = tuple(doc.header["$PLIMMAX"])[:2]
                self.assertIn(paper, A_PAPERS)
                self.assert_limits(doc, paper, 1.0)
        self.assertEqual(tuple(self.docs["M20"].header["$PLIMMAX"])[:2], A_PAPERS[0])

    def test_dimensions_measure_what_they_say(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                m = bolts.Dimensions(size)
                stud = bolts.Stud(size)
                # What each value shown measures: b, L, the nut's m and s, and the thread.
                pairs = [(m.value(m.b), m.b), (m.value(m.L), m.L), (m.value(m.w), m.w),
                         ("%g" % stud.s, stud.s), (size, m.d)]
                expected = dict(pairs)  # two values may be alike (M33: b = s = 50)
                dimensions = doc.modelspace().query("DIMENSION")
                self.assertCountEqual([shown(d) for d in dimensions], [label for label, _ in pairs])
                for dim in dimensions:
                    label = shown(dim)
                    self.assertEqual(dim.dimtype, 0)  # linear, rotated
                    # The feature points lie the measurement apart along the dimension's direction.
                    a = math.radians(dim.dxf.angle)
                    p, q = dim.dxf.defpoint2, dim.dxf.defpoint3
                    along = abs((q[0] - p[0]) * math.cos(a) + (q[1] - p[1]) * math.sin(a))
                    self.assertAlmostEqual(along, expected[label], delta=TOLERANCE, msg=label)
                    self.assertAlmostEqual(dim.get_measurement(), expected[label], delta=TOLERANCE)
                    self.assertIn("<>", dim.dxf.text)  # the measured value, not a text in its place
                    self.assertEqual(dim.dxf.dimstyle, "Standard")
                    # Its picture, for programs that do not draw dimensions themselves, with the
                    # value reading along the line.
                    block = doc.blocks.get(dim.dxf.geometry)
                    self.assertTrue(block.block.is_anonymous)
                    values = block.query("TEXT")
                    self.assertEqual([decoded(t.dxf.text) for t in values], [label])
                    self.assertTrue(same_angle(values[0].dxf.rotation, dim.dxf.angle), label)
                    self.assertGreaterEqual(len(block.query("LINE")), 7)  # two extensions, line, arrows
        style = self.docs["M20"].dimstyles.get("Standard").dxf
        self.assertEqual((style.dimtxt, style.dimtad), (3.5, 1))  # 3.5 mm, over the line

    def test_title_block_texts(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                m = bolts.Dimensions(size)
                all_texts = texts(doc.modelspace())
                self.assertIn("Stud bolt DIN 2509 " + bolts.designation(m), all_texts)
                self.assertIn("Dimensions in mm", all_texts)
                self.assertIn("1:1", all_texts)

    def test_texts_use_a_font_cad_programs_have_and_its_characters(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                style = doc.styles.get("Standard")
                self.assertEqual(style.dxf.font, "arial.ttf")
                strings = [t.dxf.text for t in doc.modelspace().query("TEXT")]
                strings += [t.dxf.text for b in doc.blocks for t in b.query("TEXT")]
                for text in strings:
                    beyond = {c for c in decoded(text) if ord(c) > 127}
                    self.assertLessEqual(beyond, CAD_CHARACTERS | set(CAD_CODES.values()), text)


class SheetFile(unittest.TestCase, Limits):
    def test_sheet_holds_all_sizes_at_true_size(self):
        with bolts.Scratch() as scratch:
            out = scratch.file("sheet.dxf")
            scratch.run("--sheet", out)
            doc = ezdxf.readfile(out)
        self.assertEqual(audit_findings(doc), [])
        self.assertEqual(doc.header["$INSUNITS"], 4)
        # The sheet's scale is the one its title block gives.
        scale = [t for t in texts(doc.modelspace()) if t.startswith("1:")]
        self.assertEqual(len(scale), 1)
        self.assert_limits(doc, SHEET_PAPER, 1 / float(scale[0][2:]))
        msp = doc.modelspace()
        all_texts = texts(msp)
        for size in bolts.SIZES:
            m = bolts.Dimensions(size)
            with self.subTest(size=size):
                self.assertIn(bolts.designation(m), all_texts)
                # The nut's chamfer circle in the end view: true size, wherever the bolt sits.
                s = bolts.Stud(size).s
                self.assertTrue(any(abs(c.dxf.radius - s / 2) <= TOLERANCE for c in msp.query("CIRCLE")))
        # Each end view: the nut's chamfer circle and the thread's crest; each stud: the root's
        # arc and the six arcs of its nut's chamfer.
        self.assertEqual(len(msp.query("CIRCLE[layer=='OUTLINE']")), 2 * len(bolts.SIZES))
        self.assertEqual(len(msp.query("ARC")), 7 * len(bolts.SIZES))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
