// SPDX-License-Identifier: GPL-2.0-or-later
// All sizes on one sheet at one common scale, each labelled with its designation, above a
// table of their dimensions, the notes and the title block.
#pragma once

#include <string>
#include <vector>

#include "sheet/drawinglayout.h"
#include "sheet/paper.h"

// The smallest paper of the sheet of all sizes: A4 cannot hold the table beside the title block.
inline constexpr char kSmallestSheetPaper[] = "A3";

// The largest scale at which the sizes fit the paper beside the table; false when none does.
// The sheet's parts are every stud's parts, one set a size, numbered on. A text too long for its
// box sets *textTooLong, as LayoutDrawing does.
bool LayoutAllSizes(const std::vector<Stud>& studs, const Paper& paper,
                    const DrawingDetails& details, Sheet& sheet, SheetScale& scale,
                    std::string& error, bool* textTooLong = nullptr);
