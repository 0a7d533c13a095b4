// The twelve dimension files of the tree, read with the program's own reader.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "boltdraw/dimensions.h"
#include "sheet/drawinglayout.h"

inline BoltSize ReadSize(int choice) {
    const std::string name = DimensionFileName(choice);
    BoltSize size;
    size.designation = name.substr(0, name.find('.'));
    std::ifstream file(std::string(BOLTDRAW_SOURCE_DIR) + "/data/" + name);
    if (ReadDimensions(file, size.record) != ReadStatus::kOk) size.designation.clear();
    return size;
}

inline std::vector<BoltSize> AllSizes() {
    std::vector<BoltSize> sizes;
    for (int choice = 1; choice <= kBoltSizes; ++choice) sizes.push_back(ReadSize(choice));
    return sizes;
}
