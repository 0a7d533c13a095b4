#include "boltdraw/geometry.h"

#include <cmath>

namespace {

// The symbols of the dimension record, all single precision.
struct Symbols {
    float b, n, r, d, w, h, L;
    int shank;
};

Symbols symbolsOf(const DimensionRecord& record) {
    Symbols s{};
    s.b = record.threadlength;
    s.n = static_cast<float>(record.shanklength);
    s.r = record.runout;
    s.d = record.diameter;
    s.w = record.blockwidth;
    s.h = record.blockheight;
    s.L = (s.b + s.b) + s.n;
    s.shank = record.shanklength;
    return s;
}

void set(BoltDrawing& drawing, int number, float x, float y) { drawing.points[number - 1] = Point{x, y}; }

// Side view outline, shank and end block: points 1 to 28.
void buildSideView(const Symbols& s, BoltDrawing& g) {
    const float half = s.d / 2.0f;
    const float nb = s.n + s.b;
    const float nbr = nb + s.r;
    const float br = s.b - s.r;
    const float Lw = s.L + s.w;
    set(g, 1, 0.0f, 1.0f - half);
    set(g, 2, 1.0f, -half);
    set(g, 3, br, -half);
    set(g, 4, br, half);
    set(g, 5, 1.0f, half);
    set(g, 6, 0.0f, half - 1.0f);
    set(g, 7, br, half - 1.0f);
    set(g, 8, br, 1.0f - half);
    set(g, 9, s.b, -half);
    set(g, 10, nb, -half);
    set(g, 11, nb, half);
    set(g, 12, s.b, half);
    set(g, 13, nbr, -half);
    set(g, 14, s.L - 1.0f, -half);
    set(g, 15, s.L, 1.0f - half);
    set(g, 16, s.L, half - 1.0f);
    set(g, 17, s.L - 1.0f, half);
    set(g, 18, nbr, half);
    set(g, 19, nbr, half - 1.0f);
    set(g, 20, nbr, 1.0f - half);
    set(g, 21, Lw, -s.h / 2.0f);
    set(g, 22, Lw, s.h / 2.0f);
    set(g, 23, s.L, s.h / 4.0f);
    set(g, 24, Lw, s.h / 4.0f);
    set(g, 25, s.L, -s.h / 4.0f);
    set(g, 26, Lw, -s.h / 4.0f);
    set(g, 27, s.L, s.h / 2.0f);
    set(g, 28, s.L, -s.h / 2.0f);
}

// count points on a circle, the angle accumulated in single precision from start by step;
// cos and sin are taken in double precision and stored as single precision.
void sampleArc(BoltDrawing& g, int first, int count, float start, float step, float radius, Point centre) {
    float a = start;
    for (int i = 0; i < count; ++i) {
        const float c = static_cast<float>(std::cos(static_cast<double>(a)));
        const float sn = static_cast<float>(std::sin(static_cast<double>(a)));
        set(g, first + i, centre.x + radius * c, centre.y + radius * sn);
        a = a + step;
    }
}

// End view circles and the four run-out arcs: points 29 to 76 and 79 to 112.
void buildArcs(const Symbols& s, BoltDrawing& g) {
    const float step = 15.0f * 0.0174532925f;
    const float half = s.d / 2.0f;
    const Point endView{-s.d, 0.0f};
    sampleArc(g, 29, 24, -step, step, s.h / 2.0f, endView);
    sampleArc(g, 53, 24, step, step, half, endView);
    sampleArc(g, 79, 18, -8.0f * step, step, half - 1.0f, endView);

    const float radius = (5.0f * s.r) / 6.0f;
    const float rise = (s.r + s.r) / 3.0f;
    const float leftX = s.b - s.r / 2.0f;
    const float rightX = (s.b + s.n) + s.r / 2.0f;
    const float upperStart = -(15.0f * step) / 2.0f;
    const float lowerStart = (9.0f * step) / 2.0f;
    sampleArc(g, 97, 4, upperStart, step, radius, Point{leftX, half + rise});
    sampleArc(g, 101, 4, upperStart, step, radius, Point{rightX, half + rise});
    sampleArc(g, 105, 4, lowerStart, step, radius, Point{leftX, -half - rise});
    sampleArc(g, 109, 4, lowerStart, step, radius, Point{rightX, -half - rise});
}

// Axes, centre lines, dimension lines and label anchors: points 77, 78 and 113 to 130.
void buildDimensionLines(const Symbols& s, BoltDrawing& g) {
    const float half = s.d / 2.0f;
    const float xd = (s.L + s.w) + half;
    set(g, 77, -1.0f, 0.0f);
    set(g, 78, (s.L + s.w) + 1.0f, 0.0f);
    set(g, 113, (-s.d - half) - 1.0f, 0.0f);
    set(g, 114, (-s.d + half) + 1.0f, 0.0f);
    set(g, 115, -s.d, -half - 1.0f);
    set(g, 116, -s.d, half + 1.0f);
    set(g, 117, 0.0f, -s.d);
    set(g, 118, 1.0f, -s.d + 1.0f);
    set(g, 119, 1.0f, -s.d - 1.0f);
    set(g, 120, s.L, -s.d);
    set(g, 121, s.L - 1.0f, -s.d + 1.0f);
    set(g, 122, s.L - 1.0f, -s.d - 1.0f);
    set(g, 123, xd, half);
    set(g, 124, xd - 1.0f, half - 1.0f);
    set(g, 125, xd + 1.0f, half - 1.0f);
    set(g, 126, xd, -half);
    set(g, 127, xd + 1.0f, -half + 1.0f);
    set(g, 128, xd - 1.0f, -half + 1.0f);
    // The "L" label sits at the integer half of the shank length.
    set(g, 129, static_cast<float>(s.shank / 2) + s.b, -s.d);
    set(g, 130, xd, 2.5f);
}

void join(BoltDrawing& g, int entry, int from, int to) { g.edges[entry - 1] = Edge{from, to}; }

// Entries first to last join points i + shift and i + shift + 1.
void joinRun(BoltDrawing& g, int first, int last, int shift) {
    for (int i = first; i <= last; ++i) join(g, i, i + shift, i + shift + 1);
}

// The side view's edges, entries 1 to 28.
void buildSideEdges(BoltDrawing& g) {
    joinRun(g, 1, 5, 0);
    join(g, 6, 6, 7);
    join(g, 7, 1, 8);
    join(g, 8, 1, 6);
    joinRun(g, 9, 11, 0);
    join(g, 12, 12, 9);
    joinRun(g, 13, 17, 0);
    join(g, 18, 18, 13);
    join(g, 19, 2, 5);
    join(g, 20, 14, 17);
    join(g, 21, 16, 19);
    join(g, 22, 15, 20);
    join(g, 23, 21, 22);
    join(g, 24, 23, 24);
    join(g, 25, 25, 26);
    join(g, 26, 28, 21);
    join(g, 27, 27, 22);
    join(g, 28, 28, 27);
}

// End view and run-out edges, entries 29 to 115.
void buildArcEdges(BoltDrawing& g) {
    joinRun(g, 29, 51, 0);
    join(g, 52, 52, 29);
    joinRun(g, 53, 75, 0);
    join(g, 76, 76, 53);
    join(g, 77, 33, 51);
    join(g, 78, 39, 45);
    joinRun(g, 79, 95, 0);
    join(g, 96, 4, 97);
    joinRun(g, 97, 99, 0);
    join(g, 100, 100, 12);
    join(g, 101, 11, 101);
    joinRun(g, 102, 104, -1);
    join(g, 105, 104, 18);
    join(g, 106, 9, 105);
    joinRun(g, 107, 109, -2);
    join(g, 110, 108, 3);
    join(g, 111, 13, 109);
    joinRun(g, 112, 114, -3);
    join(g, 115, 112, 10);
}

// Centre lines, dimension lines and extension lines, entries 116 to 132.
void buildDimensionEdges(BoltDrawing& g) {
    join(g, 116, 77, 78);
    join(g, 117, 113, 114);
    join(g, 118, 115, 116);
    join(g, 119, 117, 118);
    join(g, 120, 117, 119);
    join(g, 121, 117, 120);
    join(g, 122, 120, 121);
    join(g, 123, 120, 122);
    join(g, 124, 123, 124);
    join(g, 125, 123, 125);
    join(g, 126, 123, 126);
    join(g, 127, 126, 127);
    join(g, 128, 126, 128);
    join(g, 129, 1, 117);
    join(g, 130, 15, 120);
    join(g, 131, 17, 123);
    join(g, 132, 14, 126);
}

}  // namespace

void BuildBolt(const DimensionRecord& record, BoltDrawing& drawing) {
    drawing = BoltDrawing{};
    const Symbols s = symbolsOf(record);
    buildSideView(s, drawing);
    buildArcs(s, drawing);
    buildDimensionLines(s, drawing);
    buildSideEdges(drawing);
    buildArcEdges(drawing);
    buildDimensionEdges(drawing);
}
