// SPDX-License-Identifier: GPL-2.0-or-later
// The drawing context's view, colour map and measuring mode, on an image offscreen.
#include <gtest/gtest.h>

#include <QImage>
#include <QTransform>
#include <climits>
#include <memory>

#include "common/pixels.h"
#include "toolkit/clientdc.h"

namespace {

// Swaps red and blue; the background it erases with turns white.
TColor Swap(TColor c, bool background) {
    return background ? TColor(255, 255, 255) : TColor(c.Blue(), c.Green(), c.Red());
}

class ClientDCView : public testing::Test {
protected:
    ClientDCView() : image(200, 100, QImage::Format_RGB32), dc(image) { image.fill(Qt::black); }
    const QImage& Drawn() {
        dc.Flush();
        return image;
    }
    void Line(int x1, int y1, int x2, int y2) {
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    }
    QImage image;
    TClientDC dc;
};

// A pen 1 wide stays one pixel wide at 4:1, and the line is four times as long.
TEST_F(ClientDCView, ViewScalesLinesButKeepsTheirWidthOnTheSurface) {
    dc.SelectObject(std::make_shared<const TPen>(TColor(255, 255, 255), 1));
    dc.SetView(QTransform::fromScale(4, 4));
    Line(5, 10, 30, 10);
    EXPECT_EQ(InkBounds(Drawn()), QRect(20, 40, 101, 1));
}

// Lines from far beyond the int range at 64:1 are cut to the surface, not wrapped.
TEST_F(ClientDCView, LinesFromFarOutsideAreCutAtTheLargestScale) {
    dc.SelectObject(std::make_shared<const TPen>(TColor(255, 255, 255), 1));
    dc.SetView(QTransform(64, 0, 0, 64, -64.0 * 100, -64.0 * 50));
    Line(INT_MIN, 50, INT_MAX, 50);
    Line(101, INT_MIN, 101, INT_MAX);
    EXPECT_EQ(InkBounds(Drawn()), QRect(0, 0, 200, 100));
    EXPECT_EQ(InkCount(Drawn(), QRect(0, 0, 200, 100)), 200 + 100 - 1);
}

// A dashed line that runs past the surface's edge keeps its dashes where the whole line has
// them, to the pixel that QPainter's own clipping may shift them by: panning does not make
// them crawl.
TEST_F(ClientDCView, DashedLinesPastTheEdgeKeepTheirDashesInPlace) {
    for (int style : {PS_DASH, PS_DOT, PS_DASHDOT}) {
        SCOPED_TRACE(style);
        QImage whole(400, 100, QImage::Format_RGB32), part(200, 100, QImage::Format_RGB32);
        for (auto [image, view] : {std::pair{&whole, QTransform()},
                                   std::pair{&part, QTransform::fromTranslate(-140, 0)}}) {
            image->fill(Qt::black);
            TClientDC on(*image);
            on.SelectObject(std::make_shared<const TPen>(TColor(255, 255, 255), 1, style));
            on.SetBkMode(TRANSPARENT);
            on.SetView(view);
            on.MoveTo(3, 50);
            on.LineTo(397, 50);
        }
        const auto dashed = [](const QImage& image, int x) {
            return x >= 0 && x < image.width() && image.pixel(x, 50) == qRgb(255, 255, 255);
        };
        for (int x = 1; x < 199; ++x) {  // a dash cut by the edge may be a pixel short
            const bool near =
                dashed(whole, x + 139) || dashed(whole, x + 140) || dashed(whole, x + 141);
            ASSERT_TRUE(!dashed(part, x) || near) << x;
            ASSERT_TRUE(!dashed(whole, x + 140) || dashed(part, x - 1) || dashed(part, x) ||
                        dashed(part, x + 1))
                << x;
        }
    }
}

TEST_F(ClientDCView, VisibleAreaIsTheSurfaceSeenThroughTheViewAndTheOrigin) {
    EXPECT_FALSE(dc.VisibleArea());
    dc.SetViewportOrg(TPoint{0, 100});
    dc.SetView(QTransform(2, 0, 0, 2, -10, -20));
    ASSERT_TRUE(dc.VisibleArea());
    EXPECT_EQ(dc.VisibleArea()->logical, QRectF(5, -90, 100, 50));
    EXPECT_EQ(dc.VisibleArea()->scale, 2);
}

// Pens, texts and the erase colour pass through the map; a context like it keeps the map.
TEST_F(ClientDCView, ColourMapAppliesToPensTextsAndErasingAndIsTakenOver) {
    dc.SetColourMap(&Swap);
    dc.Erase(TColor(0, 0, 0));
    dc.SelectObject(std::make_shared<const TPen>(TColor(255, 0, 0), 1));
    Line(10, 10, 50, 10);
    dc.SelectObject(std::make_shared<const TFont>(20, 0, 0, 0, FW_NORMAL, false, false, false,
                                                  DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    dc.SetTextColor(TColor(0, 0, 200));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(100, 40, "H", 1);
    EXPECT_EQ(Drawn().pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(Drawn().pixel(30, 10), qRgb(0, 0, 255));
    int mapped = 0;
    for (int y = 35; y < 65; ++y)
        for (int x = 95; x < 125; ++x) mapped += Drawn().pixel(x, y) == qRgb(200, 0, 0);
    EXPECT_GT(mapped, 3) << "the text in the mapped colour";
    QImage other(10, 10, QImage::Format_RGB32);
    TClientDC like(other, dc);
    EXPECT_EQ(like.ColourMap(), &Swap);
    like.Erase(TColor(0, 0, 0));
    like.Flush();
    EXPECT_EQ(other.pixel(5, 5), qRgb(255, 255, 255));
}

// Measuring draws nothing and gives the logical rectangle the drawing would touch.
TEST_F(ClientDCView, MeasuringDrawsNothingAndGivesTheBounds) {
    dc.MeasureOnly();
    EXPECT_TRUE(dc.Bounds().isNull());
    dc.SelectObject(std::make_shared<const TPen>(TColor(255, 255, 255), 1));
    Line(10, -20, 40, -5);
    dc.Arc(-30, -30, -10, -10, -30, -20, -30, -20);
    dc.TextOut(150, 60, "wide", 4);
    EXPECT_EQ(InkCount(Drawn(), QRect(0, 0, 200, 100)), 0);
    const QRectF b = dc.Bounds();
    EXPECT_EQ(b.left(), -30);
    EXPECT_EQ(b.top(), -30);
    EXPECT_GT(b.right(), 150);
    EXPECT_GT(b.bottom(), 60);
}

}  // namespace
