// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/threads.h"

#include <BRepTools_WireExplorer.hxx>
#include <Geom_Plane.hxx>
#include <Precision.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <unordered_map>

#include "model/facets.h"

namespace {

// Facets round the axis: a chord of 15 degrees stays within 0.9 % of the radius.
constexpr int kColumns = 24;
// The nut's thread stands this many pitches off the stud's, radially.
constexpr double kClearance = 0.02;

const double kH = std::sqrt(3.0) / 2.0;  // the fundamental triangle's height, in pitches

// The thread's profile in one pitch, as its distance u from the crest's middle (0 to P / 2),
// from the sharp V of the fundamental triangle.
double SharpV(const Stud& s, double u) {
    return s.d / 2.0 + kH * s.pitch / 8.0 - std::sqrt(3.0) * u;
}

// The helices' places in one pitch, from the crest's start: where the stud's profile turns.
std::vector<double> StudBreaks(const Stud& s) {
    const double p = s.pitch;
    const double root = (s.d / 2.0 + kH * p / 8.0 - s.minor / 2.0) / std::sqrt(3.0);
    return {-p / 16.0, p / 16.0, root, p - root};
}

// The same for the nut's profile: its root flat against the stud's crest, its crest at D1.
std::vector<double> NutBreaks(const Stud& s) {
    const double p = s.pitch;
    const double crest = (0.75 * kH * p + kClearance * p) / std::sqrt(3.0);
    return {-p / 16.0, p / 16.0, crest, p - crest};
}

double DistanceFromCrest(const Stud& s, double psi) {
    const double u = std::fmod(std::fmod(psi, s.pitch) + s.pitch, s.pitch);
    return std::min(u, s.pitch - u);
}

double StudProfile(const Stud& s, double psi) {
    return std::clamp(SharpV(s, DistanceFromCrest(s, psi)), s.minor / 2.0, s.d / 2.0);
}

double NutProfile(const Stud& s, double psi) {
    const double gap = kClearance * s.pitch;
    return std::clamp(SharpV(s, DistanceFromCrest(s, psi)) + gap, NutMinorDiameter(s) / 2.0,
                      s.d / 2.0 + gap);
}

// The facets of a surface r = radius(psi, z) round Z between two planes, along the helices
// z = axial(psi + P q / kColumns) at the angles 2 pi q / kColumns. Points beyond a plane are
// pressed onto it, where each column's points meet in one: radius must give one value there
// for any psi. The two planes' loops are left open for the caller to close.
class HelicalSurface {
public:
    HelicalSurface(const Stud& stud, std::vector<double> breaks, double low, double high,
                   std::function<double(double)> axial,
                   std::function<double(double, double)> radius, bool outward)
        : stud_(stud),
          low_(low),
          high_(high),
          axial_(std::move(axial)),
          radius_(std::move(radius)),
          outward_(outward),
          breaks_(std::move(breaks)) {}

    // Adds the facets; the loops at the two planes, counter-clockwise round +Z, are kept.
    void Build(FacetBuilder& facets) {
        const int bands = static_cast<int>(breaks_.size());
        const double p = stud_.pitch;
        const int first = static_cast<int>(std::floor((low_ - 2.0 * p) / p)) * kColumns;
        const int last = static_cast<int>(std::ceil((high_ + 2.0 * p) / p)) * kColumns;
        std::vector<std::vector<Facet>> strips(kColumns);
        for (int q = first; q < last; ++q) {
            auto& strip = strips[((q % kColumns) + kColumns) % kColumns];
            for (int band = 0; band < bands; ++band) {
                const int a = Point(facets, band, q);
                const int b = Point(facets, band, q + 1);
                const int c = Upper(facets, band, q + 1);
                const int d = Upper(facets, band, q);
                Keep(facets, strip, a, b, c);
                Keep(facets, strip, a, c, d);
            }
        }
        std::vector<std::vector<int>> polygons;
        for (const auto& strip : strips) Merge(strip, polygons);
        for (int j = 0; j < kColumns; ++j) {
            lowLoop_.push_back(ids_.at(Key(kLow, j)));
            highLoop_.push_back(ids_.at(Key(kHigh, j)));
        }
        Simplify(facets, polygons);
        for (const std::vector<int>& polygon : polygons) facets.AddPolygon(polygon);
    }

