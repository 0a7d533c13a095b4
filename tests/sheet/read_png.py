# SPDX-License-Identifier: GPL-2.0-or-later
"""The PNG pictures: the PDF page at 10 pixels a millimetre. Each is compared, pixel by pixel,
with poppler's own rendering of the PDF that boltdraw writes of the same drawing."""
import subprocess
import sys
import unittest

import fitz

import bolts

CASES = [("--drawing", "M12", (2970, 2100)), ("--drawing", "M48", (4200, 2970)), ("--sheet", None, (4200, 2970))]


class Pictures(unittest.TestCase):
    def test_png_is_the_pdf_page_at_ten_pixels_a_millimetre(self):
        for command, size, (width, height) in CASES:
            with self.subTest(command=command, size=size), bolts.Scratch() as scratch:
                args = [command] + ([size] if size else [])
                scratch.run(*args, scratch.file("out.png"), scratch.file("out.pdf"))
                w, h, ours = bolts.grey_pixels(scratch.file("out.png"))
                self.assertEqual((w, h), (width, height))
                # The file says its resolution: 10 pixels a millimetre is 254 a inch.
                header = fitz.Pixmap(scratch.file("out.png"))
                self.assertEqual((header.xres, header.yres), (254, 254))
                # 10 pixels a millimetre is 254 dpi; poppler rounds the page's size up by a pixel.
                subprocess.run(["pdftoppm", "-png", "-gray", "-r", "254", "-scale-to-x", str(w), "-scale-to-y",
                                str(h), "-singlefile", scratch.file("out.pdf"), scratch.file("poppler")],
                               check=True, timeout=60)
                pw, ph, theirs = bolts.grey_pixels(scratch.file("poppler.png"))
                self.assertEqual((pw, ph), (w, h))
                # Two rasterisers differ on the antialiased edges of 2.5-pixel lines: about 0.85 to 0.9
                # agree; the same drawing one millimetre off agrees far less.
                self.assertGreater(bolts.ink_agreement(ours, theirs), 0.8)
                self.assertLess(bolts.ink_agreement(ours[10 * w:], theirs), 0.5)
                # Mostly white paper, with ink on a few per cent of it.
                inked = sum(1 for v in ours if v < 128) / len(ours)
                self.assertGreater(inked, 0.005)
                self.assertLess(inked, 0.1)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
