// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/modelfiles.h"

#include <IFSelect_ReturnStatus.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <TCollection_AsciiString.hxx>
#include <TDataStd_Name.hxx>
#include <TDF_LabelSequence.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/scratchdir.h"

RunResult RunModel(const std::vector<std::string>& args) {
    ProgramStart run;
    run.program = BoltdrawPath();
    run.argv = {"boltdraw", "--model"};
    run.argv.insert(run.argv.end(), args.begin(), args.end());
    run.workDir = std::string(BOLTDRAW_SOURCE_DIR) + "/data";
    return RunProgram(run, 120000);
}

std::string NameOf(const TDF_Label& label) {
    Handle(TDataStd_Name) name;
    if (!label.FindAttribute(TDataStd_Name::GetID(), name)) return "";
    return TCollection_AsciiString(name->Get()).ToCString();
}

bool ReadStep(const std::string& path, StepAssembly& model) {
    XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", model.doc);
    STEPCAFControl_Reader reader;
    reader.SetColorMode(true);
    reader.SetNameMode(true);
    reader.SetMatMode(true);
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone || !reader.Transfer(model.doc)) {
        ADD_FAILURE() << "OCCT cannot read " << path;
        return false;
    }
    model.shapes = XCAFDoc_DocumentTool::ShapeTool(model.doc->Main());
    model.colours = XCAFDoc_DocumentTool::ColorTool(model.doc->Main());
    TDF_LabelSequence roots;
    model.shapes->GetFreeShapes(roots);
    model.freeShapes = roots.Length();
    if (roots.IsEmpty()) return true;
    const TDF_Label assembly = roots.First();
    model.name = NameOf(assembly);
    TDF_LabelSequence components;
    model.shapes->GetComponents(assembly, components);
    for (const TDF_Label& component : components) {
        TDF_Label part;
        model.shapes->GetReferredShape(component, part);
        model.instances.push_back(NameOf(component));
        model.parts.push_back(StepPart{NameOf(part), part, XCAFDoc_ShapeTool::GetShape(part)});
        model.places.push_back(XCAFDoc_ShapeTool::GetLocation(component).Transformation());
    }
    return true;
}

bool ReadBinaryStl(const std::string& path, StlMesh& mesh) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 84) return false;
    std::uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 80, 4);
    if (bytes.size() != 84 + 50 * static_cast<size_t>(count)) return false;
    mesh.triangles.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each record: the normal, three corners, two bytes of attributes.
        std::memcpy(mesh.triangles[i].data(), bytes.data() + 84 + 50 * i + 12, 36);
    }
    return true;
}
