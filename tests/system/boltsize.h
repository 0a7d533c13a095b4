// SPDX-License-Identifier: GPL-2.0-or-later
// The dimensions of one bolt size, read from its dimension file, and the view they give.
#pragma once

#include <optional>
#include <string>

struct BoltSize {
    double r = 0;  // thread run-out
    double n = 0;  // shank length
    double b = 0;  // thread length
    double d = 0;  // thread diameter
    double w = 0;  // block width
    double h = 0;  // block height
    double Length() const { return 2 * b + n; }
};

// Reads the first token of lines 2 to 8 (pointcount, r, n, b, d, w, h); nothing on a short file.
std::optional<BoltSize> ReadBoltSize(const std::string& path);
// Half the side of the square world window: 0.35 times the largest coordinate magnitude.
double WindowHalfSize(const BoltSize& size);
