// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/boltmodel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kCentreOvershoot = 3.0;  // paper millimetres past the outline
constexpr double kLeastViewGap = 12.0;    // model millimetres between the two views
// The thin root arc of the end view leaves its upper right quarter open.
constexpr double kRootArcStart = 100.0;
constexpr double kRootArcEnd = 350.0;
constexpr double kBreakGap = 5.0;  // paper millimetres between the break lines
constexpr double kBreakOvershoot = 1.0;
constexpr int kBreakZigs = 4;

class ModelBuilder {
public:
    explicit ModelBuilder(BoltModel& model) : m_(model) {}

    // A line at true lengths, drawn where the interrupted view puts it: a line across the break
    // becomes its two ends, one each side.
    void Line(LineClass k, Vec2 a, Vec2 b) {
        if (m_.Interrupted() && a.y == b.y && std::min(a.x, b.x) < m_.breakTo &&
            std::max(a.x, b.x) > m_.breakFrom) {
            const double left = std::min(a.x, b.x);
            const double right = std::max(a.x, b.x);
            if (left < m_.breakFrom) Drawn(k, Vec2{left, a.y}, Vec2{m_.breakFrom, a.y});
            if (right > m_.breakTo) Drawn(k, Vec2{m_.breakTo, a.y}, Vec2{right, a.y});
            return;
        }
        Drawn(k, a, b);
    }

    // A line along the axis at height y from x0 to x1, left out where a nut hides it.
    void Axial(LineClass k, double y, double x0, double x1) {
        for (const double face : m_.nutFaces) {
            const double end = face + m_.stud.nutHeight;
            if (face >= x1 || end <= x0) continue;
            if (face > x0) Line(k, Vec2{x0, y}, Vec2{face, y});
            x0 = std::max(x0, end);
        }
        if (x1 > x0) Line(k, Vec2{x0, y}, Vec2{x1, y});
    }

    // The arc through three points of the model, counter-clockwise from a through b to c.
    void ArcThrough(Vec2 a, Vec2 b, Vec2 c) {
        const double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
        const double aa = a.x * a.x + a.y * a.y;
        const double bb = b.x * b.x + b.y * b.y;
        const double cc = c.x * c.x + c.y * c.y;
        const Vec2 o{(aa * (b.y - c.y) + bb * (c.y - a.y) + cc * (a.y - b.y)) / d,
                     (aa * (c.x - b.x) + bb * (a.x - c.x) + cc * (b.x - a.x)) / d};
        auto degrees = [o](Vec2 p) {
            return std::atan2(p.y - o.y, p.x - o.x) * 180.0 / std::numbers::pi;
        };
        double start = degrees(a);
        double end = degrees(c);
        // Counter-clockwise from a must pass b; otherwise run from c to a.
        auto sweep = [](double from, double to) { return std::fmod(to - from + 720.0, 360.0); };
        if (sweep(start, degrees(b)) > sweep(start, end)) std::swap(start, end);
        const double shift = m_.Shown(b.x) - b.x;  // the side of the break the arc lies on
        m_.arcs.push_back(ArcItem{LineClass::kOutline, Vec2{o.x + shift, o.y},
                                  std::hypot(a.x - o.x, a.y - o.y), start, end});
    }

private:
    void Drawn(LineClass k, Vec2 a, Vec2 b) {
        m_.lines.push_back(LineItem{k, Vec2{m_.Shown(a.x), a.y}, Vec2{m_.Shown(b.x), b.y}});
    }

    BoltModel& m_;
};

