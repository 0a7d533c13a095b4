// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/geometry.h"

#include <cmath>

namespace {

// The symbols of the dimension record, all single precision.
struct Symbols {
    float b, n, r, d, w, h, L;
    int shank;
};

Symbols SymbolsOf(const DimensionRecord& record) {
    Symbols s{};
    s.b = record.threadlength;
    s.n = static_cast<float>(record.shanklength);
    s.r = record.runout;
    s.d = record.diameter;
    s.w = record.blockwidth;
    s.h = record.blockheight;
    s.L = BoltLength(record);
    s.shank = record.shanklength;
    return s;
}

void Set(BoltDrawing& drawing, int number, float x, float y) {
    drawing.points[number - 1] = Point{x, y};
}

// Side view outline, shank and end block: points 1 to 28.
void BuildSideView(const Symbols& s, BoltDrawing& g) {
    const float half = s.d / 2.0f;
    const float nb = s.n + s.b;
    const float nbr = nb + s.r;
    const float br = s.b - s.r;
    const float Lw = s.L + s.w;
    Set(g, 1, 0.0f, 1.0f - half);
    Set(g, 2, 1.0f, -half);
    Set(g, 3, br, -half);
    Set(g, 4, br, half);
    Set(g, 5, 1.0f, half);
    Set(g, 6, 0.0f, half - 1.0f);
    Set(g, 7, br, half - 1.0f);
    Set(g, 8, br, 1.0f - half);
    Set(g, 9, s.b, -half);
    Set(g, 10, nb, -half);
    Set(g, 11, nb, half);
    Set(g, 12, s.b, half);
    Set(g, 13, nbr, -half);
    Set(g, 14, s.L - 1.0f, -half);
    Set(g, 15, s.L, 1.0f - half);
    Set(g, 16, s.L, half - 1.0f);
    Set(g, 17, s.L - 1.0f, half);
    Set(g, 18, nbr, half);
    Set(g, 19, nbr, half - 1.0f);
    Set(g, 20, nbr, 1.0f - half);
    Set(g, 21, Lw, -s.h / 2.0f);
    Set(g, 22, Lw, s.h / 2.0f);
    Set(g, 23, s.L, s.h / 4.0f);
    Set(g, 24, Lw, s.h / 4.0f);
    Set(g, 25, s.L, -s.h / 4.0f);
    Set(g, 26, Lw, -s.h / 4.0f);
    Set(g, 27, s.L, s.h / 2.0f);
    Set(g, 28, s.L, -s.h / 2.0f);
}

// count points on a circle, the angle accumulated in single precision from start by step;
// cos and sin are taken in double precision and stored as single precision.
void SampleArc(BoltDrawing& g, int first, int count, float start, float step, float radius,
               Point centre) {
    float a = start;
    for (int i = 0; i < count; ++i) {
        const float c = static_cast<float>(std::cos(static_cast<double>(a)));
        const float sn = static_cast<float>(std::sin(static_cast<double>(a)));
        Set(g, first + i, centre.x + radius * c, centre.y + radius * sn);
        a = a + step;
    }
}

// End view circles and the four run-out arcs: points 29 to 76 and 79 to 112.
void BuildArcs(const Symbols& s, BoltDrawing& g) {
    const float step = 15.0f * 0.0174532925f;
    const float half = s.d / 2.0f;
    const Point endView{-s.d, 0.0f};
    SampleArc(g, 29, 24, -step, step, s.h / 2.0f, endView);
    SampleArc(g, 53, 24, step, step, half, endView);
    SampleArc(g, 79, 18, -8.0f * step, step, half - 1.0f, endView);

    const float radius = (5.0f * s.r) / 6.0f;
    const float rise = (s.r + s.r) / 3.0f;
    const float leftX = s.b - s.r / 2.0f;
    const float rightX = (s.b + s.n) + s.r / 2.0f;
    const float upperStart = -(15.0f * step) / 2.0f;
    const float lowerStart = (9.0f * step) / 2.0f;
    SampleArc(g, 97, 4, upperStart, step, radius, Point{leftX, half + rise});
    SampleArc(g, 101, 4, upperStart, step, radius, Point{rightX, half + rise});
    SampleArc(g, 105, 4, lowerStart, step, radius, Point{leftX, -half - rise});
    SampleArc(g, 109, 4, lowerStart, step, radius, Point{rightX, -half - rise});
}

// Axes, centre lines, dimension lines and label anchors: points 77, 78 and 113 to 130.
void BuildDimensionLines(const Symbols& s, BoltDrawing& g) {
    const float half = s.d / 2.0f;
    const float xd = (s.L + s.w) + half;
    Set(g, 77, -1.0f, 0.0f);
    Set(g, 78, (s.L + s.w) + 1.0f, 0.0f);
    Set(g, 113, (-s.d - half) - 1.0f, 0.0f);
    Set(g, 114, (-s.d + half) + 1.0f, 0.0f);
    Set(g, 115, -s.d, -half - 1.0f);
    Set(g, 116, -s.d, half + 1.0f);
    Set(g, 117, 0.0f, -s.d);
    Set(g, 118, 1.0f, -s.d + 1.0f);
    Set(g, 119, 1.0f, -s.d - 1.0f);
    Set(g, 120, s.L, -s.d);
    Set(g, 121, s.L - 1.0f, -s.d + 1.0f);
    Set(g, 122, s.L - 1.0f, -s.d - 1.0f);
    Set(g, 123, xd, half);
    Set(g, 124, xd - 1.0f, half - 1.0f);
    Set(g, 125, xd + 1.0f, half - 1.0f);
    Set(g, 126, xd, -half);
    Set(g, 127, xd + 1.0f, -half + 1.0f);
    Set(g, 128, xd - 1.0f, -half + 1.0f);
    // The "L" label sits at the integer half of the shank length.
    Set(g, 129, static_cast<float>(s.shank / 2) + s.b, -s.d);  // NOLINT(bugprone-integer-division)
    Set(g, 130, xd, 2.5f);
}

// The edge table as rows: entries first to last, the first joining points (from, to) and each
// next entry the next two points, (from + 1, to + 1) and so on; a row of one entry joins
// (from, to) alone.
struct EdgeRow {
    int first;
    int last;
    int from;
    int to;
};

constexpr EdgeRow kEdgeRows[] = {
    // The side view.
    {1, 5, 1, 2},     // left end outline: the lower chamfer and line, end of thread, the upper ones
    {6, 6, 6, 7},     // upper root line, left
    {7, 7, 1, 8},     // lower root line, left
    {8, 8, 1, 6},     // left end face
    {9, 11, 9, 10},   // shank outline
    {12, 12, 12, 9},  // shank left side
    {13, 17, 13, 14},  // right end outline
    {18, 18, 18, 13},  // start of thread, right
    {19, 19, 2, 5},    // left chamfer edge line
    {20, 20, 14, 17},  // right chamfer edge line
    {21, 21, 16, 19},  // upper root line, right
    {22, 22, 15, 20},  // lower root line, right
    {23, 23, 21, 22},  // end block, right side
    {24, 24, 23, 24},  // end block, upper face line
    {25, 25, 25, 26},  // end block, lower face line
    {26, 26, 28, 21},  // end block, bottom
    {27, 27, 27, 22},  // end block, top
    {28, 28, 28, 27},  // end block, left side
    // The end view and the run-outs.
    {29, 51, 29, 30},      // outer end-view circle
    {52, 52, 52, 29},      // closes that circle
    {53, 75, 53, 54},      // thread outer circle
    {76, 76, 76, 53},      // closes that circle
    {77, 77, 33, 51},      // vertical chord of the outer circle at 45 and -45 degrees
    {78, 78, 39, 45},      // vertical chord of the outer circle at 135 and 225 degrees
    {79, 95, 79, 80},      // thread root arc, left open
    {96, 96, 4, 97},       // upper left run-out: from the end of full thread into the arc
    {97, 99, 97, 98},      // upper left run-out arc
    {100, 100, 100, 12},   // upper left run-out: arc to the shank corner
    {101, 101, 11, 101},   // upper right run-out: shank corner into the arc
    {102, 104, 101, 102},  // upper right run-out arc
    {105, 105, 104, 18},   // upper right run-out: arc to the start of full thread
    {106, 106, 9, 105},    // lower left run-out: shank corner into the arc
    {107, 109, 105, 106},  // lower left run-out arc
    {110, 110, 108, 3},    // lower left run-out: arc to the end of full thread
    {111, 111, 13, 109},   // lower right run-out: start of full thread into the arc
    {112, 114, 109, 110},  // lower right run-out arc
    {115, 115, 112, 10},   // lower right run-out: arc to the shank corner
    // Centre lines, dimension lines and extension lines.
    {116, 116, 77, 78},    // bolt axis
    {117, 117, 113, 114},  // end view, horizontal centre line
    {118, 118, 115, 116},  // end view, vertical centre line
    {119, 119, 117, 118},  // left arrow head, upper stroke
    {120, 120, 117, 119},  // left arrow head, lower stroke
    {121, 121, 117, 120},  // length dimension line
    {122, 122, 120, 121},  // right arrow head, upper stroke
    {123, 123, 120, 122},  // right arrow head, lower stroke
    {124, 124, 123, 124},  // top arrow head, left stroke
    {125, 125, 123, 125},  // top arrow head, right stroke
    {126, 126, 123, 126},  // diameter dimension line
    {127, 127, 126, 127},  // bottom arrow head, right stroke
    {128, 128, 126, 128},  // bottom arrow head, left stroke
    {129, 129, 1, 117},    // left extension line, down to the length dimension line
    {130, 130, 15, 120},   // right extension line
    {131, 131, 17, 123},   // upper extension line, to the diameter dimension line
    {132, 132, 14, 126},   // lower extension line
};

// The rows follow one another from entry 1 to kBoltEdges, each entry in exactly one.
constexpr bool RowsCoverEveryEdgeOnce() {
    int next = 1;
    for (const EdgeRow& row : kEdgeRows) {
        if (row.first != next || row.last < row.first) return false;
        next = row.last + 1;
    }
    return next == kBoltEdges + 1;
}
static_assert(RowsCoverEveryEdgeOnce());

void BuildEdges(BoltDrawing& g) {
    for (const EdgeRow& row : kEdgeRows)
        for (int i = row.first; i <= row.last; ++i)
            g.edges[i - 1] = Edge{row.from + (i - row.first), row.to + (i - row.first)};
}

}  // namespace

void BuildBolt(const DimensionRecord& record, BoltDrawing& drawing) {
    drawing = BoltDrawing{};
    const Symbols s = SymbolsOf(record);
    BuildSideView(s, drawing);
    BuildArcs(s, drawing);
    BuildDimensionLines(s, drawing);
    BuildEdges(drawing);
}
