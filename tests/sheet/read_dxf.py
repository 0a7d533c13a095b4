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
LAYERS = {"OUTLINE": ("CONTINUOUS", 50), "THREAD": ("CONTINUOUS", 25), "CENTER": ("CENTERTINY", 25),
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
                pattern = doc.linetypes.get("CENTERTINY").pattern_tags.tags
                dashes = [t.value for t in pattern if t.code == 49]
                self.assertEqual(dashes, [24.0, -3.0, 0.0, -3.0])
                self.assertEqual(sorted(lt.dxf.name.upper() for lt in doc.linetypes),
                                 ["BYBLOCK", "BYLAYER", "CENTERTINY", "CONTINUOUS"])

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
                # What each value shown measures: b once for both ends, L with its js16 tolerance,
                # the thread, the full-bodied shank with its h13; the nut's m and s in
                # parentheses as reference dimensions, and the stand-out beyond it, 2P.
                pairs = [("2\u00d7 " + m.value(m.b), m.b),
                         ("%s \u00b1%g" % (m.value(m.L), bolts.it16(m.L) / 2), m.L),
                         ("(%s)" % m.value(m.w), m.w), ("(%g)" % stud.s, stud.s), (size, m.d),
                         ("\u2300%g h13" % m.d, m.d), ("%g" % (2 * stud.P), 2 * stud.P)]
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
                    # The line and its arrows, and extension lines where the features lie off it.
                    self.assertGreaterEqual(len(block.query("LINE")), 5 if label.startswith("\u2300") else 7)
        style = self.docs["M20"].dimstyles.get("Standard").dxf
        self.assertEqual((style.dimtxt, style.dimtad), (3.5, 1))  # 3.5 mm, over the line

    def test_arrows_viewport_and_one_layout(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                # The style's arrows are the open 30 degree ones the dimensions' blocks draw.
                self.assertEqual(doc.dimstyles.get("Standard").dxf.dimblk, "_OPEN30")
                self.assertEqual(doc.header["$DIMBLK"], "_OPEN30")
                arrow = doc.blocks.get("_OPEN30")
                ends = sorted((round(e.dxf.end.x, 6), round(e.dxf.end.y, 6)) for e in arrow.query("LINE"))
                self.assertEqual(ends, [(-1.0, -0.267949), (-1.0, 0.267949)])
                # One paper space layout, whose viewport shows the model at the sheet's scale,
                # the paper's middle on the model point that lies there; no stray layout.
                self.assertEqual(sorted(doc.layouts.names()), ["Layout1", "Model"])
                layout = doc.layouts.get("Layout1")
                paper = tuple(doc.header["$PLIMMAX"])[:2]
                views = {v.dxf.id: v for v in layout.viewports()}
                self.assertEqual(sorted(views), [1, 2])
                model = views[2].dxf
                self.assertEqual((model.width, model.height), paper)
                self.assertAlmostEqual(model.view_height, paper[1])  # 1:1
                left, bottom, _, _ = bolts.frame_box(doc.modelspace())
                self.assertAlmostEqual(model.view_center_point.x - left, paper[0] / 2 - 20.0, delta=TOLERANCE)
                self.assertAlmostEqual(model.view_center_point.y - bottom, paper[1] / 2 - 10.0, delta=TOLERANCE)
                # No text is empty.
                self.assertNotIn("", [t.dxf.text.strip() for t in doc.modelspace().query("TEXT")])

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


class LongStud(unittest.TestCase, Limits):
    def test_the_longest_m48_is_interrupted_at_one_to_two_and_says_its_true_length(self):
        with bolts.Scratch() as scratch:
            out = scratch.file("m48.dxf")
            scratch.run("--drawing", "M48x720", "--nuts", "2", out)
            doc = ezdxf.readfile(out)
        self.assertEqual(audit_findings(doc), [])
        self.assert_limits(doc, A_PAPERS[0], 0.5)  # A4 at 1:2
        self.assertIn("1:2", texts(doc.modelspace()))
        length = [d for d in doc.modelspace().query("DIMENSION") if shown(d).startswith("720")]
        self.assertEqual(len(length), 1)
        # The value written is the true length, while the view, interrupted, is shorter.
        self.assertEqual(shown(length[0]), "720 \u00b12.5")
        self.assertNotIn("<>", length[0].dxf.text)
        self.assertLess(length[0].get_measurement(), 720 - 100)


class SheetFile(unittest.TestCase, Limits):
    def test_sheet_holds_all_sizes_at_true_size(self):
        # A2: the first paper on which every size is legible, at 1:2.
        with bolts.Scratch() as scratch:
            out = scratch.file("sheet.dxf")
            scratch.run("--sheet", "--paper", "A2", out)
            doc = ezdxf.readfile(out)
        self.assertEqual(audit_findings(doc), [])
        self.assertEqual(doc.header["$INSUNITS"], 4)
        # The sheet's scale is the one its title block gives.
        scale = [t for t in texts(doc.modelspace()) if t.startswith("1:")]
        self.assertEqual(len(scale), 1)
        self.assert_limits(doc, A_PAPERS[2], 1 / float(scale[0][2:]))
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
        # arc and the six arcs of its nut's chamfer; and the lettered view's as well.
        self.assertEqual(len(msp.query("CIRCLE[layer=='OUTLINE']")), 2 * len(bolts.SIZES) + 2)
        self.assertEqual(len(msp.query("ARC")), 7 * len(bolts.SIZES) + 7)
        # The lettered view names the table's columns, each a dimension measuring the middle
        # size's value.
        m = bolts.Dimensions("M33")
        stud = bolts.Stud("M33")
        letters = {shown(d): d.get_measurement() for d in msp.query("DIMENSION")}
        expected = {"b": m.b, "r": m.r, "n": m.n, "L": m.L, "d": m.d, "m": m.w, "s": stud.s, "2P": 2 * stud.P}
        self.assertEqual(sorted(letters), sorted(expected))
        for letter, value in expected.items():
            self.assertAlmostEqual(letters[letter], value, delta=TOLERANCE, msg=letter)

    def test_a3_sheet_is_its_lettered_view_and_table_at_one_to_one(self):
        with bolts.Scratch() as scratch:
            out = scratch.file("sheet.dxf")
            scratch.run("--sheet", out)
            doc = ezdxf.readfile(out)
        self.assertEqual(audit_findings(doc), [])
        self.assert_limits(doc, SHEET_PAPER, 1.0)
        self.assertEqual(sorted(shown(d) for d in doc.modelspace().query("DIMENSION")),
                         sorted(["b", "r", "n", "L", "d", "m", "s", "2P"]))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
