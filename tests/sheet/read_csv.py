# SPDX-License-Identifier: GPL-2.0-or-later
"""The parts lists written as .csv, read back with Python's csv module: a header row, the stud
and its nuts with their materials, UTF-8, RFC 4180 quoting of commas, quotes and line ends, and
the sheet's list holding one set a size, cells that would be formulas quoted as text, and each
row's unit mass in kg to three significant figures."""
import csv
import re
import sys
import unittest

import ezdxf
import fitz

import bolts

HEADER = ["Item", "Quantity", "Unit", "Designation", "Standard", "Material", "Finish", "Certificate", "Marking",
          "Mass (kg)"]
MASS = re.compile(r"^(0\.0*[1-9][0-9]{2}|[1-9](\.[0-9]{2}|[0-9]\.[0-9]|[0-9]{2}))$")


def stud(designation, b, material="", rest=("", "", "")):
    return ["1", "1", "pcs", "Stud bolt %s, b = %s" % (designation, b), "DIN 2509", material, *rest]


def nuts(item, quantity, size, material="", rest=("", "", "")):
    return [item, quantity, "pcs", "Hexagon nut " + size, "ISO 4032", material, *rest]


def read(path):
    with open(path, "rb") as f:
        raw = f.read()
    # RFC 4180 ends every record in CR LF.
    lines = raw.split(b"\r\n")
    assert lines[-1] == b"", "the file does not end in CR LF"
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def without_masses(test, rows):
    """The rows without their last field, each checked to be a mass of three figures."""
    for row in rows[1:]:
        test.assertRegex(row[-1], MASS)
    return [rows[0]] + [row[:-1] for row in rows[1:]]


class PartsLists(unittest.TestCase):
    def test_a_drawings_parts(self):
        cases = [
            ("one nut", ["M20"], [stud("M20 \u00d7 110", 34), nuts("2", "1", "M20")]),
            ("two nuts and classes", ["M20x140", "--nuts", "2", "--material", "8.8", "--nut-class", "8"],
             [stud("M20 \u00d7 140", 34, "8.8"), nuts("2", "2", "M20", "8")]),
            ("no nuts", ["m48x500", "--nuts", "0", "--material", "25CrMo4"],
             [stud("M48 \u00d7 500", 64, "25CrMo4")]),
            ("quotes, commas, and a line end printed as a blank", ["M12", "--material", 'Steel, "QT"\nnormalised', "--nut-class", "10,9"],
             [stud("M12 \u00d7 65", 23, 'Steel, "QT" normalised'), nuts("2", "1", "M12", "10,9")]),
            ("letters beyond ASCII", ["M16", "--material", "Jeklo \u010d 4732"],
             [stud("M16 \u00d7 90", 28, "Jeklo \u010d 4732"), nuts("2", "1", "M16")]),
            ("finish, inspection document and marking for every part",
             ["M24", "--finish", "hot-dip galvanized ISO 10684", "--certificate", "EN 10204 3.1", "--marking", "XY, 8.8"],
             [stud("M24 \u00d7 130", 40, rest=("hot-dip galvanized ISO 10684", "EN 10204 3.1", "XY, 8.8")),
              nuts("2", "1", "M24", rest=("hot-dip galvanized ISO 10684", "EN 10204 3.1", "XY, 8.8"))]),
        ]
        for name, args, rows in cases:
            with self.subTest(name), bolts.Scratch() as scratch:
                scratch.run("--drawing", *args, scratch.file("parts.csv"))
                self.assertEqual(without_masses(self, read(scratch.file("parts.csv"))), [HEADER] + rows)

    def test_cells_a_spreadsheet_would_run_as_formulas_are_quoted_and_the_drawing_keeps_them(self):
        # OWASP's rule against CSV injection: a leading apostrophe makes the cell text.
        values = ["=1+2", "+1", "-1", "@SUM(A1:A2)", '=HYPERLINK("http://x.example/","y")',
                  "=cmd|' /C calc'!A0", "-", "8.8 = 800 MPa"]
        for value in values:
            with self.subTest(value), bolts.Scratch() as scratch:
                scratch.run("--drawing", "M20", "--material", value, "--nut-class", value,
                            scratch.file("parts.csv"), scratch.file("d.dxf"), scratch.file("d.pdf"))
                cell = value if value[0] not in "=+-@" else "'" + value
                self.assertEqual(without_masses(self, read(scratch.file("parts.csv")))[1:],
                                 [stud("M20 \u00d7 110", 34, cell), nuts("2", "1", "M20", cell)])
                msp = ezdxf.readfile(scratch.file("d.dxf")).modelspace()
                dxf_texts = [t.dxf.text for t in msp.query("TEXT")]
                self.assertGreaterEqual(dxf_texts.count(value), 2)  # both rows of the parts list
                self.assertFalse([t for t in dxf_texts if "'" + value in t])
                with fitz.open(scratch.file("d.pdf")) as pdf:
                    self.assertIn(value, pdf[0].get_text())
                    self.assertNotIn("'" + value, pdf[0].get_text())

    def test_the_sheets_parts_are_one_set_a_size(self):
        with bolts.Scratch() as scratch:
            scratch.run("--sheet", "--material", "8.8", "--nut-class", "8", scratch.file("sheet.csv"))
            rows = without_masses(self, read(scratch.file("sheet.csv")))
        self.assertEqual(rows[0], HEADER)
        expected = []
        for i, size in enumerate(bolts.SIZES):
            m = bolts.Dimensions(size)
            row = stud(bolts.designation(m), m.value(m.b), "8.8")
            row[0] = str(2 * i + 1)
            expected.append(row)
            expected.append(nuts(str(2 * i + 2), "1", size, "8"))
        self.assertEqual(rows[1:], expected)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
