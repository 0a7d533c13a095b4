// SPDX-License-Identifier: GPL-2.0-or-later
// The file formats of the 3D model, one family beside the drawings', picked by a file's
// extension.
#pragma once

#include <optional>
#include <string>

#include "outputfile/formattable.h"

enum class ModelFormat { kStep, kGlb, kStl };

// The model's formats, in the order the help and the usage errors name them.
inline constexpr FormatEntry<ModelFormat> kModelFormats[] = {
    {ModelFormat::kStep, "step",
     "an AP214 assembly in millimetres, with names, colours, materials"},
    {ModelFormat::kStep, "stp", ""},
    {ModelFormat::kGlb, "glb", "glTF 2.0 binary, metres, +Y up"},
    {ModelFormat::kStl, "stl", "binary, millimetres, one closed mesh a solid"},
};

// By the extension, in any case, as ExtensionOf reads it: .step or .stp, .glb, .stl.
inline std::optional<ModelFormat> ModelFormatOf(const std::string& path) {
    return FindFormat<ModelFormat>(kModelFormats, path);
}
