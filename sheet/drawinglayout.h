// SPDX-License-Identifier: GPL-2.0-or-later
// One stud at 1:1 on the smallest A sheet that holds it: the front view and the view from the
// right (first-angle method), the dimensions that define it (b, L, the shank and the thread; with
// nuts m, s and the stand-out), the item references, the notes, the parts list above the title
// block, the border.
#pragma once

#include <string>
#include <vector>

#include "sheet/details.h"
#include "sheet/builder.h"
#include "sheet/items.h"
#include "sheet/paper.h"
#include "sheet/stud.h"
#include "sheet/wording.h"

// Free space kept around the views inside the frame.
inline constexpr double kViewClearance = 10.0;

// The band along the frame's bottom that the title block, the parts list above it and the notes
// beside them take, the notes in a column of that width: NotesWidthOn the paper.
double DrawingBandHeight(const std::vector<PartsRow>& parts, const std::vector<Note>& notes,
                         double notesWidth);
double NotesWidthOn(const Paper& paper);

// The view of a table drawing, lettered as its table names the columns (d, b, r, n, L, s, m and
// 2P) with the item references of its parts from firstItem: its box on paper with the model's
// origin at the paper's, and the view drawn.
Box LetteredViewBox(const BoltModel& model, double scale);
void AddLetteredView(SheetBuilder& builder, const BoltModel& model, const Placement& at,
                     int firstItem);

// False, with the reason, when the drawing is larger than the largest sheet or a text given on
// the command line is too long for its box (then *textTooLong is set: the user's error).
bool LayoutDrawing(const Stud& stud, const DrawingDetails& details, Sheet& sheet,
                   std::string& error, bool* textTooLong = nullptr);
