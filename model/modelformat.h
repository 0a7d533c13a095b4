// SPDX-License-Identifier: GPL-2.0-or-later
// The file formats of the 3D model, picked by a file's extension.
#pragma once

#include <optional>
#include <string>

enum class ModelFormat { kStep, kGlb, kStl };

// By the extension, in any case: .step or .stp, .glb, .stl; nullopt for any other.
std::optional<ModelFormat> ModelFormatOf(const std::string& path);

// The extensions, as a usage error lists them.
inline constexpr char kModelExtensions[] = ".step, .stp, .glb or .stl";
