// SPDX-License-Identifier: GPL-2.0-or-later
// One stud bolt as the drawings draw it: the dimension file's values with the length asked
// for, the ISO tables' pitch and nut, and the rules that make it a sound part.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "boltdraw/dimensions.h"
#include "series/series.h"

struct BoltSize {
    std::string designation;  // "M20"
    std::string fileName;     // "M20.dat", as errors name it
    DimensionRecord record;
};

// The whole millimetres a stud of this record may be long, as the series' rule says.
LengthRange LengthRangeOf(const DimensionRecord& record);

struct Stud {
    std::string designation;  // "M20"
    double d;                 // nominal diameter
    double pitch;             // P, ISO 261 coarse
    double minor;             // d - 1.22687 P
    double b;                 // each thread, to the end of the complete thread
    double runout;            // r, beyond b
    double length;            // L = 2b + n
    double acrossFlats;       // s, ISO 4032
    double nutHeight;         // m, the file's w
    int nuts;                 // 0, 1 or 2
    // kg of one stud and of one nut, as the 3D model's solids weigh them (model/mass.h); the
    // commands fill them in, and 0 leaves the parts list's cell empty.
    double studMass = 0.0;
    double nutMass = 0.0;
    double AcrossCorners() const;  // e of the regular hexagon: 2 s / sqrt 3
    double Protrusion() const;     // the stud stands out beyond a nut, as the series' rule says
};

// The stud of the record at the length (0: the file's own L = 2b + n). nullopt, with the value
// and the reason ("b = -5: the thread length must be more than 0"), for values that cannot make
// a bolt; a length outside LengthRangeOf is the caller's to refuse first.
std::optional<Stud> MakeStud(const BoltSize& size, double length, int nuts, std::string& problem);

// Where the nuts sit: each nut's left face along the axis, left to right, the stud standing out
// 2 P beyond each (one nut at the right end, two at both ends). The drawing and the 3D model
// both place them here.
std::vector<double> NutFaces(const Stud& stud);

// "M20 × 140", the length as the file or the command line has it.
std::string FullDesignation(const Stud& stud);

// The drawing's title and the stud's row of the parts list: "Stud bolt DIN 2509 M20 × 140".
std::string StudTitle(const Stud& stud);
