// The drawing context over a client image, and the arc angles it hands to QPainter.
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <climits>
#include <memory>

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
            const TFont font(height, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET, 0,
                             0, 0, 0, face);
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
