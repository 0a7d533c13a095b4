// SPDX-License-Identifier: GPL-2.0-or-later
// Texts as CAD programs draw them in their own fonts: DXF's codes for the diameter, degree and
// plus-minus signs, plain stand-ins for the dashes and the ellipsis that CAD fonts lack, and every
// other character beyond ASCII as a \U+XXXX escape.
#pragma once

#include <cstddef>
#include <string>

// Decimal places a dimension shows its measured value with, trailing zeros dropped.
inline constexpr int kDimensionDecimals = 2;

// The most bytes a DXF value may have on its line.
inline constexpr size_t kDxfValueBytes = 2049;

// The text as the DXF writes it, cut to kDxfValueBytes between whole characters.
std::string DxfText(const std::string& utf8);

// A dimension's text for the DXF: "<>" where the written value is the measured one, so that the
// CAD program shows what it measures ("34" -> "<>", "M20" -> "M<>"); otherwise the text as written.
std::string DimensionText(const std::string& written, double measured);
