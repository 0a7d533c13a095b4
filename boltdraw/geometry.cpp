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

void Join(BoltDrawing& g, int entry, int from, int to) { g.edges[entry - 1] = Edge{from, to}; }

// Entries first to last join points i + shift and i + shift + 1.
void JoinRun(BoltDrawing& g, int first, int last, int shift) {
    for (int i = first; i <= last; ++i) Join(g, i, i + shift, i + shift + 1);
}

// The side view's edges, entries 1 to 28.
void BuildSideEdges(BoltDrawing& g) {
    JoinRun(g, 1, 5, 0);
    Join(g, 6, 6, 7);
    Join(g, 7, 1, 8);
    Join(g, 8, 1, 6);
    JoinRun(g, 9, 11, 0);
    Join(g, 12, 12, 9);
    JoinRun(g, 13, 17, 0);
    Join(g, 18, 18, 13);
    Join(g, 19, 2, 5);
    Join(g, 20, 14, 17);
    Join(g, 21, 16, 19);
    Join(g, 22, 15, 20);
    Join(g, 23, 21, 22);
    Join(g, 24, 23, 24);
    Join(g, 25, 25, 26);
    Join(g, 26, 28, 21);
    Join(g, 27, 27, 22);
    Join(g, 28, 28, 27);
}

// End view and run-out edges, entries 29 to 115.
void BuildArcEdges(BoltDrawing& g) {
    JoinRun(g, 29, 51, 0);
    Join(g, 52, 52, 29);
    JoinRun(g, 53, 75, 0);
    Join(g, 76, 76, 53);
    Join(g, 77, 33, 51);
    Join(g, 78, 39, 45);
    JoinRun(g, 79, 95, 0);
    Join(g, 96, 4, 97);
    JoinRun(g, 97, 99, 0);
    Join(g, 100, 100, 12);
    Join(g, 101, 11, 101);
    JoinRun(g, 102, 104, -1);
    Join(g, 105, 104, 18);
    Join(g, 106, 9, 105);
    JoinRun(g, 107, 109, -2);
    Join(g, 110, 108, 3);
    Join(g, 111, 13, 109);
    JoinRun(g, 112, 114, -3);
    Join(g, 115, 112, 10);
}

// Centre lines, dimension lines and extension lines, entries 116 to 132.
void BuildDimensionEdges(BoltDrawing& g) {
    Join(g, 116, 77, 78);
    Join(g, 117, 113, 114);
    Join(g, 118, 115, 116);
    Join(g, 119, 117, 118);
    Join(g, 120, 117, 119);
    Join(g, 121, 117, 120);
    Join(g, 122, 120, 121);
    Join(g, 123, 120, 122);
    Join(g, 124, 123, 124);
    Join(g, 125, 123, 125);
    Join(g, 126, 123, 126);
    Join(g, 127, 126, 127);
    Join(g, 128, 126, 128);
    Join(g, 129, 1, 117);
    Join(g, 130, 15, 120);
    Join(g, 131, 17, 123);
    Join(g, 132, 14, 126);
}

}  // namespace

void BuildBolt(const DimensionRecord& record, BoltDrawing& drawing) {
    drawing = BoltDrawing{};
    const Symbols s = SymbolsOf(record);
    BuildSideView(s, drawing);
    BuildArcs(s, drawing);
    BuildDimensionLines(s, drawing);
    BuildSideEdges(drawing);
    BuildArcEdges(drawing);
    BuildDimensionEdges(drawing);
}
