// SPDX-License-Identifier: GPL-2.0-or-later
// A solid bounded by planar polygons, built straight from its points: each edge made once and
// shared by the two faces it bounds, so no sewing is needed.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include <cstdint>
#include <unordered_map>
#include <vector>

class FacetBuilder {
public:
    int AddPoint(const gp_Pnt& point);
    const gp_Pnt& Point(int id) const { return points_[id]; }

    // The closed loop of points, in order; its edges are shared with every other loop that
    // runs through the same two points.
    TopoDS_Wire Loop(const std::vector<int>& ids);
    // A planar face bounded by the loop, facing the side from which the loop runs counter-
    // clockwise; the loop's points must lie in one plane. Returns the face made.
    TopoDS_Face AddPolygon(const std::vector<int>& ids);
    // A face made elsewhere, whose edges the loops here do not share unless built from them.
    void AddFace(const TopoDS_Face& face) { faces_.push_back(face); }

    // The solid of every face added; they must close.
    TopoDS_Shape Solid() const;

private:
    TopoDS_Edge EdgeOf(int from, int to);

    std::vector<gp_Pnt> points_;
    std::vector<TopoDS_Vertex> vertices_;
    std::unordered_map<std::uint64_t, TopoDS_Edge> edges_;  // keyed by the lower id first
    std::vector<TopoDS_Face> faces_;
};
