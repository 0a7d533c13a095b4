// SPDX-License-Identifier: GPL-2.0-or-later
// Items drawn on a client image, checked on its pixels.
#include <gtest/gtest.h>

#include <QPainter>

#include <cstdlib>
#include <optional>

#include "common/pixels.h"
#include "streams.h"
#include "toolkit/clientdc.h"
#include "toolkit/gdiobjects.h"
#include "toolkit/thinline.h"
#include "zorvix/imagesurface.h"
#include "zorvix/replay.h"

namespace {

// OPEN and the paint it asks for, as the first tick brings them; then the records of the
// stream, drawn as they are parsed, and a repaint that replays the whole list.
QImage Draw(const std::string& records, int height = 200) {
    TImageSurface window(800, height);
    ParseBytes("0 0 ", window);
    window.Repaint();
    ParseBytes(records, window);
    window.Repaint();
    return window.Image();
}

bool InkNear(const QImage& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(x + dx, y + dy) && IsInk(image, x + dx, y + dy)) return true;
    return false;
}

void ExpectBounds(const QRect& got, const QRect& want) {
    EXPECT_NEAR(got.left(), want.left(), 1);
    EXPECT_NEAR(got.top(), want.top(), 1);
    EXPECT_NEAR(got.right(), want.right(), 1);
    EXPECT_NEAR(got.bottom(), want.bottom(), 1);
}

TEST(Rendering, LineRunsUpwardFromTheBottomLeftCorner) {
    const QImage image = Draw("2 4 5 10 50 100 ");
    EXPECT_TRUE(InkNear(image, 5, 190));
    EXPECT_TRUE(InkNear(image, 50, 100));
    ExpectBounds(InkBounds(image), QRect(QPoint(5, 100), QPoint(50, 190)));
}

TEST(Rendering, CircleIsBoundedByItsRadius) {
    const QImage image = Draw("11 3 100 100 10 ");
    ExpectBounds(InkBounds(image), QRect(QPoint(90, 90), QPoint(110, 110)));
}

