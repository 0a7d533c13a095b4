// SPDX-License-Identifier: GPL-2.0-or-later
// Checks of a picture against the pixels where its samples must show, with a small tolerance.
#pragma once

#include <QImage>
#include <QPoint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "system/boltsamples.h"
#include "system/devicemapping.h"

using Motion = std::function<WorldPoint(WorldPoint)>;

inline constexpr int kTolerance = 2;  // pixels around the computed position

// The colour shows within kTolerance of the pixel; for black, every pixel there is black.
testing::AssertionResult ShowsNear(const QImage& image, QPoint clientOrigin, Pixel at, QRgb colour);
// Every pixel of the area is black or one of the five drawing colours.
testing::AssertionResult OnlyDrawingColours(const QImage& image, QRect area);
// True when the pixel lies on or beside the fixed axes or their labels.
bool NearFixedAxes(Pixel at, double halfSize);
// Checks the yellow axes where they always are.
void ExpectAxesShown(const QImage& image, QPoint clientOrigin, double halfSize);
// Checks every sample whose moved position lands well inside the client area and off the
// fixed axes; returns how many it checked.
int ExpectSamplesShown(const QImage& image, QPoint clientOrigin, const std::vector<Sample>& samples,
                       double halfSize, const Motion& motion);
