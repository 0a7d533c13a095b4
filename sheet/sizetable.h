// SPDX-License-Identifier: GPL-2.0-or-later
// The table of every size's dimensions: the file's d, b, r, n and L = 2b + n, the pitch P and
// the nut's s and m.
#pragma once

#include <vector>

#include "sheet/builder.h"
#include "sheet/stud.h"

double SizeTableWidth();
double SizeTableHeight(int rows);

// Draws the table with its upper left corner at topLeft.
void AddSizeTable(SheetBuilder& builder, Vec2 topLeft, const std::vector<Stud>& studs);
