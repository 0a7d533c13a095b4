"""What the written drawings must hold, worked out from the dimension files on their own, and
boltdraw run on them in a scratch folder."""
import math
import os
import shutil
import subprocess
import sys
import tempfile

SIZES = ["M12", "M16", "M20", "M24", "M27", "M30", "M33", "M36", "M39", "M42", "M45", "M48"]
BOLTDRAW = sys.argv[1] if len(sys.argv) > 1 else "boltdraw"
DATA = sys.argv[2] if len(sys.argv) > 2 else "data"
MM_PER_POINT = 25.4 / 72.0


class Dimensions:
    """The seven values of a dimension file, read as the file's layout says: title, then one value
    a line in front of its comment."""

    def __init__(self, size):
        with open(os.path.join(DATA, size + ".dat"), encoding="latin-1") as f:
            lines = f.read().splitlines()
        self.size = size
        self.title = lines[0].rstrip()
        values = [line.split()[0] for line in lines[1:8]]
        self.r = float(values[1])
        self.n = int(float(values[2]))
        self.b = float(values[3])
        self.d = float(values[4])
        self.w = float(values[5])
        self.h = float(values[6])
        self.L = 2 * self.b + self.n

    def value(self, x):
        return ("%g" % x)


def polar(cx, cy, radius, degrees):
    a = math.radians(degrees)
    return (cx + radius * math.cos(a), cy + radius * math.sin(a))


def expected_geometry(m):
    """Straight edges (layer, from, to), circles (layer, centre, radius) and arcs (layer, centre,
    radius, start, end) of the bolt in model millimetres."""
    d, b, n, r, w, h, L = m.d, m.b, m.n, m.r, m.w, m.h, m.L
    half = d / 2
    p = {
        1: (0, 1 - half), 2: (1, -half), 3: (b - r, -half), 4: (b - r, half), 5: (1, half), 6: (0, half - 1),
        7: (b - r, half - 1), 8: (b - r, 1 - half), 9: (b, -half), 10: (n + b, -half), 11: (n + b, half),
        12: (b, half), 13: (n + b + r, -half), 14: (L - 1, -half), 15: (L, 1 - half), 16: (L, half - 1),
        17: (L - 1, half), 18: (n + b + r, half), 19: (n + b + r, half - 1), 20: (n + b + r, 1 - half),
        21: (L + w, -h / 2), 22: (L + w, h / 2), 23: (L, h / 4), 24: (L + w, h / 4), 25: (L, -h / 4),
        26: (L + w, -h / 4), 27: (L, h / 2), 28: (L, -h / 2),
    }
    xd = L + w + half
    p.update({
        77: (-1, 0), 78: (L + w + 1, 0), 113: (-d - half - 1, 0), 114: (-d + half + 1, 0), 115: (-d, -half - 1),
        116: (-d, half + 1), 117: (0, -d), 118: (1, -d + 1), 119: (1, -d - 1), 120: (L, -d), 121: (L - 1, -d + 1),
        122: (L - 1, -d - 1), 123: (xd, half), 124: (xd - 1, half - 1), 125: (xd + 1, half - 1), 126: (xd, -half),
        127: (xd + 1, -half + 1), 128: (xd - 1, -half + 1),
    })
    p[33] = polar(-d, 0, h / 2, 45)
    p[51] = polar(-d, 0, h / 2, -45)
    p[39] = polar(-d, 0, h / 2, 135)
    p[45] = polar(-d, 0, h / 2, 225)
    R = 5 * r / 6
    rise = 2 * r / 3
    centres = {"ul": (b - r / 2, half + rise), "ur": (b + n + r / 2, half + rise),
               "ll": (b - r / 2, -half - rise), "lr": (b + n + r / 2, -half - rise)}
    p[97] = polar(*centres["ul"], R, -112.5)
    p[100] = polar(*centres["ul"], R, -67.5)
    p[101] = polar(*centres["ur"], R, -112.5)
    p[104] = polar(*centres["ur"], R, -67.5)
    p[105] = polar(*centres["ll"], R, 67.5)
    p[108] = polar(*centres["ll"], R, 112.5)
    p[109] = polar(*centres["lr"], R, 67.5)
    p[112] = polar(*centres["lr"], R, 112.5)

    edges = [(i, i + 1) for i in range(1, 6)] + [(6, 7), (1, 8), (1, 6)] + [(i, i + 1) for i in range(9, 12)]
    edges += [(12, 9)] + [(i, i + 1) for i in range(13, 18)] + [(18, 13), (2, 5), (14, 17), (16, 19), (15, 20)]
    edges += [(21, 22), (23, 24), (25, 26), (28, 21), (27, 22), (28, 27)]
    thread = {(6, 7), (1, 8), (16, 19), (15, 20)}
    lines = [("THREAD" if e in thread else "OUTLINE", p[e[0]], p[e[1]]) for e in edges]
    lines += [("OUTLINE", p[a], p[c]) for a, c in [(33, 51), (39, 45), (4, 97), (100, 12), (11, 101), (104, 18),
                                                    (9, 105), (108, 3), (13, 109), (112, 10)]]
    lines += [("CENTER", p[a], p[c]) for a, c in [(77, 78), (113, 114), (115, 116)]]
    lines += [("DIMENSION", p[a], p[c]) for a, c in [
        (117, 118), (117, 119), (117, 120), (120, 121), (120, 122), (123, 124), (123, 125), (123, 126),
        (126, 127), (126, 128), (1, 117), (15, 120), (17, 123), (14, 126)]]
    circles = [("OUTLINE", (-d, 0), h / 2), ("OUTLINE", (-d, 0), half)]
    arcs = [("THREAD", (-d, 0), half - 1, -120, 135)]
    for key in ("ul", "ur"):
        arcs.append(("OUTLINE", centres[key], R, -112.5, -67.5))
    for key in ("ll", "lr"):
        arcs.append(("OUTLINE", centres[key], R, 67.5, 112.5))
    return lines, circles, arcs


class Scratch:
    """A folder holding copies of the dimension files, where boltdraw runs."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="sheet-test-")
        for size in SIZES:
            shutil.copy(os.path.join(DATA, size + ".dat"), self.path)
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)

    def file(self, name):
        return os.path.join(self.path, name)

    def run(self, *args):
        result = subprocess.run([BOLTDRAW, *args], cwd=self.path, capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise AssertionError("boltdraw %s: status %d: %s" % (" ".join(args), result.returncode, result.stderr))
        return result


def designation(m):
    return "%s \u00d7 %s" % (m.size, m.value(m.L))


def grey_pixels(path):
    """Width, height and grey bytes of a PNG, read by MuPDF."""
    import fitz
    pix = fitz.Pixmap(path)
    if pix.alpha or pix.n != 1:
        pix = fitz.Pixmap(fitz.csGRAY, fitz.Pixmap(pix, 0) if pix.alpha else pix)
    return pix.width, pix.height, pix.samples


def ink_agreement(a, b, dark=128):
    """Of the pixels that either picture inks, the share both ink: 1 for the same drawing."""
    both = either = 0
    for x, y in zip(a, b):
        ink_a = x < dark
        ink_b = y < dark
        if ink_a or ink_b:
            either += 1
            both += ink_a and ink_b
    return both / either if either else 0.0
