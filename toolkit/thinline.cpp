// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/thinline.h"

#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

bool& Enabled() {
    static bool enabled = [] {
        const char* off = std::getenv("ZORVIX_QPAINTER_LINES");
        return !(off && *off && std::string_view(off) != "0");
    }();
    return enabled;
}

// 26.6 fixed point, truncated toward zero as a cast does.
int Fixed26(double v) { return static_cast<int>(v * 64.); }

int Fixed16Div(int x, int y) {
    if (std::abs(x) > 0x7fff) return static_cast<int>(static_cast<long long>(x) * (1 << 16) / y);
    return x * (1 << 16) / y;
}

class TPixels {
public:
    TPixels(QImage& image, QRgb rgb)
        : bits_(reinterpret_cast<QRgb*>(image.bits())),
          stride_(image.bytesPerLine() / 4),
          width_(image.width()),
          height_(image.height()),
          rgb_(rgb) {}
    void Put(int x, int y) const {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(height_))
            bits_[static_cast<qsizetype>(y) * stride_ + x] = rgb_;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    QRgb* bits_;
    qsizetype stride_;
    int width_, height_;
    QRgb rgb_;
};

// The rough clip in floating point, to a pixel beyond the left and top edges and two beyond
// the right and bottom ones; false when nothing is left.
bool RoughClip(double& x1, double& y1, double& x2, double& y2, double xmin, double xmax,
               double ymin, double ymax) {
    if (x1 < xmin) {
        if (x2 <= xmin) return false;
        y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
        x1 = xmin;
    } else if (x1 > xmax) {
        if (x2 >= xmax) return false;
        y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
        x1 = xmax;
    }
    if (x2 < xmin) {
        y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
        x2 = xmin;
    } else if (x2 > xmax) {
        y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
        x2 = xmax;
    }
    if (y1 < ymin) {
        if (y2 <= ymin) return false;
        x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
        y1 = ymin;
    } else if (y1 > ymax) {
        if (y2 >= ymax) return false;
        x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
        y1 = ymax;
    }
    if (y2 < ymin) {
        x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
        y2 = ymin;
    } else if (y2 > ymax) {
        x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
        y2 = ymax;
    }
    return true;
}

// Steps along the major axis from the end at lower major coordinate; minor is 16.16. With
// transposed, major is y and minor x.
void Walk(const TPixels& pixels, int major1, int minor1, int major2, int minor2, bool transposed) {
    if (major1 == major2) return;  // ends that meet once fixed: nothing to step along
    if (major1 > major2) {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    const int inc = Fixed16Div(minor2 - minor1, major2 - major1);
    int minor = minor1 * (1 << 10);
    // Half a pixel of cap at each end.
    major1 -= 32;
    minor -= inc >> 1;
    major2 += 32;
    int major = (major1 + 32) >> 6;
    const int last = (major2 + 32) >> 6;
    const int round = inc > 0 ? 32 : 0;
    if (major == last) return;
    minor += ((major * (1 << 6)) + round - major1) * inc >> 6;
    do {
        if (transposed)
            pixels.Put(minor >> 16, major);
        else
            pixels.Put(major, minor >> 16);
        minor += inc;
    } while (++major < last);
}

}  // namespace

bool ThinLinesEnabled() { return Enabled(); }

void SetThinLinesEnabled(bool enabled) { Enabled() = enabled; }

void DrawThinLine(QImage& image, QPointF a, QPointF b, QRgb rgb) {
    const TPixels pixels(image, rgb);
    if (a == b) {
        pixels.Put(static_cast<int>(std::floor(a.x())), static_cast<int>(std::floor(a.y())));
        return;
    }
    double x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
    if (!RoughClip(x1, y1, x2, y2, -1, pixels.Width() + 1, -1, pixels.Height() + 1)) return;
    const int fx1 = Fixed26(x1), fy1 = Fixed26(y1), fx2 = Fixed26(x2), fy2 = Fixed26(y2);
    if (std::abs(fx2 - fx1) < std::abs(fy2 - fy1))
        Walk(pixels, fy1, fx1, fy2, fx2, true);
    else
        Walk(pixels, fx1, fy1, fx2, fy2, false);
}
