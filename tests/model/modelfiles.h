// SPDX-License-Identifier: GPL-2.0-or-later
// The models the real boltdraw writes, read back as a CAD program reads them: the STEP file
// through OCCT's own XDE reader, the STL by a reader of our own.
#pragma once

#include <TDF_Label.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFDoc_ColorTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Trsf.hxx>

#include <array>
#include <string>
#include <vector>

#include "common/programrun.h"

// boltdraw --model ARGS... run in a folder with the tree's dimension files.
RunResult RunModel(const std::vector<std::string>& args);

struct StepPart {
    std::string name;
    TDF_Label label;
    TopoDS_Shape shape;
};

struct StepAssembly {
    Handle(TDocStd_Document) doc;
    Handle(XCAFDoc_ShapeTool) shapes;
    Handle(XCAFDoc_ColorTool) colours;
    int freeShapes = 0;
    std::string name;                    // the assembly's
    std::vector<std::string> instances;  // the components' own names
    std::vector<StepPart> parts;         // the part each component refers to, in order
    std::vector<gp_Trsf> places;         // each component's placement
};

// False, with a failure of the test, when the file cannot be read.
bool ReadStep(const std::string& path, StepAssembly& model);

std::string NameOf(const TDF_Label& label);

struct StlMesh {
    std::vector<std::array<std::array<float, 3>, 3>> triangles;
};
bool ReadBinaryStl(const std::string& path, StlMesh& mesh);
