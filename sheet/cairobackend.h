// The sheet as PDF (vector, selectable text), SVG (millimetre viewBox) or PNG (10 pixels a
// millimetre) through cairo.
#pragma once

#include <string>

#include "sheet/items.h"

enum class CairoFormat { kPdf, kSvg, kPng };

inline constexpr double kPngPixelsPerMm = 10.0;

// The file's bytes; false, with cairo's reason, when cairo fails.
bool RenderWithCairo(const Sheet& sheet, CairoFormat format, const std::string& title,
                     std::string& bytes, std::string& error);