    const std::vector<int>& LowLoop() const { return lowLoop_; }
    const std::vector<int>& HighLoop() const { return highLoop_; }

private:
    enum Side { kInside = 0, kLow = 1, kHigh = 2 };

    static std::int64_t Key(int side, std::int64_t index) { return index * 4 + side; }

    // The point of helix band at step q; the band past the last is the first a turn later.
    int Upper(FacetBuilder& facets, int band, int q) {
        const int bands = static_cast<int>(breaks_.size());
        return band + 1 < bands ? Point(facets, band + 1, q) : Point(facets, 0, q + kColumns);
    }

    int Point(FacetBuilder& facets, int band, int q) {
        const double psi = breaks_[band];
        const double z = axial_(psi + stud_.pitch * q / kColumns);
        const int column = ((q % kColumns) + kColumns) % kColumns;
        const int bands = static_cast<int>(breaks_.size());
        // Points a hair's breadth from a plane go onto it, leaving no sliver facets there.
        const double snap = 1e-3 * stud_.pitch;
        const Side side = z <= low_ + snap ? kLow : z >= high_ - snap ? kHigh : kInside;
        const std::int64_t key =
            Key(side, side == kInside ? static_cast<std::int64_t>(q) * bands + band : column);
        const auto found = ids_.find(key);
        if (found != ids_.end()) return found->second;
        const double zz = side == kLow ? low_ : side == kHigh ? high_ : z;
        const double r = radius_(psi, zz);
        const double angle = 2.0 * std::numbers::pi * column / kColumns;
        const int id = facets.AddPoint(gp_Pnt(r * std::cos(angle), r * std::sin(angle), zz));
        ids_.emplace(key, id);
        return id;
    }

    struct Facet {
        std::array<int, 3> ids;  // counter-clockwise seen from outside
        gp_XYZ normal;           // of unit length
        double offset;           // the plane: normal . x = offset
    };

    void Keep(FacetBuilder& facets, std::vector<Facet>& strip, int a, int b, int c) const {
        if (a == b || b == c || a == c) return;
        std::array<int, 3> ids =
            outward_ ? std::array<int, 3>{a, b, c} : std::array<int, 3>{a, c, b};
        const gp_XYZ p0 = facets.Point(ids[0]).XYZ();
        gp_XYZ n = (facets.Point(ids[1]).XYZ() - p0).Crossed(facets.Point(ids[2]).XYZ() - p0);
        n.Normalize();
        strip.push_back(Facet{ids, n, n.Dot(p0)});
    }

    // The facets of one strip between two columns, those in one plane and next to each other
    // made one face: the crests, roots and the plain shank become a face each.
    static void Merge(const std::vector<Facet>& strip, std::vector<std::vector<int>>& polygons) {
        const size_t n = strip.size();
        std::vector<size_t> group(n);
        for (size_t i = 0; i < n; ++i) group[i] = i;
        auto root = [&group](size_t i) {
            while (group[i] != i) i = group[i] = group[group[i]];
            return i;
        };
        std::unordered_map<std::uint64_t, size_t> byEdge;
        auto edgeKey = [](int a, int b) {
            return (static_cast<std::uint64_t>(std::min(a, b)) << 32) |
                   static_cast<std::uint32_t>(std::max(a, b));
        };
        for (size_t i = 0; i < n; ++i) {
            for (int k = 0; k < 3; ++k) {
                const std::uint64_t key = edgeKey(strip[i].ids[k], strip[i].ids[(k + 1) % 3]);
                const auto [found, added] = byEdge.emplace(key, i);
                if (added) continue;
                const Facet& other = strip[found->second];
                const bool coplanar = strip[i].normal.Dot(other.normal) > 1.0 - 1e-12 &&
                                      std::abs(strip[i].offset - other.offset) < 1e-9;
                if (coplanar) group[root(i)] = root(found->second);
            }
        }
        std::unordered_map<size_t, std::vector<size_t>> members;
        for (size_t i = 0; i < n; ++i) members[root(i)].push_back(i);
        for (const auto& [leader, list] : members) {
            std::vector<int> loop = list.size() > 1 ? Boundary(strip, list) : std::vector<int>{};
            if (loop.empty()) {
                for (const size_t i : list)
                    polygons.emplace_back(strip[i].ids.begin(), strip[i].ids.end());
            } else {
                polygons.push_back(std::move(loop));
            }
        }
    }

