// SPDX-License-Identifier: GPL-2.0-or-later
// Writing a laid-out sheet to a file whose extension names its format.
#pragma once

#include <optional>
#include <string>

#include "sheet/items.h"

// kCsv is the sheet's parts list, not a picture of it.
enum class OutputFormat { kDxf, kPdf, kSvg, kPng, kCsv };

// By the file name's extension, in any case: .dxf, .pdf, .svg, .png, .csv.
std::optional<OutputFormat> FormatOf(const std::string& path);

// Renders straight into an OutputFile, which replaces path only when complete; false, with
// "cannot write PATH: reason", on failure (path then stays as it was).
bool WriteSheet(const Sheet& sheet, OutputFormat format, const std::string& path,
                const std::string& title, std::string& error);