// The stud of the front view: chamfered ends, crest, root, thread ends and run-outs.
void AddStud(ModelBuilder& mb, const BoltModel& m) {
    const Stud& s = m.stud;
    const double crest = s.d / 2.0;
    const double root = crest - m.threadDepth;
    const double c = m.chamfer;
    const double L = s.length;
    const LineClass thick = LineClass::kOutline;
    const LineClass thin = LineClass::kThread;
    for (const double side : {1.0, -1.0}) {
        mb.Axial(thick, side * crest, c, L - c);
        mb.Axial(thin, side * root, 0.0, s.b);
        mb.Axial(thin, side * root, L - s.b, L);
        mb.Line(thick, Vec2{0.0, side * (crest - c)}, Vec2{c, side * crest});
        mb.Line(thick, Vec2{L, side * (crest - c)}, Vec2{L - c, side * crest});
        // The run-out beyond the complete thread, thin and slanted up to the crest.
        mb.Line(thin, Vec2{s.b, side * root}, Vec2{s.b + s.runout, side * crest});
        mb.Line(thin, Vec2{L - s.b, side * root}, Vec2{L - s.b - s.runout, side * crest});
    }
    mb.Line(thick, Vec2{0.0, c - crest}, Vec2{0.0, crest - c});
    mb.Line(thick, Vec2{L, c - crest}, Vec2{L, crest - c});
    mb.Line(thick, Vec2{s.b, -crest}, Vec2{s.b, crest});
    mb.Line(thick, Vec2{L - s.b, -crest}, Vec2{L - s.b, crest});
}

// A nut seen across its corners: three faces, the 30 degree chamfer cutting each corner back by
// (e - s) / 2 tan 30 and meeting each face in a curve, drawn as the arc through its three points.
void AddNutFront(ModelBuilder& mb, const Stud& s, double left) {
    const double e = s.AcrossCorners();
    const double cut = (e - s.acrossFlats) / 2.0 * std::tan(std::numbers::pi / 6.0);
    const double right = left + s.nutHeight;
    const LineClass k = LineClass::kOutline;
    for (const double y : {e / 2.0, e / 4.0, -e / 4.0, -e / 2.0}) {
        mb.Line(k, Vec2{left + cut, y}, Vec2{right - cut, y});
    }
    for (const auto& [x, inward] : {std::pair{left, 1.0}, std::pair{right, -1.0}}) {
        const double x1 = x + inward * cut;
        mb.Line(k, Vec2{x, -s.acrossFlats / 2.0}, Vec2{x, s.acrossFlats / 2.0});
        for (const double side : {1.0, -1.0}) {
            mb.Line(k, Vec2{x, side * s.acrossFlats / 2.0}, Vec2{x1, side * e / 2.0});
        }
        // The face between the corners at y0 and y1 touches the end face at its middle.
        const double faces[3][2] = {{-e / 4.0, e / 4.0}, {e / 4.0, e / 2.0}, {-e / 2.0, -e / 4.0}};
        for (const auto& face : faces) {
            const double y0 = face[0];
            const double y1 = face[1];
            mb.ArcThrough(Vec2{x1, y0}, Vec2{x, (y0 + y1) / 2.0}, Vec2{x1, y1});
        }
    }
}

// The view from the right: the nut's hexagon with corners up and down and its chamfer circle,
// the thread's crest circle and three quarters of its root.
void AddEndView(ModelBuilder& mb, BoltModel& m, double scale) {
    const Stud& s = m.stud;
    const Vec2 o = m.endCentre;
    double reach = s.d / 2.0;
    if (s.nuts > 0) {
        const double e = s.AcrossCorners();
        for (int i = 0; i < 6; ++i) {
            const double a0 = (90.0 + 60.0 * i) * std::numbers::pi / 180.0;
            const double a1 = a0 + std::numbers::pi / 3.0;
            mb.Line(LineClass::kOutline,
                    Vec2{o.x + e / 2.0 * std::cos(a0), o.y + e / 2.0 * std::sin(a0)},
                    Vec2{o.x + e / 2.0 * std::cos(a1), o.y + e / 2.0 * std::sin(a1)});
        }
        m.circles.push_back(CircleItem{LineClass::kOutline, o, s.acrossFlats / 2.0});
        reach = e / 2.0;
    }
    m.circles.push_back(CircleItem{LineClass::kOutline, o, s.d / 2.0});
    m.arcs.push_back(
        ArcItem{LineClass::kThread, o, s.d / 2.0 - m.threadDepth, kRootArcStart, kRootArcEnd});
    const double over = reach + kCentreOvershoot / scale;
    mb.Line(LineClass::kCenter, Vec2{o.x - over, o.y}, Vec2{o.x + over, o.y});
    mb.Line(LineClass::kCenter, Vec2{o.x, o.y - over}, Vec2{o.x, o.y + over});
}

