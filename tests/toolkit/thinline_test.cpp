// SPDX-License-Identifier: GPL-2.0-or-later
// The fast one-pixel lines against QPainter, pixel for pixel, on a table of lines: every
// octant, clipped at each edge, zero length, far outside, and many lines over each other.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "toolkit/thinline.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

struct Segment {
    double x1, y1, x2, y2;  // logical units, ints as the viewer's are; device y is y + 600
};

struct LineCase {
    std::string name;
    std::vector<Segment> lines;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

QRgb Colour(std::size_t i) {
    static const QRgb colours[] = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 255, 255),
                                   qRgb(255, 255, 0)};
    return colours[i % std::size(colours)];
}

// As the viewer's context draws: a clip of the whole image, the origin as a translation, the
// pen its one-pixel solid pen with round caps, integer points.
QImage ByQPainter(const LineCase& c) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setClipRect(image.rect());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setTransform(QTransform::fromTranslate(0, kHeight));
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const Segment& s = c.lines[i];
        painter.setPen(QPen(QColor(Colour(i)), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPoint(int(s.x1), int(s.y1)), QPoint(int(s.x2), int(s.y2)));
    }
    return image;
}

QImage ByThinLines(const LineCase& c) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const Segment& s = c.lines[i];
        DrawThinLine(image, QTransform::fromTranslate(0, kHeight), QPointF(s.x1, s.y1),
                     QPointF(s.x2, s.y2), Colour(i));
    }
    return image;
}

class ThinLine : public testing::TestWithParam<LineCase> {};

TEST_P(ThinLine, HasQPaintersPixels) {
    const QImage want = ByQPainter(GetParam());
    const QImage got = ByThinLines(GetParam());
    int differ = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (got.pixel(x, y) != want.pixel(x, y) && differ++ == 0) first = QPoint(x, y);
    EXPECT_EQ(differ, 0) << "first at " << first.x() << ", " << first.y();
}

std::vector<LineCase> Cases() {
    std::vector<LineCase> cases;
    // Every octant and the axes and diagonals between them, long and short.
    for (int length : {1, 2, 3, 50, 333}) {
        LineCase c{"Octants" + std::to_string(length), {}};
        const int steps[][2] = {{5, 2},   {2, 5},  {-2, 5}, {-5, 2}, {-5, -2}, {-2, -5}, {2, -5},
                                {5, -2},  {1, 0},  {0, 1},  {-1, 0}, {0, -1},  {1, 1},   {-1, 1},
                                {-1, -1}, {1, -1}, {7, 3},  {3, -7}, {13, 11}, {-11, 13}};
        // Whole-number ends, as a record's are.
        for (const auto& d : steps) {
            const int dx = d[0] * length / 5, dy = d[1] * length / 5;
            c.lines.push_back({400, 300, 400.0 + dx, 300.0 + dy});
        }
        cases.push_back(c);
    }
    // Across each edge and corner, along the edges, and just beyond them.
    cases.push_back({"ClippedLeft", {{-30, 100, 30, 140}, {-1, 200, 5, 200}, {-100, 0, 50, 599}}});
    cases.push_back(
        {"ClippedRight", {{770, 100, 830, 160}, {799, 5, 850, 5}, {700, 10, 801, 590}}});
    cases.push_back({"ClippedTop", {{100, -30, 140, 30}, {300, -1, 300, 20}, {0, -700, 799, 100}}});
    cases.push_back(
        {"ClippedBottom", {{100, 570, 140, 630}, {5, 599, 5, 700}, {10, 500, 790, 601}}});
    cases.push_back({"Corners",
                     {{-10, -10, 10, 10},
                      {790, 590, 810, 610},
                      {-5, 605, 5, 595},
                      {805, -5, 795, 5},
                      {-50, 650, 850, -50}}});
    cases.push_back({"AlongTheEdges",
                     {{0, 0, 799, 0},
                      {0, 599, 799, 599},
                      {0, 0, 0, 599},
                      {799, 0, 799, 599},
                      {-1, -1, 800, -1},
                      {800, 0, 800, 599}}});
    // Zero length: a point, inside, on an edge and outside.
    cases.push_back({"ZeroLength",
                     {{400, 300, 400, 300},
                      {0, 0, 0, 0},
                      {799, 599, 799, 599},
                      {-1, 5, -1, 5},
                      {800, 600, 800, 600}}});
    // Far outside, wholly and with one end, up to the ends of the int range.
    constexpr double kMax = INT_MAX, kMin = INT_MIN;
    cases.push_back({"FarOutside",
                     {{kMin, kMin, kMin + 5, kMin + 9},
                      {kMax, 300, kMax, 400},
                      {-1e6, -1e6, -1e6 + 50, -1e6},
                      {2e6, 2e6, 3e6, 2e6}}});
    cases.push_back({"FarAcross",
                     {{kMin, 300, 400, 310},
                      {400, 300, kMax, 290},
                      {100, kMin, 120, kMax},
                      {kMin, kMin, kMax, kMax},
                      {-1e9, 250, 1e9, 251},
                      {333, -123456789, 334, 987654321}}});
    // Many short lines over each other in a few colours, as a profiler's stream has them.
    std::mt19937 random(27);
    std::uniform_int_distribution<int> near(380, 420), d(-15, 15);
    LineCase heap{"HeavyOverlap", {}};
    for (int i = 0; i < 4000; ++i) {
        const int x = near(random), y = near(random) - 100;
        heap.lines.push_back({double(x), double(y), double(x + d(random)), double(y + d(random))});
    }
    cases.push_back(heap);
    // Lines of every length and slope in and around the image.
    std::uniform_int_distribution<int> anywhere(-400, 1200), length(-600, 600);
    LineCase wide{"RandomInAndAround", {}};
    for (int i = 0; i < 20000; ++i) {
        const int x = anywhere(random), y = anywhere(random);
        wide.lines.push_back(
            {double(x), double(y), double(x + length(random)), double(y + length(random))});
    }
    cases.push_back(wide);
    // The cases above are in device pixels; the far ones stay where they are.
    for (LineCase& c : cases)
        if (c.name.rfind("Far", 0) != 0)
            for (Segment& l : c.lines) l.y1 -= kHeight, l.y2 -= kHeight;
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Lines, ThinLine, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<LineCase>& info) {
                             return info.param.name;
                         });

