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

// The pixels of one line: the raster's, in its colour.
class TPixels {
public:
    TPixels(QRgb* bits, qsizetype stride, int width, int height, QRgb rgb)
        : bits_(bits), stride_(stride), width_(width), height_(height), rgb_(rgb) {}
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

// One axis of the rough clip: the ends' u cut to [low, high], v moved along; false when
// nothing is left. First the first end, then the second, on the line the first cut left.
// Inlined into the line's drawing: a call for each axis of each line costs a tenth of a step.
[[gnu::always_inline]] inline bool ClipAxis(double& u1, double& v1, double& u2, double& v2,
                                            double low, double high) {
    if (u1 < low) {
        if (u2 <= low) return false;
        v1 += (v2 - v1) / (u2 - u1) * (low - u1);
        u1 = low;
    } else if (u1 > high) {
        if (u2 >= high) return false;
        v1 += (v2 - v1) / (u2 - u1) * (high - u1);
        u1 = high;
    }
    if (u2 < low) {
        v2 += (v2 - v1) / (u2 - u1) * (low - u2);
        u2 = low;
    } else if (u2 > high) {
        v2 += (v2 - v1) / (u2 - u1) * (high - u2);
        u2 = high;
    }
    return true;
}

// The rough clip in floating point, x first, to a pixel beyond the left and top edges and two
// beyond the right and bottom ones.
bool RoughClip(double& x1, double& y1, double& x2, double& y2, int width, int height) {
    return ClipAxis(x1, y1, x2, y2, -1, width + 1) && ClipAxis(y1, x1, y2, x2, -1, height + 1);
}

// Steps along the major axis from the end at lower major coordinate; minor is 16.16. With
// kTransposed, major is y and minor x.
template <bool kTransposed>
void Walk(const TPixels& pixels, int major1, int minor1, int major2, int minor2) {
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
        if constexpr (kTransposed)
            pixels.Put(minor >> 16, major);
        else
            pixels.Put(major, minor >> 16);
        minor += inc;
    } while (++major < last);
}

}  // namespace

bool ThinLinesEnabled() { return Enabled(); }

void SetThinLinesEnabled(bool enabled) { Enabled() = enabled; }

void DrawThinLine(QImage& image, const QTransform& toDevice, QPointF from, QPointF to, QRgb rgb) {
    DrawThinLine(image, toDevice, toDevice.type() <= QTransform::TxTranslate, from, to, rgb);
}

void DrawThinLine(QImage& image, const QTransform& toDevice, bool shiftOnly, QPointF from,
                  QPointF to, QRgb rgb) {
    TThinLineRaster(image, toDevice, shiftOnly).Draw(from, to, rgb);
}

TThinLineRaster::TThinLineRaster(QImage& image, const QTransform& toDevice, bool shiftOnly)
    : bits_(reinterpret_cast<QRgb*>(image.bits())),
      stride_(image.bytesPerLine() / 4),
      width_(image.width()),
      height_(image.height()),
      shiftOnly_(shiftOnly),
      scaleOnly_(!shiftOnly && toDevice.type() == QTransform::TxScale),
      toDevice_(toDevice) {}

void TThinLineRaster::Draw(QPointF from, QPointF to, QRgb rgb) const {
    const TPixels pixels(bits_, stride_, width_, height_, rgb);
    // What QTransform::map does for a shift or a scale, without the call: the same operations
    // in the same order (this file is compiled without fused multiply-adds, as Qt is).
    const auto map = [this](QPointF p) {
        if (shiftOnly_) return QPointF(p.x() + toDevice_.dx(), p.y() + toDevice_.dy());
        if (scaleOnly_)
            return QPointF(toDevice_.m11() * p.x() + toDevice_.dx(),
                           toDevice_.m22() * p.y() + toDevice_.dy());
        return toDevice_.map(p);
    };
    if (from == to) {
        // A point: the pixel nearest to it.
        const QPointF p = map(from);
        const double x = std::floor(p.x() + 0.5), y = std::floor(p.y() + 0.5);
        if (x >= 0 && x < pixels.Width() && y >= 0 && y < pixels.Height())
            pixels.Put(static_cast<int>(x), static_cast<int>(y));
        return;
    }
    const QPointF a = map(from), b = map(to);
    double x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
    if (!RoughClip(x1, y1, x2, y2, pixels.Width(), pixels.Height())) return;
    const int fx1 = Fixed26(x1), fy1 = Fixed26(y1), fx2 = Fixed26(x2), fy2 = Fixed26(y2);
    if (std::abs(fx2 - fx1) < std::abs(fy2 - fy1))
        Walk<true>(pixels, fy1, fx1, fy2, fx2);
    else
        Walk<false>(pixels, fx1, fy1, fx2, fy2);
}
