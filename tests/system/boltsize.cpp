// SPDX-License-Identifier: GPL-2.0-or-later
#include "system/boltsize.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::optional<BoltSize> ReadBoltSize(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;  // the title
    double values[7] = {};
    for (double& value : values) {
        std::string token;
        if (!std::getline(in, line) || !(std::istringstream(line) >> token)) return std::nullopt;
        value = std::strtod(token.c_str(), nullptr);
    }
    BoltSize size;
    size.r = values[1];
    size.n = static_cast<double>(static_cast<long>(values[2]));  // read as an integer
    size.b = values[3];
    size.d = values[4];
    size.w = values[5];
    size.h = values[6];
    return size;
}

double WindowHalfSize(const BoltSize& s) {
    // The farthest points: the arrow heads right of the block, the end view and its centre lines.
    const double largest =
        std::max({s.Length() + s.w + s.d / 2 + 1, 1.5 * s.d + 1, s.d + s.h / 2, s.d + 1, s.h / 2});
    return 0.35 * largest;
}
