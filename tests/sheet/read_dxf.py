"""The DXF drawings read back with ezdxf: a clean audit, millimetres, the layers with their
linetypes and lineweights, the values. The bolt's geometry is read_geometry.py's."""
import math
import sys
import unittest

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

import bolts

TOLERANCE = 0.001
LAYERS = {"OUTLINE": ("CONTINUOUS", 50), "THREAD": ("CONTINUOUS", 25), "CENTER": ("ISO04W025", 25),
          "DIMENSION": ("CONTINUOUS", 25)}


def close(a, b, tolerance=TOLERANCE):
    return math.hypot(a[0] - b[0], a[1] - b[1]) <= tolerance


def same_angle(a, b):
    return abs((a - b + 180.0) % 360.0 - 180.0) <= 0.01


def texts(msp, layer=None):
    return [decode_dxf_unicode(t.dxf.text) for t in msp.query("TEXT") if layer is None or t.dxf.layer == layer]


class DrawingFiles(unittest.TestCase):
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

    def test_audit_finds_no_errors(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                auditor = doc.audit()
                self.assertEqual([e.message for e in auditor.errors], [])

    def test_units_layers_and_linetypes(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                self.assertEqual(doc.header["$INSUNITS"], 4)
                for name, (linetype, lineweight) in LAYERS.items():
                    layer = doc.layers.get(name)
                    self.assertEqual(layer.dxf.linetype.upper(), linetype)
                    self.assertEqual(layer.dxf.lineweight, lineweight)
                pattern = doc.linetypes.get("ISO04W025").pattern_tags.tags
                dashes = [t.value for t in pattern if t.code == 49]
                self.assertEqual(dashes, [6.0, -0.75, 0.0, -0.75])  # 24, 3, dot, 3 times 0.25 mm

    def test_values_and_title_are_texts(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                m = bolts.Dimensions(size)
                msp = doc.modelspace()
                stud = bolts.Stud(size)
                values = texts(msp, "DIMENSION")
                self.assertCountEqual(values, [m.value(m.L), m.value(m.b), m.value(m.w), "%g" % stud.s, size])
                all_texts = texts(msp)
                self.assertIn("Stud bolt DIN 2509 " + bolts.designation(m), all_texts)
                self.assertIn("Dimensions in mm", all_texts)
                self.assertIn("1:1", all_texts)

    def test_the_diameter_value_reads_along_its_line(self):
        doc = self.docs["M20"]
        value = [t for t in doc.modelspace().query("TEXT") if t.dxf.text == "M20"][0]
        self.assertAlmostEqual(value.dxf.rotation, 90.0)
        self.assertAlmostEqual(value.dxf.height, 3.5)


class SheetFile(unittest.TestCase):
    def test_sheet_holds_all_sizes_at_true_size(self):
        with bolts.Scratch() as scratch:
            out = scratch.file("sheet.dxf")
            scratch.run("--sheet", out)
            doc = ezdxf.readfile(out)
        self.assertEqual(doc.audit().errors, [])
        self.assertEqual(doc.header["$INSUNITS"], 4)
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
        self.assertEqual(len(msp.query("CIRCLE[layer=='OUTLINE']")), 24)
        self.assertEqual(len(msp.query("ARC")), 84)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
