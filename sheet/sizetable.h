// The table of every size's dimension values, L = 2b + n and the nut's m and e.
#pragma once

#include <vector>

#include "sheet/builder.h"
#include "sheet/drawinglayout.h"

double SizeTableWidth();
double SizeTableHeight(int rows);

// Draws the table with its upper left corner at topLeft.
void AddSizeTable(SheetBuilder& builder, Vec2 topLeft, const std::vector<BoltSize>& sizes);
