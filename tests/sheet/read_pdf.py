# SPDX-License-Identifier: GPL-2.0-or-later
"""The PDF drawings read back with PyMuPDF: an ISO A page in landscape at exact millimetres,
true lengths at 1:1, and texts a reader can select and search: the title block's fields, the
parts list and the notes."""
import sys
import unittest

import fitz

import bolts

PAGES = {"A4": (297, 210), "A3": (420, 297), "A2": (594, 420), "A1": (841, 594), "A0": (1189, 841)}
# The smallest landscape A sheet whose frame (20 mm filing margin, 10 mm elsewhere) holds the
# drawing with 10 mm around it and the title block with the parts list below: the M30 is 241 mm
# wide and 158 mm high with its band, from the end view's left to the thread dimension's right;
# the M33 needs 197 mm of height, more than A4's 190.
PAGE_OF = {"M12": "A4", "M20": "A4", "M27": "A4", "M30": "A4", "M33": "A3", "M48": "A3"}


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
                stud = bolts.Stud(size)
                # The length dimension line spans L; the nut's end face spans s.
                self.assertTrue(any(abs(x - m.L) <= 0.1 for x in lengths), "no line of %g mm" % m.L)
                self.assertTrue(any(abs(x - stud.s) <= 0.1 for x in lengths), "no line of %g mm" % stud.s)
                # The end view's chamfer circle is s across.
                widths = [millimetres(p["rect"].width) for p in page.get_drawings()
                          if any(i[0] == "c" for i in p["items"])]
                self.assertTrue(any(abs(x - stud.s) <= 0.1 for x in widths), "no circle %g mm across" % stud.s)

    def test_texts_are_searchable(self):
        for size, doc in self.docs.items():
            with self.subTest(size=size):
                m = bolts.Dimensions(size)
                page = doc[0]
                words = [w[4] for w in page.get_text("words")]
                for value in (m.value(m.L), m.value(m.b), size):
                    self.assertIn(value, words)
                text = page.get_text()
                stud = bolts.Stud(size)
                for line in ("Stud bolt DIN 2509 " + bolts.designation(m), "Dimensions in mm",
                             "Hexagon nut ISO 4032 " + size, "%s \u00d7 %g \u2013 6g" % (size, stud.P)):
                    self.assertIn(line, text)
                self.assertTrue(page.search_for("Dimensions in mm"))
                self.assertEqual(doc.metadata["title"], "Stud bolt DIN 2509 " + bolts.designation(m))


class TitleBlockAndPartsList(unittest.TestCase):
    OPTIONS = {"--owner": "Kovina d.o.o.", "--number": "SB-20-140", "--revision": "C",
               "--creator": "A. Novak", "--approved": "B. Kranjc", "--date": "2026-12-01",
               "--status": "Released", "--material": "25CrMo4", "--nut-class": "8"}

    def words_and_text(self, *args):
        with bolts.Scratch() as scratch:
            scratch.run(*args, scratch.file("out.pdf"))
            self.doc = fitz.open(scratch.file("out.pdf"))
            page = self.doc[0]
            return page.get_text(), page

    def test_fields_parts_and_notes_are_searchable(self):
        cases = [
            ("all fields, two nuts", True, ["--drawing", "M20x140", "--nuts", "2"] +
             [x for pair in self.OPTIONS.items() for x in pair],
             list(self.OPTIONS.values()) + [
                 "Stud bolt DIN 2509 M20 \u00d7 140", "Hexagon nut ISO 4032 M20",
                 "DIN 2509 M20 \u00d7 140 \u2013 25CrMo4, 2 \u00d7 ISO 4032 M20 \u2013 8",
                 "Assembly drawing", "1/1", "1:1"]),
            ("defaults", True, ["--drawing", "m36"],
             ["Draft", "Stud bolt DIN 2509 M36 \u00d7 190", "Hexagon nut ISO 4032 M36", "M36 \u00d7 4 \u2013 6g"]),
            ("no nuts", False, ["--drawing", "M12x100", "--nuts", "0", "--material", "5.6"],
             ["Detail drawing", "Stud bolt DIN 2509 M12 \u00d7 100", "DIN 2509 M12 \u00d7 100 \u2013 5.6"]),
        ]
        for name, nuts, args, expected in cases:
            with self.subTest(name):
                text, page = self.words_and_text(*args)
                for label in ("Legal owner", "Identification number", "Revision", "Date of issue", "Sheet",
                              "Created by", "Approved by", "Document type", "Document status", "Title",
                              "Item", "Qty", "Designation", "Material", "Mass (kg)",
                              "General tolerances ISO 2768-m", "Dimensions in mm"):
                    self.assertIn(label, text)
                for value in expected:
                    self.assertIn(value, text)
                    self.assertTrue(page.search_for(value), value)
                self.assertEqual("Hexagon nut" in text, nuts)

    def test_the_date_is_today_unless_given(self):
        import datetime
        text, _ = self.words_and_text("--drawing", "M20")
        self.assertIn(datetime.date.today().isoformat(), text)

    def test_the_parts_list_stands_above_the_title_block(self):
        _, page = self.words_and_text("--drawing", "M20", "--material", "8.8")
        title = page.search_for("Title")[0]
        stud = page.search_for("Stud bolt DIN 2509 M20 \u00d7 110")
        header = page.search_for("Designation")
        # PDF text boxes run top down: the parts list's rows lie above the title's label.
        self.assertTrue(all(r.y1 <= title.y0 for r in stud[:1] + header[:1]))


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
        self.assertIn("1:5", words)
        for size in bolts.SIZES:
            m = bolts.Dimensions(size)
            with self.subTest(size=size):
                self.assertIn(bolts.designation(m), text)
                stud = bolts.Stud(size)
                for value in (m.d, stud.P, m.b, m.n, m.r, m.w, stud.s, m.L):
                    self.assertIn(m.value(value), words)
        # At 1:5 the M48's nut end face, s, is s / 5 long.
        stud = bolts.Stud("M48")
        self.assertTrue(any(abs(x - stud.s / 5) <= 0.1 for x in line_lengths(page)))
        for note in ("General tolerances ISO 2768-m", "Dimensions in mm", "Table drawing"):
            self.assertIn(note, text)

    def test_larger_paper_takes_the_largest_scale_that_fits(self):
        stud = bolts.Stud("M48")
        for paper, scale, factor in (("A2", "1:2", 2.0), ("A1", "1:2", 2.0), ("A0", "1:1", 1.0)):
            with self.subTest(paper=paper), bolts.Scratch() as scratch:
                out = scratch.file("sheet.pdf")
                scratch.run("--sheet", "--paper", paper.lower(), out)
                doc = fitz.open(out)
                page = doc[0]
                width, height = PAGES[paper]
                self.assertAlmostEqual(millimetres(page.rect.width), width, delta=0.01)
                self.assertAlmostEqual(millimetres(page.rect.height), height, delta=0.01)
                self.assertIn(scale, [w[4] for w in page.get_text("words")])
                self.assertTrue(any(abs(x - stud.s / factor) <= 0.1 for x in line_lengths(page)))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
