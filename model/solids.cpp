// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/solids.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <numbers>
#include <utility>

#include <BRepAdaptor_Surface.hxx>

namespace {

const gp_Ax1 kAxis(gp_Pnt(0.0, 0.0, 0.0), gp_Dir(0.0, 0.0, 1.0));

// The solid swept by a closed profile of (radius, z) points in the XZ plane, once round Z.
TopoDS_Shape Revolved(const std::vector<std::pair<double, double>>& profile) {
    BRepBuilderAPI_MakePolygon polygon;
    for (const auto& [r, z] : profile) polygon.Add(gp_Pnt(r, 0.0, z));
    polygon.Close();
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(polygon.Wire(), true);
    return BRepPrimAPI_MakeRevol(face, kAxis, 2.0 * std::numbers::pi, true).Shape();
}

}  // namespace

double StudChamfer(const Stud& stud) { return (stud.d - stud.minor) / 2.0; }

double NutMinorDiameter(const Stud& stud) {
    return stud.d - 1.25 * std::sqrt(3.0) / 2.0 * stud.pitch;
}

PartSolid PlainStud(const Stud& stud) {
    const double crest = stud.d / 2.0;
    const double c = StudChamfer(stud);
    const double L = stud.length;
    PartSolid part;
    // The crest is split at b from each end, so each thread zone is a face of its own.
    part.shape = Revolved({{0.0, 0.0},
                           {crest - c, 0.0},
                           {crest, c},
                           {crest, stud.b},
                           {crest, L - stud.b},
                           {crest, L - c},
                           {crest - c, L},
                           {0.0, L}});
    for (TopExp_Explorer e(part.shape, TopAbs_FACE); e.More(); e.Next()) {
        const TopoDS_Face& face = TopoDS::Face(e.Current());
        BRepAdaptor_Surface surface(face);
        if (surface.GetType() != GeomAbs_Cylinder) continue;
        GProp_GProps props;
        BRepGProp::SurfaceProperties(face, props);
        const double z = props.CentreOfMass().Z();
        if (z < stud.b || z > L - stud.b) part.threadFaces.push_back(face);
    }
    return part;
}

TopoDS_Shape NutBody(const Stud& stud, double boreRadius) {
    const double s = stud.acrossFlats;
    const double e = stud.AcrossCorners();
    const double m = stud.nutHeight;
    // The hexagon's corners on +Y and -Y, its flats facing X.
    BRepBuilderAPI_MakePolygon hexagon;
    for (int i = 0; i < 6; ++i) {
        const double a = (90.0 + 60.0 * i) * std::numbers::pi / 180.0;
        hexagon.Add(gp_Pnt(e / 2.0 * std::cos(a), e / 2.0 * std::sin(a), 0.0));
    }
    hexagon.Close();
    const TopoDS_Face base = BRepBuilderAPI_MakeFace(hexagon.Wire(), true);
    const TopoDS_Shape prism = BRepPrimAPI_MakePrism(base, gp_Vec(0.0, 0.0, m)).Shape();
    // The 30 degree chamfer: a cone from the circle s on each bearing face, out past the corners.
    const double out = e / 2.0 + 1.0;
    const double rise = (out - s / 2.0) * std::tan(std::numbers::pi / 6.0);
    const TopoDS_Shape ring = Revolved({{boreRadius, 0.0},
                                        {s / 2.0, 0.0},
                                        {out, rise},
                                        {out, m - rise},
                                        {s / 2.0, m},
                                        {boreRadius, m}});
    return BRepAlgoAPI_Common(prism, ring).Shape();
}

PartSolid PlainNut(const Stud& stud) {
    return PartSolid{NutBody(stud, NutMinorDiameter(stud) / 2.0), {}};
}

double VolumeOf(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    return props.Mass();
}
