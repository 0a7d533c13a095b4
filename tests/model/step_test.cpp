// SPDX-License-Identifier: GPL-2.0-or-later
// The models of the real boltdraw read back through OCCT's STEP reader and as STL: the assembly
// tree, names, colours, valid solids, their boxes and volumes against closed forms, the
// modelled thread's section, stud and nut apart, and closed STL meshes.
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Quantity_Color.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "common/scratchdir.h"
#include "model/modelfiles.h"
#include "sheet/sizes.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct ModelCase {
    int size;    // 1 to 12
    int length;  // 0: the file's own
    int nuts;
    bool modelled;
};

std::string CaseName(const testing::TestParamInfo<ModelCase>& info) {
    const ModelCase& c = info.param;
    return "M" + std::to_string(static_cast<int>(StudOf(c.size).d)) + "x" +
           std::to_string(c.length) + "_" + std::to_string(c.nuts) + "nuts_" +
           (c.modelled ? "modelled" : "plain");
}

double Volume(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    return props.Mass();
}

Bnd_Box BoxOf(const TopoDS_Shape& shape) {
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, false, false);
    return box;
}

// The plain stud: the cylinder d less a 45 degree chamfer of depth c at each end.
double PlainStudVolume(double d, double length, double c) {
    const double r = d / 2.0;
    const double chamfer = r * r * c - (r * r * r - std::pow(r - c, 3.0)) / 3.0;
    return kPi * (r * r * length - 2.0 * chamfer);
}

// The area of the hexagon of across-flats s outside the circle of radius rho (s / 2 to e / 2).
double HexagonOutside(double s, double rho) {
    const double a = s / 2.0;
    const double segment = rho * rho * std::acos(a / rho) - a * std::sqrt(rho * rho - a * a);
    return std::sqrt(3.0) / 2.0 * s * s - (kPi * rho * rho - 6.0 * segment);
}

// The plain nut: the hexagon prism bored at that radius, less the 30 degree chamfer of each
// bearing face, which runs from the circle s out at 30 degrees to the face (Simpson's rule).
double PlainNutVolume(double s, double m, double bore) {
    const double e = 2.0 * s / std::sqrt(3.0);
    const double depth = (e - s) / 2.0 * std::tan(kPi / 6.0);
    const int steps = 2000;
    double chamfer = 0.0;
    for (int i = 0; i <= steps; ++i) {
        const double t = depth * i / steps;
        const double weight = (i == 0 || i == steps) ? 1.0 : (i % 2 ? 4.0 : 2.0);
        chamfer += weight * HexagonOutside(s, std::min(s / 2.0 + t / std::tan(kPi / 6.0), e / 2.0));
    }
    chamfer *= depth / steps / 3.0;
    return std::sqrt(3.0) / 2.0 * s * s * m - kPi * bore * bore * m - 2.0 * chamfer;
}

double NutMinor(const Stud& stud) { return stud.d - 1.25 * std::sqrt(3.0) / 2.0 * stud.pitch; }

class ModelFiles : public testing::TestWithParam<ModelCase> {
protected:
    void SetUp() override {
        const ModelCase& c = GetParam();
        stud_ = StudOf(c.size, c.length, c.nuts);
        std::string size = stud_.designation;
        if (c.length) size += "x" + std::to_string(c.length);
        const RunResult run = RunModel(
            {size, "--nuts", std::to_string(c.nuts), "--thread", c.modelled ? "modelled" : "plain",
             "--material", "8.8", "--nut-class", "8", dir_.File("m.step"), dir_.File("m.stl")});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        ASSERT_TRUE(ReadStep(dir_.File("m.step"), model_));
    }

    // The stud, and the nut when there is one, as parts of the assembly.
    const StepPart* Part(const std::string& name) const {
        for (const StepPart& part : model_.parts) {
            if (part.name == name) return &part;
        }
        return nullptr;
    }
    std::string NutName() const { return "Hexagon nut ISO 4032 " + stud_.designation; }

    ScratchDir dir_{"model-test"};
    Stud stud_;
    StepAssembly model_;
};

