// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/facets.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Plane.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pln.hxx>

int FacetBuilder::AddPoint(const gp_Pnt& point) {
    BRep_Builder builder;
    TopoDS_Vertex vertex;
    builder.MakeVertex(vertex, point, Precision::Confusion());
    points_.push_back(point);
    vertices_.push_back(vertex);
    return static_cast<int>(points_.size()) - 1;
}

TopoDS_Edge FacetBuilder::EdgeOf(int from, int to) {
    const bool forward = from < to;
    const auto low = static_cast<std::uint64_t>(forward ? from : to);
    const auto high = static_cast<std::uint64_t>(forward ? to : from);
    const std::uint64_t key = (low << 32) | high;
    auto found = edges_.find(key);
    if (found == edges_.end()) {
        const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(vertices_[low], vertices_[high]);
        found = edges_.emplace(key, edge).first;
    }
    return forward ? found->second : TopoDS::Edge(found->second.Reversed());
}

TopoDS_Wire FacetBuilder::Loop(const std::vector<int>& ids) {
    BRep_Builder builder;
    TopoDS_Wire wire;
    builder.MakeWire(wire);
    for (size_t i = 0; i < ids.size(); ++i) {
        builder.Add(wire, EdgeOf(ids[i], ids[(i + 1) % ids.size()]));
    }
    wire.Closed(true);
    return wire;
}

TopoDS_Face FacetBuilder::AddPolygon(const std::vector<int>& ids) {
    // Newell's normal: sound for any planar polygon, convex or not.
    gp_XYZ normal(0.0, 0.0, 0.0);
    for (size_t i = 0; i < ids.size(); ++i) {
        const gp_XYZ a = points_[ids[i]].XYZ();
        const gp_XYZ b = points_[ids[(i + 1) % ids.size()]].XYZ();
        normal += gp_XYZ((a.Y() - b.Y()) * (a.Z() + b.Z()), (a.Z() - b.Z()) * (a.X() + b.X()),
                         (a.X() - b.X()) * (a.Y() + b.Y()));
    }
    BRep_Builder builder;
    TopoDS_Face face;
    builder.MakeFace(face, new Geom_Plane(gp_Pln(points_[ids[0]], gp_Dir(normal))),
                     Precision::Confusion());
    builder.Add(face, Loop(ids));
    faces_.push_back(face);
    return face;
}

TopoDS_Shape FacetBuilder::Solid() const {
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    for (const TopoDS_Face& face : faces_) builder.Add(shell, face);
    shell.Closed(true);
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, shell);
    return solid;
}
