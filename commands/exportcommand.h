// SPDX-License-Identifier: GPL-2.0-or-later
// Runs a command of the command line: writes drawings or the sheet of all sizes, or prints help
// or the version. Returns the exit status: 0 done, 1 a file could not be read or written.
#pragma once

#include <ostream>

#include "commands/commandline.h"
#include "sheet/items.h"
#include "sheet/stud.h"

int RunCommand(const Command& command, std::ostream& out, std::ostream& err);

// The stud of a drawing command and the sheet --drawing writes of it.
struct LaidOutDrawing {
    Stud stud;
    Sheet sheet;
};

// Lays out the drawing of command's size, length and nuts with the details given (the date as
// it stands). 0, or with the reason (no "boltdraw: " before it): 1 a dimension file that cannot
// be read or whose values make no bolt, 2 a length outside the size's range.
int LayOutDrawingOf(const Command& command, const DrawingDetails& details, LaidOutDrawing& drawing,
                    std::string& problem);

// Loads the dimension file of a size (1 to 12) as the drawings find it; false, with "cannot read
// FILE: reason", when it cannot.
bool LoadSize(int choice, BoltSize& size, std::string& problem);

// "M20 × 400: the length of an M20 stud is 81 to 300 mm", or empty when the length (0: the
// file's own) is in the size's range.
std::string LengthProblem(const BoltSize& size, int length);
