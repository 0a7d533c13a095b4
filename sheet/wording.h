// SPDX-License-Identifier: GPL-2.0-or-later
// What the drawings say in words, for one stud and for the sheet of all sizes alike: the title,
// the designation a buyer orders by, and the notes that complete the definition for the
// workshop. Each text that holds what the user gave names the option it came from.
#pragma once

#include <string>
#include <vector>

#include "sheet/details.h"
#include "sheet/stud.h"

struct Note {
    std::string text;
    std::string source;  // the option whose value it holds; empty for the drawing's own
};

struct Wording {
    std::string title;
    std::string designation;
    std::string designationSource;  // the options the designation holds
    std::vector<Note> notes;        // the first one at the top
};

Wording WordingOf(const Stud& stud, const DrawingDetails& details);
Wording WordingOfSizes(const std::vector<Stud>& studs, const DrawingDetails& details);

// The thread as ISO 965-1 writes it: "M20×2.5-6g".
std::string ThreadNote(const Stud& stud);

// The length with its js16 tolerance: "140 ±1.25".
std::string LengthWithTolerance(const Stud& stud);

// The shank's diameter with its tolerance: "⌀20 h13".
std::string ShankDiameter(const Stud& stud);
