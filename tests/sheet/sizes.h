// SPDX-License-Identifier: GPL-2.0-or-later
// The twelve dimension files of the tree, read with the program's own reader.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "boltdraw/dimensions.h"
#include "sheet/stud.h"

inline BoltSize ReadSize(int choice) {
    const std::string name = DimensionFileName(choice);
    BoltSize size;
    size.designation = name.substr(0, name.find('.'));
    size.fileName = name;
    std::ifstream file(std::string(BOLTDRAW_SOURCE_DIR) + "/data/" + name);
    if (ReadDimensions(file, size.record) != ReadStatus::kOk) size.designation.clear();
    return size;
}

inline std::vector<BoltSize> AllSizes() {
    std::vector<BoltSize> sizes;
    for (int choice = 1; choice <= kBoltSizes; ++choice) sizes.push_back(ReadSize(choice));
    return sizes;
}

// The stud of a size of the tree at a length (0: the file's) with that many nuts.
inline Stud StudOf(int choice, double length = 0.0, int nuts = 1) {
    std::string problem;
    const std::optional<Stud> stud = MakeStud(ReadSize(choice), length, nuts, problem);
    return stud ? *stud : Stud{};
}

inline std::vector<Stud> AllStuds(int nuts = 1) {
    std::vector<Stud> studs;
    for (int choice = 1; choice <= kBoltSizes; ++choice) studs.push_back(StudOf(choice, 0.0, nuts));
    return studs;
}