// The break lines of the interrupted shank: thin zigzags across it, a little beyond the crest,
// at both ends of the gap.
void AddBreakLines(BoltModel& m) {
    const double reach = m.stud.d / 2.0 + kBreakOvershoot;
    const double zig = m.stud.d / 12.0;
    for (const double x : {m.Shown(m.breakFrom), m.Shown(m.breakTo)}) {
        for (int i = 0; i < kBreakZigs; ++i) {
            const double y0 = -reach + 2.0 * reach * i / kBreakZigs;
            const double y1 = -reach + 2.0 * reach * (i + 1) / kBreakZigs;
            const double x0 = x + (i % 2 == 0 ? -zig : zig);
            const double x1 = x + (i % 2 == 0 ? zig : -zig);
            m.lines.push_back(LineItem{LineClass::kThread, Vec2{i == 0 ? x : x0, y0},
                                       Vec2{i + 1 == kBreakZigs ? x : x1, y1}});
        }
    }
}

}  // namespace

double BoltModel::Shown(double x) const {
    if (!Interrupted() || x <= breakFrom) return x;
    return x - (breakTo - breakFrom) + breakGap;
}

double BoltModel::ShankMiddle() const {
    if (!Interrupted()) return stud.length / 2.0;
    return (stud.b + stud.runout + breakFrom) / 2.0;
}

BoltModel MakeBoltModel(const Stud& stud, double scale, double drawnLength) {
    BoltModel m{};
    m.stud = stud;
    // Crest and root at least kLeastLineGap apart on paper, the root at least d / 5 across (at
    // 1:5 that holds every size; at 1:10 the smallest ones cannot keep both).
    m.threadDepth =
        std::min(std::max((stud.d - stud.minor) / 2.0, kLeastLineGap / scale), 0.4 * stud.d);
    m.chamfer = m.threadDepth;
    m.nutFaces = NutFaces(stud);
    const double reach = stud.nuts > 0 ? stud.AcrossCorners() / 2.0 : stud.d / 2.0;
    m.endCentre = Vec2{-(std::max(kLeastViewGap, 0.5 * stud.d) + reach), 0.0};
    if (drawnLength > 0.0 && drawnLength < stud.length) {
        m.breakGap = kBreakGap / scale;
        const double removed = stud.length - drawnLength + m.breakGap;
        m.breakFrom = (stud.length - removed) / 2.0;
        m.breakTo = m.breakFrom + removed;
    }

    ModelBuilder mb(m);
    AddStud(mb, m);
    for (const double face : m.nutFaces) AddNutFront(mb, stud, face);
    const double over = kCentreOvershoot / scale;
    mb.Line(LineClass::kCenter, Vec2{-over, 0.0}, Vec2{stud.length + over, 0.0});
    if (m.Interrupted()) AddBreakLines(m);
    AddEndView(mb, m, scale);
    return m;
}

double FrontHalfHeight(const BoltModel& model) {
    return model.stud.nuts > 0 ? model.stud.AcrossCorners() / 2.0 : model.stud.d / 2.0;
}

Box BoundsOf(const BoltModel& model) {
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    auto add = [&box](Vec2 p) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    };
    for (const LineItem& line : model.lines) {
        add(line.from);
        add(line.to);
    }
    // Whole circles bound the arcs too: every arc lies inside the views' lines.
    for (const CircleItem& c : model.circles) {
        add(Vec2{c.centre.x - c.radius, c.centre.y - c.radius});
        add(Vec2{c.centre.x + c.radius, c.centre.y + c.radius});
    }
    if (box.left > box.right) box = Box{0.0, 0.0, 0.0, 0.0};
    return box;
}
