// SPDX-License-Identifier: GPL-2.0-or-later
// The sheet as a DXF drawing through dxflib: model space in millimetres at true size, one layer
// a line class with its linetype and lineweight, texts as TEXT entities, dimensions as DIMENSION
// entities; the header gives the sheet's limits and its place on its paper.
#pragma once

#include <string>

#include "sheet/items.h"

std::string RenderDxf(const Sheet& sheet);
