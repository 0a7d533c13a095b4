// SPDX-License-Identifier: GPL-2.0-or-later
// Runs a command of the command line: writes drawings or the sheet of all sizes, or prints help
// or the version. Returns the exit status: 0 done, 1 a file could not be read or written.
#pragma once

#include <ostream>

#include "commands/commandline.h"

int RunCommand(const Command& command, std::ostream& out, std::ostream& err);