TEST_P(ModelFiles, AssemblyHoldsOneStudAndInstancesOfOneNut) {
    const int nuts = GetParam().nuts;
    EXPECT_EQ(model_.freeShapes, 1);
    std::string name = "Stud bolt DIN 2509 " + stud_.designation + " \u00D7 " +
                       std::to_string(static_cast<int>(stud_.length));
    EXPECT_EQ(NameOf(model_.parts.at(0).label), name);
    if (nuts > 0) name += " with " + std::to_string(nuts) + " \u00D7 ISO 4032 " + stud_.designation;
    EXPECT_EQ(model_.name, name);
    ASSERT_EQ(model_.parts.size(), static_cast<size_t>(1 + nuts));
    std::set<int> nutLabels;
    for (int i = 1; i <= nuts; ++i) {
        EXPECT_EQ(model_.parts[i].name, NutName());
        EXPECT_EQ(model_.instances[i], "nut " + std::to_string(i));
        nutLabels.insert(model_.parts[i].label.Tag());
        // Each nut sits where the drawing puts it, 2 P from its end.
        EXPECT_NEAR(model_.places[i].TranslationPart().Z(), NutFaces(stud_)[i - 1], 1e-6);
    }
    if (nuts > 0) {
        EXPECT_EQ(nutLabels.size(), 1u) << "the nuts are copies, not instances";
    }
    // Millimetres, as the file says.
    std::ifstream in(dir_.File("m.step"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("SI_UNIT(.MILLI.,.METRE.)"), std::string::npos);
}

TEST_P(ModelFiles, PartsAreValidSolidsOfTheirSize) {
    const StepPart* stud = Part("Stud bolt DIN 2509 " + stud_.designation + " \u00D7 " +
                                std::to_string(static_cast<int>(stud_.length)));
    ASSERT_NE(stud, nullptr);
    const std::vector<const StepPart*> parts = {stud, Part(NutName())};
    for (const StepPart* part : parts) {
        if (!part) continue;
        SCOPED_TRACE(part->name);
        int solids = 0;
        for (TopExp_Explorer e(part->shape, TopAbs_SOLID); e.More(); e.Next()) ++solids;
        EXPECT_EQ(solids, 1);
        EXPECT_TRUE(BRepCheck_Analyzer(part->shape).IsValid());
    }
    double x0, y0, z0, x1, y1, z1;
    BoxOf(stud->shape).Get(x0, y0, z0, x1, y1, z1);
    EXPECT_NEAR(z0, 0.0, 1e-4);
    EXPECT_NEAR(z1, stud_.length, 1e-4);
    EXPECT_NEAR(x1 - x0, stud_.d, 1e-3);
    EXPECT_NEAR(y1 - y0, stud_.d, 1e-3);
    if (const StepPart* nut = Part(NutName())) {
        BoxOf(nut->shape).Get(x0, y0, z0, x1, y1, z1);
        EXPECT_NEAR(x1 - x0, stud_.acrossFlats, 1e-3);
        EXPECT_NEAR(y1 - y0, stud_.AcrossCorners(), 1e-3);
        EXPECT_NEAR(z1 - z0, stud_.nutHeight, 1e-4);
    }
}

TEST_P(ModelFiles, ColoursSetTheThreadsApart) {
    const StepPart& stud = model_.parts.at(0);
    Quantity_Color studColour, nutColour;
    ASSERT_TRUE(model_.colours->GetColor(stud.shape, XCAFDoc_ColorSurf, studColour));
    if (const StepPart* nut = Part(NutName())) {
        ASSERT_TRUE(model_.colours->GetColor(nut->shape, XCAFDoc_ColorSurf, nutColour));
        EXPECT_FALSE(nutColour.IsEqual(studColour));
    }
    if (GetParam().modelled) return;
    // Plain: the two thread zones are faces of their own colour, each b long.
    int threads = 0;
    for (TopExp_Explorer e(stud.shape, TopAbs_FACE); e.More(); e.Next()) {
        Quantity_Color colour;
        if (!model_.colours->GetColor(e.Current(), XCAFDoc_ColorSurf, colour) ||
            colour.IsEqual(studColour))
            continue;
        ++threads;
        double x0, y0, z0, x1, y1, z1;
        BoxOf(e.Current()).Get(x0, y0, z0, x1, y1, z1);
        EXPECT_NEAR(z1 - z0, stud_.b - (stud_.d - stud_.minor) / 2.0, 1e-4);
    }
    EXPECT_EQ(threads, 2);
}

TEST_P(ModelFiles, VolumesMatchTheClosedForms) {
    const double c = (stud_.d - stud_.minor) / 2.0;
    const double studVolume = Volume(model_.parts.at(0).shape);
    const double atD = PlainStudVolume(stud_.d, stud_.length, c);
    const StepPart* nut = Part(NutName());
    const double s = stud_.acrossFlats;
    if (!GetParam().modelled) {
        EXPECT_NEAR(studVolume / atD, 1.0, 0.005);
        if (nut) {
            EXPECT_NEAR(
                Volume(nut->shape) / PlainNutVolume(s, stud_.nutHeight, NutMinor(stud_) / 2.0), 1.0,
                0.005);
        }
        return;
    }
    // Modelled: between the plain part at the minor diameter and the plain part at d.
    EXPECT_LT(studVolume, atD);
    EXPECT_GT(studVolume, PlainStudVolume(stud_.minor, stud_.length, 0.0));
    if (nut) {
        const double nutVolume = Volume(nut->shape);
        EXPECT_GT(nutVolume, PlainNutVolume(s, stud_.nutHeight, stud_.d / 2.0));
        EXPECT_LT(nutVolume, PlainNutVolume(s, stud_.nutHeight, NutMinor(stud_) / 2.0));
    }
}

TEST_P(ModelFiles, StlIsClosedAndHoldsTheSolidsVolume) {
    StlMesh mesh;
    ASSERT_TRUE(ReadBinaryStl(dir_.File("m.stl"), mesh));
    ASSERT_FALSE(mesh.triangles.empty());
    // Every edge is used by exactly two triangles, once each way.
    std::map<std::array<float, 6>, int> edges;
    double volume = 0.0;
    for (const auto& t : mesh.triangles) {
        for (int k = 0; k < 3; ++k) {
            const auto& a = t[k];
            const auto& b = t[(k + 1) % 3];
            ++edges[{a[0], a[1], a[2], b[0], b[1], b[2]}];
        }
        const auto& [a, b, c] = t;
        volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                   a[2] * (b[0] * c[1] - b[1] * c[0])) /
                  6.0;
    }
    int unpaired = 0;
    std::string first;
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge[3], edge[4], edge[5], edge[0], edge[1], edge[2]});
        if (count == 1 && reverse != edges.end() && reverse->second == 1) continue;
        if (unpaired++ == 0) {
            for (const float v : edge) first += std::to_string(v) + " ";
        }
    }
    EXPECT_EQ(unpaired, 0) << "of " << edges.size() << " edges, the first " << first;
    double solids = 0.0;
    for (const StepPart& part : model_.parts) solids += Volume(part.shape);
    EXPECT_NEAR(volume / solids, 1.0, 0.01);
}

