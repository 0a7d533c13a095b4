"""The DXF drawings read back with ezdxf: a clean audit, millimetres, the layers with their
linetypes and lineweights, every edge, circle and arc of each bolt at its place, the values."""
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

    def test_every_edge_circle_and_arc_at_its_place(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                m = bolts.Dimensions(size)
                msp = doc.modelspace()
                lines, circles, arcs = bolts.expected_geometry(m)
                found = [(e.dxf.layer, e.dxf.start, e.dxf.end) for e in msp.query("LINE")]
                for layer, a, b in lines:
                    matches = [f for f in found if f[0] == layer and
                               ((close(f[1], a) and close(f[2], b)) or (close(f[1], b) and close(f[2], a)))]
                    self.assertEqual(len(matches), 1, "%s line %s-%s" % (layer, a, b))
                # The bolt's own layers hold nothing else.
                for layer in ("OUTLINE", "THREAD", "CENTER"):
                    self.assertEqual(len([f for f in found if f[0] == layer]),
                                     len([e for e in lines if e[0] == layer]), layer)
                found_circles = msp.query("CIRCLE")
                self.assertEqual(len(found_circles), len(circles))
                for layer, centre, radius in circles:
                    self.assertTrue(any(c.dxf.layer == layer and close(c.dxf.center, centre) and
                                        abs(c.dxf.radius - radius) <= TOLERANCE for c in found_circles),
                                    "circle %s r %g" % (centre, radius))
                found_arcs = msp.query("ARC")
                self.assertEqual(len(found_arcs), len(arcs))
                for layer, centre, radius, start, end in arcs:
                    self.assertTrue(any(a.dxf.layer == layer and close(a.dxf.center, centre) and
                                        abs(a.dxf.radius - radius) <= TOLERANCE and
                                        same_angle(a.dxf.start_angle, start) and same_angle(a.dxf.end_angle, end)
                                        for a in found_arcs), "arc %s r %g" % (centre, radius))

    def test_values_and_title_are_texts(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                m = bolts.Dimensions(size)
                msp = doc.modelspace()
                values = texts(msp, "DIMENSION")
                self.assertCountEqual(values, [m.value(m.L), m.value(m.b), size])
                all_texts = texts(msp)
                self.assertIn("Stud bolt DIN 2509 " + bolts.designation(m), all_texts)
                self.assertIn(m.title, all_texts)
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
                # The end view's outer circle: true size, wherever the bolt sits.
                self.assertTrue(any(abs(c.dxf.radius - m.h / 2) <= TOLERANCE for c in msp.query("CIRCLE")))
        self.assertEqual(len(msp.query("CIRCLE")), 24)
        self.assertEqual(len(msp.query("ARC")), 60)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