    // The boundary of facets that make one simple polygon, in order; empty when it is not one.
    static std::vector<int> Boundary(const std::vector<Facet>& strip,
                                     const std::vector<size_t>& list) {
        std::unordered_map<std::uint64_t, int> count;
        auto directed = [](int a, int b) {
            return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b);
        };
        for (const size_t i : list) {
            for (int k = 0; k < 3; ++k) {
                const int a = strip[i].ids[k];
                const int b = strip[i].ids[(k + 1) % 3];
                if (count.erase(directed(b, a)) == 0) count[directed(a, b)] = 1;
            }
        }
        std::unordered_map<int, int> next;
        for (const auto& [key, ignored] : count) {
            const int a = static_cast<int>(key >> 32);
            if (!next.emplace(a, static_cast<int>(key & 0xffffffffu)).second) return {};
        }
        std::vector<int> loop;
        int at = next.begin()->first;
        do {
            loop.push_back(at);
            const auto found = next.find(at);
            if (found == next.end() || loop.size() > next.size()) return {};
            at = found->second;
        } while (at != loop.front());
        if (loop.size() != next.size()) return {};
        return loop;
    }

    // Leaves out the points that only split a straight edge between two merged faces, such as
    // the shank's, where each column's line would otherwise carry every helix's point.
    void Simplify(const FacetBuilder& facets, std::vector<std::vector<int>>& polygons) const {
        std::unordered_map<int, int> uses;
        for (const auto& polygon : polygons) {
            for (const int id : polygon) ++uses[id];
        }
        for (const int id : lowLoop_) uses[id] += 2;
        for (const int id : highLoop_) uses[id] += 2;
        for (auto& polygon : polygons) {
            const size_t n = polygon.size();
            if (n <= 3) continue;
            std::vector<int> kept;
            for (size_t i = 0; i < n; ++i) {
                const int id = polygon[i];
                const gp_XYZ a = facets.Point(polygon[(i + n - 1) % n]).XYZ();
                const gp_XYZ b = facets.Point(id).XYZ();
                const gp_XYZ c = facets.Point(polygon[(i + 1) % n]).XYZ();
                const bool straight = (b - a).Crossed(c - b).Modulus() <=
                                      1e-12 * (b - a).Modulus() * (c - b).Modulus();
                if (uses[id] != 2 || !straight) kept.push_back(id);
            }
            polygon = std::move(kept);
        }
    }

    const Stud& stud_;
    double low_, high_;
    std::function<double(double)> axial_;
    std::function<double(double, double)> radius_;
    bool outward_;
    std::vector<double> breaks_;
    std::unordered_map<std::int64_t, int> ids_;
    std::vector<int> lowLoop_, highLoop_;
};

// The normal of a wire's corners by Newell's rule, in the wire's own direction.
gp_XYZ LoopNormal(const TopoDS_Wire& wire) {
    std::vector<gp_XYZ> corners;
    for (BRepTools_WireExplorer e(wire); e.More(); e.Next()) {
        // Points along each edge, in the wire's direction: sound for arcs and whole circles.
        const BRepAdaptor_Curve curve(e.Current());
        const bool forward = e.Current().Orientation() != TopAbs_REVERSED;
        for (int i = 0; i < 4; ++i) {
            const double t = forward ? i / 4.0 : 1.0 - i / 4.0;
            corners.push_back(curve
                                  .Value(curve.FirstParameter() +
                                         t * (curve.LastParameter() - curve.FirstParameter()))
                                  .XYZ());
        }
    }
    gp_XYZ normal(0.0, 0.0, 0.0);
    for (size_t i = 0; i < corners.size(); ++i) {
        const gp_XYZ& a = corners[i];
        const gp_XYZ& b = corners[(i + 1) % corners.size()];
        normal += gp_XYZ((a.Y() - b.Y()) * (a.Z() + b.Z()), (a.Z() - b.Z()) * (a.X() + b.X()),
                         (a.X() - b.X()) * (a.Y() + b.Y()));
    }
    return normal;
}

