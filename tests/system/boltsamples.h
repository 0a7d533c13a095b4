// SPDX-License-Identifier: GPL-2.0-or-later
// Points of a bolt picture where one colour must show: places no later line covers.
#pragma once

#include <QRgb>
#include <string>
#include <vector>

#include "system/boltsize.h"
#include "system/worldpoint.h"

inline constexpr QRgb kBlack = 0xff000000;
inline constexpr QRgb kCyan = 0xff00ffff;
inline constexpr QRgb kRed = 0xffff0000;
inline constexpr QRgb kBlue = 0xff0000ff;
inline constexpr QRgb kGreen = 0xff00ff00;
inline constexpr QRgb kYellow = 0xffffff00;

struct Sample {
    std::string what;
    WorldPoint at;
    QRgb colour;  // black: nothing is drawn near the point
};

// Points of the bolt, its views and dimensions; they move with the picture.
std::vector<Sample> BoltSamples(const BoltSize& size);
// Points of the coordinate axes, which stay where they are whatever the picture does.
std::vector<Sample> AxisSamples();
// The world points where the fixed axes and their labels are drawn.
std::vector<WorldPoint> FixedAxisPoints();
