// SPDX-License-Identifier: GPL-2.0-or-later
#include "system/picturecheck.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr QRgb kDrawingColours[] = {kBlack, kCyan, kRed, kBlue, kGreen, kYellow};
constexpr int kLabelWidth = 24;   // room for a two-letter label right of its anchor
constexpr int kLabelHeight = 16;  // and below it: the cell's top sits at the anchor

bool Same(QRgb a, QRgb b) {
    return qRed(a) == qRed(b) && qGreen(a) == qGreen(b) && qBlue(a) == qBlue(b);
}

// Distance from p to the segment a-b, in pixels.
double DistanceToSegment(Pixel p, Pixel a, Pixel b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

testing::AssertionResult ShowsNear(const QImage& image, QPoint origin, Pixel at, QRgb colour) {
    int matching = 0, looked = 0;
    for (int dy = -kTolerance; dy <= kTolerance; ++dy)
        for (int dx = -kTolerance; dx <= kTolerance; ++dx) {
            const QPoint p = origin + QPoint(at.x + dx, at.y + dy);
            if (!image.valid(p)) continue;
            ++looked;
            matching += Same(image.pixel(p), colour);
        }
    const bool shown = colour == kBlack ? looked > 0 && matching == looked : matching > 0;
    if (shown) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "colour #" << std::hex << (colour & 0xffffff) << std::dec
           << (colour == kBlack ? " not everywhere" : " nowhere") << " near client pixel (" << at.x
           << ", " << at.y << "); " << matching << " of " << looked << " match";
}

testing::AssertionResult OnlyDrawingColours(const QImage& image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const auto known = [pixel](QRgb c) { return Same(pixel, c); };
            if (std::none_of(std::begin(kDrawingColours), std::end(kDrawingColours), known))
                return testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is #" << std::hex << (pixel & 0xffffff);
        }
    return testing::AssertionSuccess();
}

bool NearFixedAxes(Pixel at, double m) {
    const std::vector<WorldPoint> axes = FixedAxisPoints();
    const Pixel origin = ClientPixel(axes[0], m);
    for (size_t i = 1; i < axes.size(); ++i) {
        const Pixel end = ClientPixel(axes[i], m);
        if (DistanceToSegment(at, origin, end) <= kTolerance + 1) return true;
        const bool inLabel = at.x >= end.x - kTolerance && at.x <= end.x + kLabelWidth &&
                             at.y >= end.y - kTolerance && at.y <= end.y + kLabelHeight;
        if (inLabel) return true;
    }
    return false;
}

int ExpectSamplesShown(const QImage& image, QPoint origin, const std::vector<Sample>& samples,
                       double m, const Motion& motion) {
    int checked = 0;
    for (const Sample& sample : samples) {
        const Pixel at = ClientPixel(motion(sample.at), m);
        if (!InsideClient(at, kTolerance + 1) || NearFixedAxes(at, m)) continue;
        EXPECT_TRUE(ShowsNear(image, origin, at, sample.colour)) << sample.what;
        ++checked;
    }
    return checked;
}

void ExpectAxesShown(const QImage& image, QPoint origin, double m) {
    for (const Sample& sample : AxisSamples())
        EXPECT_TRUE(ShowsNear(image, origin, ClientPixel(sample.at, m), sample.colour))
            << sample.what;
}
