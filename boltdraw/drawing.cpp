// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/drawing.h"

#include "libphfc/phigs.h"

namespace {

constexpr int kOutline = 5;
constexpr int kRoot = 2;
constexpr int kCentre = 6;
constexpr int kDimension = 4;
constexpr int kAxes = 3;
constexpr float kLabelHeight = 0.006f;

// Axes table: the origin, the x axis end, the y axis end and the zero-length third axis.
const Point kAxesPoints[4] = {{0.0f, 0.0f}, {110.0f, 0.0f}, {0.0f, 50.0f}, {0.0f, 0.0f}};

struct ColourRun {
    int last;  // last edge entry of the run
    int colour;
};

const ColourRun kColourRuns[] = {
    {5, kOutline}, {7, kRoot},      {20, kOutline}, {22, kRoot},       {78, kOutline},
    {95, kRoot},   {115, kOutline}, {118, kCentre}, {132, kDimension},
};

void Line(int colour, Point from, Point to) {
    const float xs[2] = {from.x, to.x};
    const float ys[2] = {from.y, to.y};
    psplci_(colour);
    ppl_(2, xs, ys);
}

void Labels(int colour, Point first, const char* firstText, int firstLength, Point second,
            const char* secondText, int secondLength) {
    pstxci_(colour);
    pschh_(kLabelHeight);
    pstxal_(0, 0);
    ptx_(first.x, first.y, firstText, firstLength);
    ptx_(second.x, second.y, secondText, secondLength);
}

Point PointOf(const BoltDrawing& drawing, int number) { return drawing.points[number - 1]; }

void DrawEdges(const BoltDrawing& drawing) {
    for (int entry = 1; entry <= kBoltEdges; ++entry) {
        const Edge& edge = drawing.edges[entry - 1];
        Line(EdgeColour(entry), PointOf(drawing, edge.from), PointOf(drawing, edge.to));
    }
}

void DrawAxes() {
    for (int i = 1; i < 4; ++i) Line(kAxes, kAxesPoints[0], kAxesPoints[i]);
}

}  // namespace

int EdgeColour(int entry) {
    for (const ColourRun& run : kColourRuns) {
        if (entry <= run.last) return run.colour;
    }
    return kDimension;
}

void DrawPicture(const BoltDrawing& drawing) {
    pswkw_(1, 0.1f, 0.9f, 0.1f, 0.9f);
    pswkv_(1, 0.0f, 0.1f, 0.0f, 0.1f);
    DrawEdges(drawing);
    Labels(kDimension, PointOf(drawing, 129), "L", 1, PointOf(drawing, 130), " d", 2);
    DrawAxes();
    Labels(kAxes, kAxesPoints[2], " y", 2, kAxesPoints[1], "x", 1);
}
