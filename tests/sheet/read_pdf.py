"""The PDF drawings read back with PyMuPDF: an ISO A page in landscape at exact millimetres,
true lengths at 1:1, and texts a reader can select and search."""
import sys
import unittest

import fitz

import bolts

PAGES = {"A4": (297, 210), "A3": (420, 297), "A2": (594, 420), "A1": (841, 594)}
# The smallest landscape A sheet whose frame (20 mm filing margin, 10 mm elsewhere) holds the
# drawing with 10 mm around it: the M27 is 233 mm wide, the M30 257 mm, the M45 368 mm and the
# M48 392 mm, from the end view's left to the diameter dimension's right.
PAGE_OF = {"M12": "A4", "M20": "A4", "M27": "A4", "M30": "A3", "M45": "A3", "M48": "A2"}


def millimetres(points):
    return points * bolts.MM_PER_POINT


def line_lengths(page):
    lengths = []
    for path in page.get_drawings():
        for item in path["items"]:
            if item[0] == "l":
                lengths.append(millimetres(abs(item[2] - item[1])))
    return lengths


class DrawingFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = bolts.Scratch().__enter__()
        cls.docs = {}
        for size in PAGE_OF:
            out = cls.scratch.file(size + ".pdf")
            cls.scratch.run("--drawing", size.lower(), out)
            cls.docs[size] = fitz.open(out)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.__exit__(None, None, None)

    def test_page_is_the_smallest_a_sheet_that_holds_the_drawing(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                self.assertEqual(doc.page_count, 1)
                rect = doc[0].rect
                width, height = PAGES[PAGE_OF[size]]
                self.assertAlmostEqual(millimetres(rect.width), width, delta=0.01)
                self.assertAlmostEqual(millimetres(rect.height), height, delta=0.01)

    def test_lengths_are_true_at_one_to_one(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                m = bolts.Dimensions(size)
                page = doc[0]
                lengths = line_lengths(page)
                # The length dimension line spans L; the end block's side spans h.
                self.assertTrue(any(abs(x - m.L) <= 0.1 for x in lengths), "no line of %g mm" % m.L)
                self.assertTrue(any(abs(x - m.h) <= 0.1 for x in lengths), "no line of %g mm" % m.h)
                # The end view's outer circle is h across.
                widths = [millimetres(p["rect"].width) for p in page.get_drawings()
                          if any(i[0] == "c" for i in p["items"])]
                self.assertTrue(any(abs(x - m.h) <= 0.1 for x in widths), "no circle %g mm across" % m.h)

    def test_texts_are_searchable(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                m = bolts.Dimensions(size)
                page = doc[0]
                words = [w[4] for w in page.get_text("words")]
                for value in (m.value(m.L), m.value(m.b), size):
                    self.assertIn(value, words)
                text = page.get_text()
                for line in ("Stud bolt DIN 2509 " + bolts.designation(m), m.title, "Dimensions in mm",
                             "ISO 4032 %s: m = %s, e = %s" % (size, m.value(m.w), m.value(m.h))):
                    self.assertIn(line, text)
                self.assertTrue(page.search_for("Dimensions in mm"))
                self.assertEqual(doc.metadata["title"], "Stud bolt DIN 2509 " + bolts.designation(m))


class SheetFile(unittest.TestCase):
    def test_sheet_is_a3_with_every_size_and_its_values(self):
        with bolts.Scratch() as scratch:
            out = scratch.file("sheet.pdf")
            scratch.run("--sheet", out)
            doc = fitz.open(out)
        page = doc[0]
        self.assertAlmostEqual(millimetres(page.rect.width), 420, delta=0.01)
        self.assertAlmostEqual(millimetres(page.rect.height), 297, delta=0.01)
        text = page.get_text()
        words = [w[4] for w in page.get_text("words")]
        self.assertIn("1:2.5", words)
        for size in bolts.SIZES:
            m = bolts.Dimensions(size)
            with self.subTest(size=size):
                self.assertIn(bolts.designation(m), text)
                for value in (m.d, m.b, m.n, m.r, m.w, m.h, m.L):
                    self.assertIn(m.value(value), words)
        # At 1:2.5 the M48's end block side, h, is h / 2.5 long.
        m = bolts.Dimensions("M48")
        self.assertTrue(any(abs(x - m.h / 2.5) <= 0.1 for x in line_lengths(page)))

    def test_larger_paper_takes_the_largest_scale_that_fits(self):
        m = bolts.Dimensions("M48")
        for paper, scale, factor in (("A2", "1:2", 2.0), ("A1", "1:1", 1.0)):
            with self.subTest(paper=paper), bolts.Scratch() as scratch:
                out = scratch.file("sheet.pdf")
                scratch.run("--sheet", "--paper", paper.lower(), out)
                doc = fitz.open(out)
                page = doc[0]
                width, height = PAGES[paper]
                self.assertAlmostEqual(millimetres(page.rect.width), width, delta=0.01)
                self.assertAlmostEqual(millimetres(page.rect.height), height, delta=0.01)
                self.assertIn(scale, [w[4] for w in page.get_text("words")])
                self.assertTrue(any(abs(x - m.h / factor) <= 0.1 for x in line_lengths(page)))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
