// SPDX-License-Identifier: GPL-2.0-or-later
// The sizes of the series (series/sizes.def) with the tree's dimension files, read with the
// program's own reader.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "boltdraw/dimensions.h"
#include "series/series.h"
#include "sheet/stud.h"

// The size with that number in the series, from 1; its designation is empty when its file in
// data/ cannot be read.
inline BoltSize ReadSize(int number) {
    const SeriesSize& row = kSeries[number - 1];
    BoltSize size;
    size.designation = row.designation;
    size.fileName = row.fileName;
    std::ifstream file(std::string(BOLTDRAW_SOURCE_DIR) + "/data/" + row.fileName);
    if (ReadDimensions(file, size.record) != ReadStatus::kOk) size.designation.clear();
    return size;
}

inline std::vector<BoltSize> AllSizes() {
    std::vector<BoltSize> sizes;
    for (int number = 1; number <= kSeriesSizes; ++number) sizes.push_back(ReadSize(number));
    return sizes;
}

// The stud of a size of the tree at a length (0: the file's) with that many nuts.
inline Stud StudOf(int number, double length = 0.0, int nuts = 1) {
    std::string problem;
    const std::optional<Stud> stud = MakeStud(ReadSize(number), length, nuts, problem);
    return stud ? *stud : Stud{};
}

inline std::vector<Stud> AllStuds(int nuts = 1) {
    std::vector<Stud> studs;
    for (int number = 1; number <= kSeriesSizes; ++number)
        studs.push_back(StudOf(number, 0.0, nuts));
    return studs;
}