// The phase the right-hand thread is shifted by, over the stretch between the threads, so that
// a nut at either end's place meets the same thread: one nut shape fits both.
double RightShift(const Stud& s) {
    const double left = s.Protrusion();
    const double right = s.length - s.Protrusion() - s.nutHeight;
    return std::fmod(right - left, s.pitch);
}

}  // namespace

PartSolid ModelledStud(const Stud& s) {
    const double L = s.length;
    const double shift = RightShift(s);
    // The stretch: the part between the complete threads, or between the nuts' inner faces
    // where the shank is shorter than a pitch.
    double from = s.b;
    double to = L - s.b;
    if (to - from < s.pitch) {
        from = s.Protrusion() + s.nutHeight;
        to = L - s.Protrusion() - s.nutHeight;
    }
    const double stretch = (to - from + shift) / (to - from);
    auto axial = [=](double u) {
        if (u <= from) return u;
        if (u >= to) return u + shift;
        return from + (u - from) * stretch;
    };
    auto radius = [&s, L](double psi, double z) {
        const double crest = s.d / 2.0;
        const double root = s.minor / 2.0;
        // The root rises to the crest over each run-out.
        const double fromEnd = std::min(z, L - z);
        const double floor =
            s.runout > 0.0
                ? root + (crest - root) * std::clamp((fromEnd - s.b) / s.runout, 0.0, 1.0)
                : (fromEnd > s.b ? crest : root);
        const double chamfer = root + fromEnd;
        return std::min(chamfer, std::max(StudProfile(s, psi), floor));
    };
    FacetBuilder facets;
    HelicalSurface surface(s, StudBreaks(s), 0.0, L, axial, radius, true);
    surface.Build(facets);
    std::vector<int> bottom(surface.LowLoop().rbegin(), surface.LowLoop().rend());
    facets.AddPolygon(bottom);
    facets.AddPolygon(surface.HighLoop());
    // The modelled thread shows itself; its faces keep the stud's colour.
    return PartSolid{facets.Solid(), {}};
}

PartSolid ModelledNut(const Stud& s) {
    const double m = s.nutHeight;
    const double gap = kClearance * s.pitch;
    const double left = s.Protrusion();
    auto axial = [left](double u) { return u - left; };
    auto radius = [&s, m, gap](double psi, double z) {
        const double sink = s.d / 2.0 + gap - std::min(z, m - z);
        return std::max(NutProfile(s, psi), sink);
    };
    FacetBuilder facets;
    HelicalSurface surface(s, NutBreaks(s), 0.0, m, axial, radius, false);
    surface.Build(facets);
    // The hexagon, chamfers and bearing faces of the plain nut, the bearing faces holed by the
    // thread's loops instead of the plain bore.
    const TopoDS_Shape body = NutBody(s, NutMinorDiameter(s) / 2.0);
    for (TopExp_Explorer e(body, TopAbs_FACE); e.More(); e.Next()) {
        const TopoDS_Face face = TopoDS::Face(e.Current());
        BRepAdaptor_Surface surf(face);
        if (surf.GetType() == GeomAbs_Cylinder) continue;
        if (surf.GetType() != GeomAbs_Plane ||
            std::abs(surf.Plane().Axis().Direction().Z()) < 0.5) {
            facets.AddFace(face);
            continue;
        }
        const bool top = surf.Plane().Location().Z() > m / 2.0;
        const gp_Dir outside(0.0, 0.0, top ? 1.0 : -1.0);
        // The outer wire counter-clockwise seen from outside, the hole clockwise.
        TopoDS_Wire outer = BRepTools::OuterWire(face);
        if (LoopNormal(outer).Dot(outside.XYZ()) < 0.0) outer.Reverse();
        std::vector<int> hole = top ? surface.HighLoop() : surface.LowLoop();
        if (top) std::reverse(hole.begin(), hole.end());
        BRep_Builder builder;
        TopoDS_Face holed;
        builder.MakeFace(holed, new Geom_Plane(gp_Pln(gp_Pnt(0.0, 0.0, top ? m : 0.0), outside)),
                         Precision::Confusion());
        builder.Add(holed, outer);
        builder.Add(holed, facets.Loop(hole));
        facets.AddFace(holed);
    }
    return PartSolid{facets.Solid(), {}};
}
