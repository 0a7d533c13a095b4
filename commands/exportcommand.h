// SPDX-License-Identifier: GPL-2.0-or-later
// Runs a command of the command line: writes drawings or the sheet of all sizes, or prints help
// or the version. Returns the exit status: 0 done, 1 a file could not be read or written.
#pragma once

#include <optional>
#include <ostream>

#include "base/result.h"
#include "commands/commandline.h"
#include "sheet/items.h"
#include "sheet/stud.h"

int RunCommand(const Command& command, std::ostream& out, std::ostream& err);

// The steps of --drawing, each with the command line's words for what fails.

// The size of the series with that number (from 1), its dimension file found as the dialogue
// finds it: "cannot read FILE: reason" when it cannot be.
Result<BoltSize> LoadSize(int number);

// The stud of a loaded size at a length (0: the file's own) with its nuts: "cannot draw FILE:
// b = -5: ..." when the file's values make no bolt.
Result<Stud> StudOf(const BoltSize& size, int length, int nuts);

// Done when the length (none: the file's own) is in the size's range; else "M20 × 400: the length
// of an M20 stud is 81 to 300 mm", a usage error.
Status CheckLength(const BoltSize& size, std::optional<int> length);

// The sheet --drawing writes of the stud with the details as given (the date as it stands). A
// text too long for its box is the user's error, said as the command line says it, with
// *textTooLong set.
Result<Sheet> LayOutDrawingOf(const Stud& stud, const DrawingDetails& details,
                              bool* textTooLong = nullptr);
