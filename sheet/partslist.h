// SPDX-License-Identifier: GPL-2.0-or-later
// The parts list of ISO 7573: its rows for a stud and its nuts, drawn above the title block with
// the header at the bottom and the items counting upward, and written as a .csv file.
#pragma once

#include <string>
#include <vector>

#include "sheet/builder.h"
#include "sheet/details.h"
#include "sheet/stud.h"

// A unit mass as the list writes it: kg to three significant figures ("0.262", "1.20"); empty
// for 0 (not known).
std::string MassText(double kg);

// The stud, then its nuts when it has any, numbered from firstItem, with the stud's masses.
std::vector<PartsRow> PartsOf(const Stud& stud, const DrawingDetails& details, int firstItem);

// The list's height: a row is one line at 3.5 mm, or two at 2.5 mm where a field needs them.
double PartsListHeight(const std::vector<PartsRow>& rows);

// Draws the list 180 mm wide with its lower right corner at the point.
void AddPartsList(SheetBuilder& builder, Vec2 lowerRight, const std::vector<PartsRow>& rows);

// A header row and one line a part, UTF-8, quoted as RFC 4180 quotes (lines end in CR LF).
std::string PartsListCsv(const std::vector<PartsRow>& rows);
