// SPDX-License-Identifier: GPL-2.0-or-later
// The console dialogue: banner, bolt menu, load and first drawing, then the operations menu
// with its redraws, until option 5, an invalid reply or an input error ends the program.
#pragma once

#include <istream>
#include <ostream>

// Runs the dialogue on the given console streams; it ends the program itself and never returns.
[[noreturn]] void RunBoltdraw(std::istream& in, std::ostream& out);