// Under the sanitizers, which make a modelled case some twenty times as slow, a few cases stand
// for the tables.
#ifdef BOLTDRAW_FEW_MODEL_CASES
const ModelCase kPlainCases[] = {{1, 55, 0, false}, {3, 140, 2, false}, {12, 720, 2, false}};
#else
const ModelCase kPlainCases[] = {
    {1, 0, 1, false},  {2, 0, 1, false},   {3, 0, 1, false},    {4, 0, 1, false},
    {5, 0, 1, false},  {6, 0, 1, false},   {7, 0, 1, false},    {8, 0, 1, false},
    {9, 0, 1, false},  {10, 0, 1, false},  {11, 0, 1, false},   {12, 0, 1, false},
    {1, 55, 0, false}, {3, 140, 2, false}, {12, 720, 2, false},
};
#endif
INSTANTIATE_TEST_SUITE_P(Plain, ModelFiles, testing::ValuesIn(kPlainCases), CaseName);

#ifdef BOLTDRAW_FEW_MODEL_CASES
const ModelCase kModelledCases[] = {{1, 0, 2, true}};
const ModelCase kThreadCases[] = {{1, 0, 2, true}};
#else
const ModelCase kModelledCases[] = {
    {1, 0, 2, true},
    {3, 140, 2, true},
    {8, 0, 1, true},
};
// The shortest M20, whose second thread takes up its phase over the run-outs alone.
const ModelCase kThreadCases[] = {{1, 0, 2, true}, {3, 140, 2, true}, {3, 81, 2, true}};
#endif
INSTANTIATE_TEST_SUITE_P(Modelled, ModelFiles, testing::ValuesIn(kModelledCases), CaseName);

// The modelled thread seen in a section through the axis, and stud and nut in place.
class ModelledThread : public ModelFiles {};

TEST_P(ModelledThread, SectionShowsCrestAndRoot) {
    const TopoDS_Shape& stud = model_.parts.at(0).shape;
    // The plane y = 0; within the complete thread of the left end, away from the chamfer.
    BRepAlgoAPI_Section section(stud, gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)));
    double highest = 0.0, lowest = stud_.d;
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(section.Shape(), TopAbs_VERTEX, vertices);
    const double from = stud_.pitch * 2.0, to = stud_.b - stud_.pitch;
    for (int i = 1; i <= vertices.Extent(); ++i) {
        const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(vertices(i)));
        if (p.X() <= 0.0 || p.Z() < from || p.Z() > to) continue;
        highest = std::max(highest, p.X());
        lowest = std::min(lowest, p.X());
    }
    EXPECT_NEAR(highest, stud_.d / 2.0, 0.01);
    EXPECT_NEAR(lowest, stud_.minor / 2.0, 0.01);
}

TEST_P(ModelledThread, StudAndNutDoNotOverlap) {
    const TopoDS_Shape& stud = model_.parts.at(0).shape;
    for (size_t i = 1; i < model_.parts.size(); ++i) {
        SCOPED_TRACE(model_.instances[i]);
        const TopoDS_Shape nut = model_.parts[i].shape.Moved(TopLoc_Location(model_.places[i]));
        BRepAlgoAPI_Common common(stud, nut);
        ASSERT_TRUE(common.IsDone());
        EXPECT_LT(Volume(common.Shape()), 1e-4 * Volume(nut));
    }
}

INSTANTIATE_TEST_SUITE_P(Modelled, ModelledThread, testing::ValuesIn(kThreadCases), CaseName);

}  // namespace
