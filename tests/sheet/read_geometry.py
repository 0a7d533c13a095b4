# SPDX-License-Identifier: GPL-2.0-or-later
"""The stud's geometry in the DXF drawings, read back with ezdxf by the layers of the outline and
the thread: a regular hexagon of the ISO 4032 width across flats, the thread's root at the minor
diameter of the ISO 261 pitch, the thick thread ends at b, the stud's length, the nuts on the
thread with the stud standing out, and the end view's crest circle and open root arc. Sizes,
lengths and nut counts as a table; all within 0.001 mm."""
import math
import sys
import unittest

import ezdxf

import bolts

TOLERANCE = 0.001
CASES = [(size, None, 1) for size in bolts.SIZES] + [
    ("M20", 140, 2), ("M20", 81, 0), ("M12", 180, 2), ("M48", 153, 1), ("M36", 400, 0)]


def near(a, b):
    return abs(a - b) <= TOLERANCE


def lines(msp, layer):
    return [(e.dxf.start, e.dxf.end) for e in msp.query("LINE[layer=='%s']" % layer)]


def horizontal(line):
    return near(line[0][1], line[1][1])


def vertical(line):
    return near(line[0][0], line[1][0])


class Geometry(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = bolts.Scratch().__enter__()
        cls.docs = {}
        for size, length, nuts in CASES:
            name = "%s-%s-%d.dxf" % (size, length, nuts)
            which = size + ("x%d" % length if length else "")
            cls.scratch.run("--drawing", which, "--nuts", str(nuts), cls.scratch.file(name))
            cls.docs[(size, length, nuts)] = ezdxf.readfile(cls.scratch.file(name)).modelspace()

    @classmethod
    def tearDownClass(cls):
        cls.scratch.__exit__(None, None, None)

    def each(self):
        return [(bolts.Stud(size, length, nuts), msp) for (size, length, nuts), msp in self.docs.items()]

    def test_the_hexagon_is_regular_with_the_tables_width_across_flats(self):
        for stud, msp in self.each():
            with self.subTest(size=stud.size, length=stud.L, nuts=stud.nuts):
                # The end view lies left of the stud's end at x = 0.
                sides = [l for l in lines(msp, "OUTLINE") if l[0][0] < -TOLERANCE and l[1][0] < -TOLERANCE]
                if stud.nuts == 0:
                    self.assertEqual(sides, [])
                    continue
                self.assertEqual(len(sides), 6)
                for a, b in sides:
                    self.assertTrue(near(math.hypot(b[0] - a[0], b[1] - a[1]), stud.e / 2), math.hypot(b[0] - a[0], b[1] - a[1]))
                flats = sorted(a[0] for a, b in sides if near(a[0], b[0]))
                self.assertEqual(len(flats), 2)
                self.assertTrue(near(flats[1] - flats[0], stud.s), flats[1] - flats[0])
                # The front view of each nut: the hexagon's corners at e/2 and e/4 above and below,
                # the edges between its faces shortened at both ends by the 30 degree chamfer.
                cut = (stud.e - stud.s) / 2 * math.tan(math.radians(30))
                heights = sorted(round(a[1], 3) for a, b in lines(msp, "OUTLINE")
                                 if horizontal((a, b)) and a[0] > 0 and near(abs(b[0] - a[0]), stud.m - 2 * cut))
                corners = [round(y, 3) for y in (-stud.e / 2, -stud.e / 4, stud.e / 4, stud.e / 2)]
                self.assertEqual(heights, sorted(corners * stud.nuts))

    def test_the_root_lies_at_the_minor_diameter(self):
        for stud, msp in self.each():
            with self.subTest(size=stud.size, length=stud.L, nuts=stud.nuts):
                roots = [l for l in lines(msp, "THREAD") if horizontal(l)]
                self.assertGreaterEqual(len(roots), 4)
                for (x0, y, _), _ in roots:
                    self.assertTrue(near(2 * abs(y), stud.minor), 2 * abs(y))
                crests = {round(abs(a[1]), 3) for a, b in lines(msp, "OUTLINE")
                          if horizontal((a, b)) and a[0] >= 0 and b[0] >= 0 and math.hypot(b[0] - a[0], b[1] - a[1]) > 2 * stud.m}
                self.assertIn(round(stud.d / 2, 3), crests)

    def test_thread_ends_length_and_nuts(self):
        for stud, msp in self.each():
            with self.subTest(size=stud.size, length=stud.L, nuts=stud.nuts):
                outline = lines(msp, "OUTLINE")
                across = [a[0] for a, b in outline if vertical((a, b)) and near(abs(b[1] - a[1]), stud.d)]
                for x in (stud.b, stud.L - stud.b):
                    self.assertTrue(any(near(x, found) for found in across), "no thread end at %g" % x)
                front = [p for line in outline for p in line if p[0] > -TOLERANCE]
                self.assertTrue(near(min(p[0] for p in front), 0))
                self.assertTrue(near(max(p[0] for p in front), stud.L))
                # Each nut's end faces: vertical lines of length s, the stud standing out 2P beyond.
                faces = sorted({round(a[0], 3) for a, b in outline
                                if vertical((a, b)) and near(abs(b[1] - a[1]), stud.s) and a[0] > 0})
                expected = []
                if stud.nuts == 2:
                    expected += [2 * stud.P, 2 * stud.P + stud.m]
                if stud.nuts >= 1:
                    expected += [stud.L - 2 * stud.P - stud.m, stud.L - 2 * stud.P]
                self.assertEqual(len(faces), len(expected), faces)
                for found, want in zip(faces, expected):
                    self.assertTrue(near(found, want), (found, want))

    def test_the_end_view_has_the_crest_circle_and_three_quarters_of_the_root(self):
        for stud, msp in self.each():
            with self.subTest(size=stud.size, length=stud.L, nuts=stud.nuts):
                circles = [c for c in msp.query("CIRCLE[layer=='OUTLINE']")]
                self.assertTrue(any(near(c.dxf.radius, stud.d / 2) for c in circles))
                arcs = msp.query("ARC[layer=='THREAD']")
                self.assertEqual(len(arcs), 1)
                arc = arcs[0]
                self.assertTrue(near(2 * arc.dxf.radius, stud.minor))
                sweep = (arc.dxf.end_angle - arc.dxf.start_angle) % 360
                self.assertGreater(sweep, 240)
                self.assertLess(sweep, 300)
                # Open at the upper right: 45 degrees is not on the arc, 225 is.
                self.assertFalse((45 - arc.dxf.start_angle) % 360 <= sweep)
                self.assertTrue((225 - arc.dxf.start_angle) % 360 <= sweep)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
