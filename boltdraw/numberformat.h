// SPDX-License-Identifier: GPL-2.0-or-later
// The console form of one view-mapping value: a minus sign or a blank, then the magnitude with
// nine significant digits, a decimal point always present and a lone leading zero left out.
#pragma once

#include <string>

// 0.5 gives " .5", 1 gives " 1.", 0 gives " 0.", -0.25 gives "-.25", 1e10 gives " 1.E+10".
std::string FormatMappingValue(float value);
