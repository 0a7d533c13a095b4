// SPDX-License-Identifier: GPL-2.0-or-later
// The stud and its nuts as the drawing shows them, in model millimetres: the front view with its
// axis on y = 0 from the stud's left end at x = 0, and the view from the right placed to its left
// (first-angle method). Threads follow ISO 6410-1; the nut is a regular hexagon of ISO 4032.
#pragma once

#include <vector>

#include "sheet/items.h"
#include "sheet/stud.h"

// Thin and thick lines stay this far apart on paper (ISO 128), the thread exaggerated if need be.
inline constexpr double kLeastLineGap = 0.7;

struct BoltModel {
    std::vector<LineItem> lines;
    std::vector<CircleItem> circles;
    std::vector<ArcItem> arcs;
    Stud stud;
    double threadDepth;            // drawn from crest to root: true, or exaggerated for the scale
    double chamfer;                // the 45 degree chamfer at each end, as deep as the thread
    Vec2 endCentre;                // the end view's centre
    std::vector<double> nutFaces;  // each nut's left face, left to right
    // An interrupted view (ISO 128-3x) leaves out the shank from breakFrom to breakTo (true
    // lengths along the stud) and draws what follows closer by that, less the break's gap.
    double breakFrom = 0.0;
    double breakTo = 0.0;
    double breakGap = 0.0;  // model millimetres between the two break lines
    bool Interrupted() const { return breakTo > breakFrom; }
    // Where a point at x along the stud is drawn.
    double Shown(double x) const;
    // The middle of the shank as drawn: the whole stud's, or the part left of the break.
    double ShankMiddle() const;
};

// The model drawn at that scale (paper millimetres a model millimetre). With a shorter length
// to draw than the stud's, the shank is interrupted in the middle so that the front view takes
// that length.
BoltModel MakeBoltModel(const Stud& stud, double scale, double drawnLength = 0.0);

// The half height of the front view: the nut's e / 2, or d / 2 without nuts.
double FrontHalfHeight(const BoltModel& model);

struct Box {
    double left, bottom, right, top;
};
// The box of every line, circle and arc of the model.
Box BoundsOf(const BoltModel& model);
