// SPDX-License-Identifier: GPL-2.0-or-later
// The border of ISO 5457 between the frame and the paper's edge: a centring mark at the middle
// of each side, and grid references, fields of 50 mm counted from the centring marks, numbered
// 1, 2, ... from the left along the top and bottom and lettered A, B, ... from the top down the
// sides.
#pragma once

#include "sheet/builder.h"
#include "sheet/paper.h"

// The bottom centring mark crosses the frame, as the others do, where the layout keeps the
// middle of the bottom band clear (markIntoBottom); else it stops at the frame.
void AddBorder(SheetBuilder& builder, const Paper& paper, bool markIntoBottom);

// The right edge that what stands left of the title block in the bottom band keeps: clear of
// the paper's middle by a gap where the title block leaves the middle free, so that the bottom
// centring mark can cross the frame between them; else the title block's left edge.
double BandLeftPartRight(const Paper& paper, double titleBlockWidth, double gap);
bool BandMiddleClear(const Paper& paper, double titleBlockWidth, double gap);
