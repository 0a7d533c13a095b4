// SPDX-License-Identifier: GPL-2.0-or-later
#include "system/boltsamples.h"

// Low on the right end and the diameter line, clear of the "x" label, which may sit there.
std::vector<Sample> BoltSamples(const BoltSize& s) {
    const double length = s.Length();
    const double dimensionX = length + s.w + s.d / 2;
    return {
        {"left end face", {0, -s.d / 4}, kCyan},
        {"right end face", {length, -3 * s.d / 8}, kCyan},
        {"block right side", {length + s.w, -3 * s.h / 8}, kCyan},
        {"outer end-view circle, top", {-s.d, s.h / 2}, kCyan},
        {"length dimension line", {length / 4, -s.d}, kGreen},
        {"diameter dimension line", {dimensionX, -3 * s.d / 8}, kGreen},
        {"upper left thread root line", {(s.b - s.r) / 2, s.d / 2 - 1}, kRed},
        {"end-view vertical centre line", {-s.d, -s.d / 4}, kBlue},
        {"background above the shank", {length / 2, s.h}, kBlack},
    };
}

std::vector<Sample> AxisSamples() {
    return {
        {"x axis", {55, 0}, kYellow},
        {"y axis", {0, 25}, kYellow},
    };
}

std::vector<WorldPoint> FixedAxisPoints() { return {{0, 0}, {110, 0}, {0, 50}}; }
