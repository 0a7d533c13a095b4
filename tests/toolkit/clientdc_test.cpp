// SPDX-License-Identifier: GPL-2.0-or-later
// The drawing context over a client image, and the arc angles it hands to QPainter.
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <QPainter>
#include <climits>
#include <functional>
#include <memory>
#include <random>

#include "common/pixels.h"
#include "toolkit/arcangles.h"
#include "toolkit/clientdc.h"

namespace {

struct AngleCase {
    const char* name;
    TPoint from, to;
    TArcAngles want;
};

void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class ArcAngleRays : public testing::TestWithParam<AngleCase> {};

// Circle of radius 10 about (100, 100), y down as on the screen.
TEST_P(ArcAngleRays, RunCounterClockwiseOnTheScreen) {
    const AngleCase& c = GetParam();
    EXPECT_EQ(ArcAngles(TRect{90, 90, 110, 110}, c.from, c.to), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, ArcAngleRays,
    testing::Values(AngleCase{"RightToLeftIsTheUpperHalf", {110, 100}, {90, 100}, {0, 2880}},
                    AngleCase{"LeftToRightIsTheLowerHalf", {90, 100}, {110, 100}, {2880, 2880}},
                    AngleCase{"BottomToTopIsTheRightHalf", {100, 110}, {100, 90}, {4320, 2880}},
                    AngleCase{"TopToRightIsThreeQuarters", {100, 90}, {110, 100}, {1440, 4320}},
                    AngleCase{"OneRayIsTheWholeOutline", {90, 100}, {50, 100}, {2880, 5760}},
                    AngleCase{"CentreIsTheWholeOutline", {100, 100}, {100, 100}, {0, 5760}}),
    [](const testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

class ClientDC : public testing::Test {
protected:
    ClientDC() : image(200, 100, QImage::Format_RGB32), dc(image, [this] { ++changes; }) {
        image.fill(Qt::black);
    }
    const QImage& Drawn() {
        dc.Flush();
        return image;
    }

    QImage image;
    TClientDC dc;
    int changes = 0;
};

TEST_F(ClientDC, DrawingResumesAfterFlushWithPenAndOrigin) {
    dc.SelectObject(std::make_shared<const TPen>(TColor(255, 0, 0)));
    dc.SetViewportOrg(TPoint{0, 100});
    dc.Flush();
    dc.MoveTo(10, -20);
    dc.LineTo(50, -20);
    EXPECT_EQ(Drawn().pixel(30, 80) & 0xffffff, qRgb(255, 0, 0) & 0xffffffu);
    EXPECT_EQ(InkBounds(Drawn()).top(), 80);
    EXPECT_EQ(changes, 1);
}

TEST_F(ClientDC, PenThatCannotBeMadeIsNotSelected) {
    EXPECT_FALSE(TPen(TColor(), -1).IsValid());
    EXPECT_FALSE(TPen(TColor(), 1, 7).IsValid());
    dc.SelectObject(std::make_shared<const TPen>(TColor(0, 0, 255), 1));
    dc.SelectObject(std::make_shared<const TPen>(TColor(255, 0, 0), -1));
    dc.MoveTo(10, 10);
    dc.LineTo(50, 10);
    EXPECT_EQ(Drawn().pixel(30, 10) & 0xffffff, qRgb(0, 0, 255) & 0xffffffu);
}

TEST_F(ClientDC, OpaqueTextFillsItsCellTransparentTextDoesNot) {
    auto font = std::make_shared<const TFont>(20, 0, 0, 0, FW_NORMAL, false, false, false,
                                              DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    dc.SelectObject(font);
    dc.SetTextColor(TColor(255, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(10, 10, "ii", 2);
    const int transparent = InkCount(Drawn(), image.rect());
    image.fill(Qt::black);
    dc.SetBkMode(OPAQUE);
    dc.TextOut(10, 10, "ii", 2);
    const int opaque = InkCount(Drawn(), image.rect());
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaque, 2 * transparent);
}

TEST_F(ClientDC, TextIsReadAsLatin1) {
    auto font = std::make_shared<const TFont>(20, 0, 0, 0, FW_NORMAL, false, false, false,
                                              DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    dc.SelectObject(font);
    dc.SetTextColor(TColor(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(10, 10, "\xe9", 1);  // e acute: two glyph parts, no replacement box
    const QRect accent = InkBounds(Drawn());
    image.fill(Qt::black);
    dc.TextOut(10, 10, "e", 1);
    const QRect plain = InkBounds(Drawn());
    EXPECT_LT(accent.top(), plain.top());
    EXPECT_EQ(accent.bottom(), plain.bottom());
}

// y plus the font's ascent, or x less the text's width, once overflowed int.
TEST_F(ClientDC, TextPlacedBeyondTheIntRangeDrawsNothing) {
    dc.SelectObject(std::make_shared<const TFont>(20, 0, 0, 0, FW_NORMAL, false, false, false,
                                                  DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
    dc.SetTextColor(TColor(255, 255, 255));
    dc.TextOut(10, INT_MAX, "M20", 3);
    dc.SetTextAlign(TA_RIGHT);
    dc.TextOut(INT_MIN, 10, "M20", 3);
    EXPECT_TRUE(InkBounds(Drawn()).isEmpty());
    EXPECT_EQ(changes, 0);
}

TEST_F(ClientDC, EraseIgnoresTheOrigin) {
    dc.SetViewportOrg(TPoint{50, 50});
    dc.Erase(TColor(0, 0, 255));
    EXPECT_EQ(Drawn().pixel(0, 0) & 0xffffff, qRgb(0, 0, 255) & 0xffffffu);
    EXPECT_EQ(Drawn().pixel(199, 99) & 0xffffff, qRgb(0, 0, 255) & 0xffffffu);
}

// Everything the first context holds carries over: pen, font, text colour, alignment,
// background mode, origin and the current position; so both draw the same pixels.
TEST_F(ClientDC, ContextLikeAnotherDrawsTheSameOnItsOwnSurface) {
    dc.SelectObject(std::make_shared<const TPen>(TColor(255, 0, 0), 3, PS_DASH));
    dc.SelectObject(std::make_shared<const TFont>(18, 0, 0, 0, FW_NORMAL, false, false, false,
                                                  DEFAULT_CHARSET, 0, 0, 0, 0, "Courier New"));
    dc.SetTextColor(TColor(0, 255, 0));
    dc.SetTextAlign(TA_CENTER);
    dc.SetBkMode(TRANSPARENT);
    dc.SetViewportOrg(TPoint{0, 100});
    dc.MoveTo(10, -10);
    QImage other(200, 100, QImage::Format_RGB32);
    other.fill(Qt::black);
    {
        TClientDC like(other, dc);
        for (TClientDC* each : {&dc, &like}) {
            each->LineTo(190, -60);  // from the position the first context holds
            each->TextOut(100, -90, "M20", 3);
        }
    }
    EXPECT_GT(InkCount(Drawn(), image.rect()), 100);
    EXPECT_EQ(other, Drawn());
    EXPECT_EQ(changes, 2) << "the other context tells nobody of its drawing";
}

// The client area lands centred on the target with its aspect kept, and erasing fills it only.
TEST_F(ClientDC, FittedClientAreaIsScaledEvenlyAndCentred) {
    QImage page(300, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        TClientDC fitted(page);
        fitted.FitClientArea(TSize{200, 100}, TRect{0, 0, 300, 400});
        fitted.SetViewportOrg(TPoint{0, 100});
        fitted.Erase(TColor(0, 0, 0));
        fitted.SelectObject(std::make_shared<const TPen>(TColor(255, 0, 0), 1));
        fitted.MoveTo(0, -50);
        fitted.LineTo(200, -50);
    }
    const QRect black = InkBounds(page, qRgb(255, 255, 255));
    EXPECT_EQ(black, QRect(0, 125, 300, 150)) << "scale 1.5, 125 pixels above and below";
    EXPECT_EQ(page.pixel(150, 199) & 0xffffff, qRgb(255, 0, 0) & 0xffffffu)
        << "the line across the middle of the client area";
}

struct PenCase {
    const char* name;
    int width, style, bkMode;
};

void PrintTo(const PenCase& c, std::ostream* os) { *os << c.name; }

class LinesOnAnImage : public testing::TestWithParam<PenCase> {};

// The context's lines on an image are QPainter's own, pixel for pixel: lines of every slope,
// some leaving the image, drawn by QPainter alone beside the context.
TEST_P(LinesOnAnImage, AreWhatQPainterDrawsAlone) {
    const PenCase& c = GetParam();
    const auto pen = std::make_shared<const TPen>(TColor(255, 255, 0), c.width, c.style);
    std::mt19937 random(5);
    std::vector<QLine> lines;
    for (int i = 0; i < 3000; ++i) {
        const int span = i % 2 ? 12 : 150;
        const int x = int(random() % 240) - 20, y = -int(random() % 140) + 20;
        lines.emplace_back(x, y, x + int(random() % (2 * span + 1)) - span,
                           y + int(random() % (2 * span + 1)) - span);
    }
    QImage ours(200, 100, QImage::Format_RGB32), theirs = ours;
    ours.fill(Qt::black);
    theirs.fill(Qt::black);
    {
        TClientDC dc(ours);
        dc.SelectObject(pen);
        dc.SetBkMode(c.bkMode);
        dc.SetViewportOrg(TPoint{0, 100});
        for (const QLine& line : lines) {
            dc.MoveTo(line.x1(), line.y1());
            dc.LineTo(line.x2(), line.y2());
        }
    }
    QPainter painter(&theirs);
    painter.setPen(pen->Pen());
    painter.setBackground(QBrush(Qt::white));
    painter.setBackgroundMode(c.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setTransform(QTransform::fromTranslate(0, 100));
    for (const QLine& line : lines) painter.drawLine(line);
    painter.end();
    EXPECT_GT(InkCount(ours, ours.rect()), 1000);
    EXPECT_EQ(ours, theirs);
}

INSTANTIATE_TEST_SUITE_P(
    Pens, LinesOnAnImage,
    testing::Values(PenCase{"ZeroWidthSolid", 0, PS_SOLID, TRANSPARENT},
                    PenCase{"OnePixelSolid", 1, PS_SOLID, TRANSPARENT},
                    PenCase{"OnePixelDashedOpaque", 1, PS_DASH, OPAQUE},
                    PenCase{"OnePixelDottedTransparent", 1, PS_DOT, TRANSPARENT},
                    PenCase{"ThreePixelsSolid", 3, PS_SOLID, TRANSPARENT},
                    PenCase{"ThreePixelsDashDotOpaque", 3, PS_DASHDOT, OPAQUE}),
    [](const testing::TestParamInfo<PenCase>& info) { return std::string(info.param.name); });

struct AloneCase {
    const char* name;
    std::function<void(TClientDC&)> draw;
    QPoint black;  // a pixel that ends up in the background colour; (-1, -1): none
};

void PrintTo(const AloneCase& c, std::ostream* os) { *os << c.name; }

std::shared_ptr<const TPen> Pen(TColor colour, int width = 1, int style = PS_SOLID) {
    return std::make_shared<const TPen>(colour, width, style);
}

void Line(TClientDC& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

const AloneCase kAloneCases[] = {
    {"BackgroundLinesOverInkAreDrawn",
     [](TClientDC& dc) {
         Line(dc, 10, 50, 190, 50);  // the initial pen is black
         dc.SelectObject(Pen(TColor(255, 255, 255), 5));
         Line(dc, 10, 50, 190, 50);
         dc.SelectObject(Pen(TColor(0, 0, 0)));
         Line(dc, 100, 10, 100, 90);
     },
     {100, 50}},
    {"OpaqueDashesFillTheirGaps",
     [](TClientDC& dc) {
         dc.SelectObject(Pen(TColor(0, 0, 0), 1, PS_DASH));
         Line(dc, 10, 50, 190, 50);
     },
     {-1, -1}},
    {"OpaqueTextFillsItsCell",
     [](TClientDC& dc) {
         dc.SelectObject(std::make_shared<const TFont>(20, 0, 0, 0, FW_NORMAL, false, false, false,
                                                       DEFAULT_CHARSET, 0, 0, 0, 0, "Arial"));
         dc.SetTextColor(TColor(0, 0, 0));
         dc.TextOut(10, 10, "M20", 3);
     },
     {-1, -1}},
    {"BackgroundArcThenColouredArcThenBackgroundArc",
     [](TClientDC& dc) {
         dc.SetBkMode(TRANSPARENT);
         dc.Arc(20, 20, 80, 80, 20, 50, 20, 50);
         dc.SelectObject(Pen(TColor(0, 255, 0), 3));
         dc.Arc(20, 20, 80, 80, 20, 50, 20, 50);
         dc.SelectObject(Pen(TColor(0, 0, 0), 3));
         dc.Arc(20, 20, 80, 80, 50, 20, 50, 80);  // the left half
     },
     {20, 50}},
    {"EraseInAnotherColourThenBackgroundLine",
     [](TClientDC& dc) {
         dc.Erase(TColor(0, 0, 255));
         Line(dc, 10, 50, 190, 50);
         dc.SelectObject(Pen(TColor(0, 0, 255)));
         Line(dc, 10, 60, 190, 60);
     },
     {100, 50}},
};

class ContextAlone : public testing::TestWithParam<AloneCase> {};

// Left out or not, background-coloured drawing ends in the same pixels as a context that
// draws everything; and what is drawn after ink arrived still lands.
TEST_P(ContextAlone, DrawsWhatAnyContextDraws) {
    QImage alone(200, 100, QImage::Format_RGB32), shared = alone;
    for (QImage* image : {&alone, &shared}) {
        TClientDC dc(*image);
        if (image == &alone) dc.DrawAloneOnSurface();
        dc.Erase(TColor(0, 0, 0));
        GetParam().draw(dc);
    }
    EXPECT_GT(InkCount(shared, shared.rect()), 20);
    EXPECT_EQ(alone, shared);
    const QPoint black = GetParam().black;
    if (black.x() >= 0) {
        EXPECT_EQ(alone.pixel(black) & 0xffffff, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, ContextAlone, testing::ValuesIn(kAloneCases),
                         [](const testing::TestParamInfo<AloneCase>& info) {
                             return std::string(info.param.name);
                         });

// Only a context told it is alone leaves anything out: here someone else paints the image
// after the erase, and the background-coloured line must still land on it.
TEST_F(ClientDC, ContextNotAloneDrawsBackgroundColouredLines) {
    dc.Erase(TColor(0, 0, 0));
    dc.Flush();
    image.fill(Qt::white);
    dc.SelectObject(std::make_shared<const TPen>(TColor(0, 0, 0)));
    dc.MoveTo(10, 50);
    dc.LineTo(190, 50);
    EXPECT_EQ(Drawn().pixel(100, 50) & 0xffffff, 0u);
}

struct FaceCase {
    const char* requested;
    const char* family;
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.requested; }

class FontFaces : public testing::TestWithParam<FaceCase> {};

TEST_P(FontFaces, ResolveToTheLiberationFamilies) {
    const TFont font(20, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET, 0, 0, 0, 0,
                     GetParam().requested);
    EXPECT_EQ(QFontInfo(font.Font()).family().toStdString(), GetParam().family);
}

INSTANTIATE_TEST_SUITE_P(Faces, FontFaces,
                         testing::Values(FaceCase{"Arial", "Liberation Sans"},
                                         FaceCase{"Courier New", "Liberation Mono"},
                                         FaceCase{"Arial CE", "Liberation Sans"},
                                         FaceCase{"Courier New CE", "Liberation Mono"}),
                         [](const testing::TestParamInfo<FaceCase>& info) {
                             std::string name = info.param.requested;
                             std::erase(name, ' ');
                             return name;
                         });

TEST(TFont, HeightsThatCannotMakeAFontAreRefused) {
    for (int height : {0, -12, 1000000}) {
        SCOPED_TRACE(height);
        EXPECT_FALSE(TFont(height, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET, 0, 0,
                           0, 0, "Arial")
                         .IsValid());
    }
}

// A font's height is its character cell (ascent plus descent), whatever the face; no face
// name gives the same face as "Arial".
TEST(TFont, HeightIsTheCharacterCell) {
    for (const char* face : {static_cast<const char*>(nullptr), "Arial", "Courier New"}) {
        SCOPED_TRACE(face ? face : "no face");
        for (int height : {12, 17, 28}) {
            const TFont font(height, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET, 0, 0,
                             0, 0, face);
            EXPECT_NEAR(QFontMetrics(font.Font()).height(), height, 1) << height;
        }
    }
    const auto family = [](const char* face) {
        return QFontInfo(TFont(17, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET, 0, 0,
                               0, 0, face)
                             .Font())
            .family();
    };
    EXPECT_EQ(family(nullptr), family("Arial"));
}

}  // namespace
