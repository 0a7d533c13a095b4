# SPDX-License-Identifier: GPL-2.0-or-later
"""The parts lists written as .csv, read back with Python's csv module: a header row, the stud
and its nuts with their materials, UTF-8, RFC 4180 quoting of commas, quotes and line ends, and
the sheet's list holding one set a size, each row's unit mass in kg to three significant
figures."""
import csv
import re
import sys
import unittest

import bolts

HEADER = ["Item", "Quantity", "Designation", "Material", "Mass (kg)"]
MASS = re.compile(r"^(0\.0*[1-9][0-9]{2}|[1-9](\.[0-9]{2}|[0-9]\.[0-9]|[0-9]{2}))$")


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
                self.assertEqual(without_masses(self, read(scratch.file("parts.csv"))), [HEADER] + rows)

    def test_the_sheets_parts_are_one_set_a_size(self):
        with bolts.Scratch() as scratch:
            scratch.run("--sheet", "--material", "8.8", "--nut-class", "8", scratch.file("sheet.csv"))
            rows = without_masses(self, read(scratch.file("sheet.csv")))
        self.assertEqual(rows[0], HEADER)
        expected = []
        for i, size in enumerate(bolts.SIZES):
            m = bolts.Dimensions(size)
            expected.append([str(2 * i + 1), "1", "Stud bolt DIN 2509 " + bolts.designation(m), "8.8"])
            expected.append([str(2 * i + 2), "1", "Hexagon nut ISO 4032 " + size, "8"])
        self.assertEqual(rows[1:], expected)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