struct ViewCase {
    const char* name;
    QTransform view;  // logical units to pixels, as a zoomed view sets it
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class ThinLineInView : public testing::TestWithParam<ViewCase> {};

// Under a view the viewer's pen is cosmetic and its lines are QLineF: the same pixels.
TEST_P(ThinLineInView, HasQPaintersPixels) {
    const QTransform& view = GetParam().view;
    std::mt19937 random(2509);
    std::uniform_int_distribution<int> anywhere(-200, 1000), length(-80, 80);
    std::vector<QLineF> lines;
    for (int i = 0; i < 5000; ++i) {
        const int x = anywhere(random), y = anywhere(random) - kHeight;
        lines.emplace_back(x, y, x + length(random) / (i % 7 == 0 ? 40 : 1),
                           y + length(random) / (i % 5 == 0 ? 40 : 1));
    }
    lines.emplace_back(400, -300, 400, -300);
    lines.emplace_back(400.25, -300.5, 400.75, -300.5);
    QImage want(kWidth, kHeight, QImage::Format_RGB32), got = want;
    want.fill(Qt::black);
    got.fill(Qt::black);
    QPainter painter(&want);
    painter.setClipRect(want.rect());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setTransform(view);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QPen pen(QColor(Colour(i)), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawLine(lines[i]);
        DrawThinLine(got, view, lines[i].p1(), lines[i].p2(), Colour(i));
    }
    painter.end();
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differ += got.pixel(x, y) != want.pixel(x, y);
    EXPECT_EQ(differ, 0);
}

// The origin at the bottom-left, then the view's scale about the middle and a fraction.
QTransform Zoomed(double scale, double dx = 0, double dy = 0) {
    return QTransform::fromTranslate(0, kHeight) *
           QTransform(scale, 0, 0, scale, 400 - 400 * scale + dx, 300 - 300 * scale + dy);
}

INSTANTIATE_TEST_SUITE_P(Views, ThinLineInView,
                         testing::Values(ViewCase{"OneWheelStepIn", Zoomed(1.189207115002721)},
                                         ViewCase{"FourToOne", Zoomed(4, 0.5, -0.25)},
                                         ViewCase{"SixtyFourToOne", Zoomed(64, 13.3, 7.7)},
                                         ViewCase{"OneWheelStepOut", Zoomed(1 / 1.189207115002721)},
                                         ViewCase{"OneToSixtyFour", Zoomed(1.0 / 64, 0.1, 0.9)},
                                         ViewCase{"PannedByFractions", Zoomed(1, 0.37, -0.61)}),
                         [](const testing::TestParamInfo<ViewCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
