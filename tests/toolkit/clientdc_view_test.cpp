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
