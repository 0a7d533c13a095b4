# SPDX-License-Identifier: GPL-2.0-or-later
"""The parts lists written as .csv, read back with Python's csv module: a header row, the stud
and its nuts with their materials, UTF-8, RFC 4180 quoting of commas, quotes and line ends, and
the sheet's list holding one set a size, and cells that would be formulas quoted as text."""
import csv
import sys
import unittest

import ezdxf
import fitz

import bolts

HEADER = ["Item", "Quantity", "Designation", "Material"]


def read(path):
    with open(path, "rb") as f:
        raw = f.read()
    # RFC 4180 ends every record in CR LF.
    lines = raw.split(b"\r\n")
    assert lines[-1] == b"", "the file does not end in CR LF"
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


class PartsLists(unittest.TestCase):
    def test_a_drawings_parts(self):
        cases = [
            ("one nut", ["M20"], [["1", "1", "Stud bolt DIN 2509 M20 \u00d7 110", ""],
                                  ["2", "1", "Hexagon nut ISO 4032 M20", ""]]),
            ("two nuts and classes", ["M20x140", "--nuts", "2", "--material", "8.8", "--nut-class", "8"],
             [["1", "1", "Stud bolt DIN 2509 M20 \u00d7 140", "8.8"], ["2", "2", "Hexagon nut ISO 4032 M20", "8"]]),
            ("no nuts", ["m48x500", "--nuts", "0", "--material", "25CrMo4"],
             [["1", "1", "Stud bolt DIN 2509 M48 \u00d7 500", "25CrMo4"]]),
            ("quotes, commas, and a line end printed as a blank", ["M12", "--material", 'Steel, "QT"\nnormalised', "--nut-class", "10,9"],
             [["1", "1", "Stud bolt DIN 2509 M12 \u00d7 65", 'Steel, "QT" normalised'],
              ["2", "1", "Hexagon nut ISO 4032 M12", "10,9"]]),
            ("letters beyond ASCII", ["M16", "--material", "Jeklo \u010d 4732"],
             [["1", "1", "Stud bolt DIN 2509 M16 \u00d7 90", "Jeklo \u010d 4732"],
              ["2", "1", "Hexagon nut ISO 4032 M16", ""]]),
        ]
        for name, args, rows in cases:
            with self.subTest(name), bolts.Scratch() as scratch:
                scratch.run("--drawing", *args, scratch.file("parts.csv"))
                self.assertEqual(read(scratch.file("parts.csv")), [HEADER] + rows)

    def test_cells_a_spreadsheet_would_run_as_formulas_are_quoted_and_the_drawing_keeps_them(self):
        # OWASP's rule against CSV injection: a leading apostrophe makes the cell text.
        values = ["=1+2", "+1", "-1", "@SUM(A1:A2)", '=HYPERLINK("http://x.example/","y")',
                  "=cmd|' /C calc'!A0", "-", "8.8 = 800 MPa"]
        for value in values:
            with self.subTest(value), bolts.Scratch() as scratch:
                scratch.run("--drawing", "M20", "--material", value, "--nut-class", value,
                            scratch.file("parts.csv"), scratch.file("d.dxf"), scratch.file("d.pdf"))
                cell = value if value[0] not in "=+-@" else "'" + value
                self.assertEqual(read(scratch.file("parts.csv"))[1:],
                                 [["1", "1", "Stud bolt DIN 2509 M20 \u00d7 110", cell],
                                  ["2", "1", "Hexagon nut ISO 4032 M20", cell]])
                msp = ezdxf.readfile(scratch.file("d.dxf")).modelspace()
                self.assertEqual([t.dxf.text for t in msp.query("TEXT")].count(value), 2)
                with fitz.open(scratch.file("d.pdf")) as pdf:
                    self.assertIn(value, pdf[0].get_text())
                    self.assertNotIn("'" + value, pdf[0].get_text())

    def test_the_sheets_parts_are_one_set_a_size(self):
        with bolts.Scratch() as scratch:
            scratch.run("--sheet", "--material", "8.8", "--nut-class", "8", scratch.file("sheet.csv"))
            rows = read(scratch.file("sheet.csv"))
        self.assertEqual(rows[0], HEADER)
        expected = []
        for i, size in enumerate(bolts.SIZES):
            m = bolts.Dimensions(size)
            expected.append([str(2 * i + 1), "1", "Stud bolt DIN 2509 " + bolts.designation(m), "8.8"])
            expected.append([str(2 * i + 2), "1", "Hexagon nut ISO 4032 " + size, "8"])
        self.assertEqual(rows[1:], expected)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