struct ArcCase {
    const char* name;
    int a1, a2;
    QRect inked;  // quadrant regions relative to the centre that must hold ink
    QRect clear;  // and that must hold none
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcRendering : public testing::TestWithParam<ArcCase> {};

// Centre (100, 100) in a 200-high area is client pixel (100, 100); radius 20.
TEST_P(ArcRendering, DrawsTheHalfBetweenItsAngles) {
    const ArcCase& c = GetParam();
    const QImage image =
        Draw("13 5 100 100 20 " + std::to_string(c.a1) + " " + std::to_string(c.a2) + " ");
    EXPECT_GT(InkCount(image, c.inked), 20);
    EXPECT_EQ(InkCount(image, c.clear), 0);
}

const QRect kUpper(QPoint(75, 70), QPoint(125, 96));
const QRect kLower(QPoint(75, 104), QPoint(125, 130));
const QRect kRight(QPoint(104, 75), QPoint(130, 125));
const QRect kLeft(QPoint(70, 75), QPoint(96, 125));

INSTANTIATE_TEST_SUITE_P(
    Angles, ArcRendering,
    testing::Values(ArcCase{"ZeroTo180IsTheUpperHalf", 0, 180, kUpper, kLower},
                    ArcCase{"NinetyTo270IsTheRightHalf", 90, 270, kRight, kLeft},
                    ArcCase{"180To360IsTheLowerHalf", 180, 360, kLower, kUpper}),
    [](const testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

TEST(Rendering, ArcWithEqualAnglesIsTheWholeCircle) {
    const QImage arc = Draw("13 5 100 100 20 45 45 ");
    const QImage circle = Draw("11 3 100 100 20 ");
    for (const QRect& quadrant : {kUpper, kLower, kLeft, kRight})
        EXPECT_GT(InkCount(arc, quadrant), 20);
    EXPECT_NEAR(InkCount(arc, arc.rect()), InkCount(circle, circle.rect()), 8);
}

// Inked share of the row y = 150 between x = 10 and x = 300.
double RowCoverage(const QImage& image) {
    return InkCount(image, QRect(QPoint(10, 150), QPoint(300, 150))) / 291.0;
}

struct StyleCase {
    const char* name;
    std::string attributes;  // before the first line
    bool dashed;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class LineStyleAfterClear : public testing::TestWithParam<StyleCase> {};

// The line type drawn before CLEAR is re-seeded, so the repaint draws with it too.
TEST_P(LineStyleAfterClear, SurvivesTheReplay) {
    const StyleCase& c = GetParam();
    const std::string line = "14 2 10 50 15 2 300 50 ";
    const double coverage = RowCoverage(Draw("" + c.attributes + line + "12 0 " + line));
    if (c.dashed) {
        EXPECT_LT(coverage, 0.9);
        EXPECT_GT(coverage, 0.3);
    } else {
        EXPECT_GT(coverage, 0.98);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, LineStyleAfterClear,
    testing::Values(StyleCase{"Solid", "", false}, StyleCase{"Dashed", "7 1 2 ", true},
                    StyleCase{"Dotted", "7 1 3 ", true}, StyleCase{"DashDotted", "7 1 4 ", true},
                    StyleCase{"TypeFiveKeepsDashed", "7 1 2 7 1 5 ", true},
                    StyleCase{"TypeZeroKeepsDashed", "7 1 2 7 1 0 ", true}),
    [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

// LINE COLOR without arguments drew with whatever the record before it in the same read had
// left, so the picture depended on how the stream arrived; now it is black either way.
TEST(Rendering, ShortRecordDrawsTheSameHoweverTheStreamArrives) {
    const std::vector<std::string> records = {"0 0 ", "8 1 28 ", "4 0 ", "14 2 10 10 ",
                                              "15 2 100 10 "};
    TImageSurface whole(800, 200), split(800, 200);
    std::string stream;
    for (const std::string& r : records) {
        stream += r;
        ParseBytes(r, split);
    }
    ParseBytes(stream, whole);
    EXPECT_TRUE(InkBounds(whole.Image()).isEmpty());
    EXPECT_EQ(whole.Image(), split.Image());
}

struct ColourCase {
    const char* name;
    const char* record;  // a LINE COLOR record
    QRgb drawn;
};

// Components outside 0 to 255 are held to the range; they used to wrap by their low eight
// bits, so a red of 256 drew no red at all.
TEST(Rendering, ColourComponentsAreHeldToTheirRange) {
    const ColourCase cases[] = {
        {"in range", "4 3 255 127 0 ", qRgb(255, 127, 0)},
        {"just past 255", "4 3 256 127 0 ", qRgb(255, 127, 0)},
        {"far past and below", "4 3 300 -1 256 ", qRgb(255, 0, 255)},
        {"extremes", "4 3 -2147483648 2147483647 0 ", qRgb(0, 255, 0)},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Draw(std::string(c.record) + "14 2 10 10 15 2 100 10 ");
        EXPECT_EQ(image.pixel(50, 190) & 0xffffff, c.drawn & 0xffffffu);
    }
}

TEST(Rendering, LineWidthWidensTheLine) {
    const QImage thin = Draw("14 2 10 50 15 2 300 50 ");
    const QImage wide = Draw("6 1 5 14 2 10 50 15 2 300 50 ");
    EXPECT_GE(InkBounds(thin).height(), 1);
    EXPECT_LE(InkBounds(thin).height(), 2);
    EXPECT_NEAR(InkBounds(wide).height(), 5, 1);
}

// A pen or font that cannot be made leaves the one in force: drawing goes on unharmed.
TEST(Rendering, UnmakeablePenKeepsThePenInForce) {
    const QImage image = Draw("4 3 255 0 0 6 1 -5 14 2 10 50 15 2 300 50 6 1 99999999 ");
    EXPECT_EQ(image.pixel(150, 150) & 0xffffff, qRgb(255, 0, 0) & 0xffffffu);
    EXPECT_LE(InkBounds(image).height(), 2);
}

TEST(Rendering, UnmakeableFontKeepsTheFontInForce) {
    const std::string text = "3 4 100 100 4 HHHH";
    const QRect plain = InkBounds(Draw("8 1 30 " + text));
    for (const char* height : {"0", "-12", "2000000000"}) {
        SCOPED_TRACE(height);
        const QRect kept = InkBounds(Draw("8 1 30 8 1 " + std::string(height) + " " + text));
        EXPECT_EQ(kept, plain);
    }
}

struct AlignCase {
    const char* name;
    std::string alignment;  // TEXT ALIGNMENT record
    int edge;               // which edge meets the reference point: -1 left, 0 centre, 1 right
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class TextAlignment : public testing::TestWithParam<AlignCase> {};

// Reference point (400, 100) in a 200-high area: the text hangs below client row 100.
TEST_P(TextAlignment, PlacesTheTextAgainstItsReferencePoint) {
    const AlignCase& c = GetParam();
    const QRect ink = InkBounds(Draw("8 1 20 " + c.alignment + "3 4 400 100 5 HELLO"));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), 100);
    EXPECT_LE(ink.bottom(), 121);
    const double reference = c.edge < 0   ? ink.left()
                             : c.edge > 0 ? ink.right() + 1
                                          : (ink.left() + ink.right()) / 2.0;
    EXPECT_NEAR(reference, 400, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextAlignment,
    testing::Values(AlignCase{"Left", "10 1 1 ", -1}, AlignCase{"Centre", "10 1 2 ", 0},
                    AlignCase{"Right", "10 1 3 ", 1},
                    AlignCase{"ZeroKeepsRight", "10 1 3 10 1 0 ", 1},
                    AlignCase{"RightSurvivesClear", "10 1 3 14 2 0 0 12 0 ", 1}),
    [](const testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST(Rendering, TextColourComesFromItsRecordHeldToTheRange) {
    const QImage image = Draw("8 1 30 5 3 256 -1 256 3 4 100 100 4 HHHH");
    const QRect ink = InkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    int magenta = 0;
    for (int x = ink.left(); x <= ink.right(); ++x)
        magenta += (image.pixel(x, ink.center().y()) & 0xffffff) == (qRgb(255, 0, 255) & 0xffffffu);
    EXPECT_GT(magenta, 0);
}

TEST(Rendering, TextOfLengthZeroDrawsNothing) {
    const QImage image = Draw("8 1 30 3 4 100 100 0 ");
    EXPECT_TRUE(InkBounds(image).isEmpty());
}

TEST(Rendering, UnrecognisedCodeDrawsNothing) {
    const QImage image = Draw("16 3 100 100 10 ");
    EXPECT_TRUE(InkBounds(image).isEmpty());
}

// Far-off coordinates from a damaged record must neither overflow nor hang, and land where
// they are: of the dashed line from one corner of the 32-bit plane to the other only the
// diagonal through the image shows (x + row = 200, where device y = x), and the circle, the
// arc and the line along y = 0 (the row below the image) stay out of it.
TEST(Rendering, ExtremeCoordinatesAreDrawnWithoutFault) {
    const QImage image = Draw(
        "7 1 2 2 4 -2147483648 -2147483648 2147483647 2147483647 "
        "11 3 2147483647 -2147483648 2147483647 13 5 0 0 2147483647 -2147483648 2147483647 "
        "14 2 -2147483648 0 15 2 2147483647 0 ");
    ASSERT_EQ(image.size(), QSize(800, 200));
    int ink = 0;
    int offDiagonal = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!IsInk(image, x, y)) continue;
            ++ink;
            offDiagonal += std::abs(x + y - 200) > 1;
        }
    }
    EXPECT_GT(ink, 50) << "the dashed diagonal shows";
    EXPECT_EQ(offDiagonal, 0);
    const QRect bounds = InkBounds(image);  // the diagonal from (0, 200) to (200, 0), dashed
    EXPECT_LE(bounds.left(), 10);
    EXPECT_GE(bounds.right(), 190);
}

}  // namespace

struct TextBytesCase {
    const char* name;
    std::string bytes;  // the TEXT record's bytes
    QString shown;      // the characters they must show
};

void PrintTo(const TextBytesCase& c, std::ostream* os) { *os << c.name; }

class TextBytes : public testing::TestWithParam<TextBytesCase> {};

// The text drawn directly by QPainter in the font and at the place a TEXT record at (100, 100)
// of height 30 has after OPEN: white, unsmoothed, the top of its cell at client row 100.
QImage Expected(const QString& text) {
    QImage image(800, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    const TFont font(30, 0, 0, 0, FW_NORMAL, false, false, false, DEFAULT_CHARSET, 0, 0, 0, 0,
                     "Arial");
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font.Font());
    painter.setPen(Qt::white);
    painter.drawText(QPoint(100, 100 + painter.fontMetrics().ascent()), text);
    return image;
}

// UTF-8 where the bytes are UTF-8, and every other byte as its Latin-1 character.
TEST_P(TextBytes, ShowTheirCharacters) {
    const TextBytesCase& c = GetParam();
    const std::string record =
        "8 1 30 3 4 100 100 " + std::to_string(c.bytes.size()) + " " + c.bytes;
    const QImage got = Draw(record).convertToFormat(QImage::Format_RGB32);
    const QImage want = Expected(c.shown);
    ASSERT_FALSE(InkBounds(want).isEmpty());
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, TextBytes,
    testing::Values(TextBytesCase{"Utf8Slovenian", "\xc4\x8c\xc5\xa1\xc5\xbe",
                                  QString::fromUtf8(u8"Čšž")},
                    TextBytesCase{"Utf8ThreeBytes", "5 \xe2\x82\xac", QString::fromUtf8(u8"5 €")},
                    TextBytesCase{"Latin1", "\xe9t\xe9", QString::fromUtf8(u8"été")},
                    TextBytesCase{"MixedInOneText", "\xc4\x8c\xe9", QString::fromUtf8(u8"Čé")},
                    TextBytesCase{"SequenceCutShort", "A\xc4", QString::fromUtf8(u8"AÄ")},
                    TextBytesCase{"OverlongFormIsLatin1", "\xc1\xa9", QString::fromUtf8(u8"Á©")},
                    TextBytesCase{"SurrogateIsLatin1", "\xed\xa0\xbf",
                                  QString::fromUtf8("\xc3\xad\xc2\xa0\xc2\xbf")}),
    [](const testing::TestParamInfo<TextBytesCase>& info) { return std::string(info.param.name); });

namespace {

// The list drawn again through a view on an image of its own, as the window's zoomed view is;
// without one (view null), as the window's repaint at 1:1 is.
QImage ReplayInView(const std::optional<QTransform>& view, bool fastLines) {
    SetThinLinesEnabled(fastLines);
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::black);
    TClientDC dc(image);
    dc.SetViewportOrg(TPoint{0, 600});
    dc.SetBkMode(TRANSPARENT);
    if (view) dc.SetView(*view);
    ReplayDisplayList(dc);
    dc.Flush();
    SetThinLinesEnabled(true);
    return image;
}

struct ViewReplayCase {
    const char* name;
    double scale, dx, dy;
    bool view = true;  // false: no view at all, the transform unused
};

void PrintTo(const ViewReplayCase& c, std::ostream* os) { *os << c.name; }

class ReplayInAView : public testing::TestWithParam<ViewReplayCase> {};

// The replay hands lines straight to the fast lines and passes over those out of view, under a
// view and without one: the pixels are those of every item drawn through its own drawing and
// QPainter.
TEST_P(ReplayInAView, GivesTheSamePixelsWithFastLinesAndWithout) {
    const ViewReplayCase& c = GetParam();
    TImageSurface window(800, 600);
    std::string records = "0 0 ";
    for (int i = 0; i < 3000; ++i) {
        const int x = (i * 37) % 900 - 50, y = (i * 53) % 700 - 50;
        if (i % 500 == 0) records += "4 3 " + std::to_string(i % 256) + " 255 128 ";
        if (i % 700 == 0) records += "6 1 " + std::to_string(i % 1400 == 0 ? 1 : 3) + " ";
        if (i % 3 == 0)
            records += "2 4 " + std::to_string(x) + " " + std::to_string(y) + " " +
                       std::to_string(x + i % 41 - 20) + " " + std::to_string(y + i % 29 - 14) +
                       " ";
        else if (i % 3 == 1)
            records += "14 2 " + std::to_string(x) + " " + std::to_string(y) + " ";
        else
            records += "15 2 " + std::to_string(x + 15) + " " + std::to_string(y - 9) + " ";
    }
    records += "2 2 300 300 15 1 400 2 4 -2000000000 300 2000000000 310 ";
    ParseBytes(records, window);
    const std::optional<QTransform> view =
        c.view ? std::optional<QTransform>(QTransform(c.scale, 0, 0, c.scale, c.dx, c.dy))
               : std::nullopt;
    const QImage fast = ReplayInView(view, true), painted = ReplayInView(view, false);
    EXPECT_FALSE(InkBounds(painted).isEmpty());
    EXPECT_EQ(fast, painted);
}

INSTANTIATE_TEST_SUITE_P(Views, ReplayInAView,
                         testing::Values(ViewReplayCase{"OneStepIn", 1.189207115002721, -75.7,
                                                        -56.8},
                                         ViewReplayCase{"FourToOne", 4, -1200, -900},
                                         ViewReplayCase{"OneToFour", 0.25, 300, 225},
                                         ViewReplayCase{"PannedAtOneToOne", 1, 13.5, -7.25},
                                         ViewReplayCase{"NoView", 1, 0, 0, false}),
                         [](const testing::TestParamInfo<ViewReplayCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
