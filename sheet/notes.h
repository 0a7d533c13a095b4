// SPDX-License-Identifier: GPL-2.0-or-later
// The notes of a drawing as a column of lettered lines: each note at 3.5 mm on a line of its own,
// or wrapped onto two, at 2.5 mm if need be.
#pragma once

#include <vector>

#include "sheet/builder.h"
#include "sheet/wording.h"

// The column's height at that width, from the first note's ascent to the last one's descent.
double NotesHeight(const std::vector<Note>& notes, double width);

// Letters the notes from the top left corner down; a note that two lines cannot hold is
// refused to the builder.
void AddNotes(SheetBuilder& builder, Vec2 topLeft, double width, const std::vector<Note>& notes);
