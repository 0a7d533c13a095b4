// SPDX-License-Identifier: GPL-2.0-or-later
// The border of ISO 5457 between the frame and the paper's edge: a centring mark at the middle
// of each side, and grid references, fields of 50 mm counted from the centring marks, numbered
// 1, 2, ... from the left along the top and bottom and lettered A, B, ... from the top down the
// sides.
#pragma once

#include "sheet/builder.h"
#include "sheet/paper.h"

void AddBorder(SheetBuilder& builder, const Paper& paper);
