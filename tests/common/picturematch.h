// SPDX-License-Identifier: GPL-2.0-or-later
// Comparing pictures drawn by different renderers: a drawn pixel of one must have a drawn
// pixel of the other close by, which lets anti-aliasing and rounding differ.
#pragma once

#include <QImage>
#include <gtest/gtest.h>
#include <string>

// Drawn: a channel stands out from the black background by more than threshold.
inline bool IsDrawn(const QImage& image, int x, int y, int threshold) {
    const QRgb p = image.pixel(x, y);
    return qRed(p) > threshold || qGreen(p) > threshold || qBlue(p) > threshold;
}

inline bool DrawnNear(const QImage& image, int x, int y, int reach, int threshold) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (image.rect().contains(nx, ny) && IsDrawn(image, nx, ny, threshold)) return true;
        }
    return false;
}

// Every pixel that from shows drawn (above strong) has one in to within reach that shows
// drawn at all (above faint); the first few that do not are named.
inline testing::AssertionResult EveryDrawnPixelNear(const QImage& from, const QImage& to,
                                                    int reach = 1, int strong = 100,
                                                    int faint = 24) {
    if (from.size() != to.size())
        return testing::AssertionFailure()
               << "sizes differ: " << from.width() << "x" << from.height() << " and " << to.width()
               << "x" << to.height();
    int drawn = 0, missing = 0;
    std::string where;
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x) {
            if (!IsDrawn(from, x, y, strong)) continue;
            ++drawn;
            if (DrawnNear(to, x, y, reach, faint)) continue;
            if (++missing <= 5) where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    if (drawn == 0) return testing::AssertionFailure() << "nothing drawn";
    if (missing > 0)
        return testing::AssertionFailure() << missing << " of " << drawn << " drawn pixels have "
                                           << "nothing drawn within " << reach << ":" << where;
    return testing::AssertionSuccess() << drawn << " drawn pixels";
}

// Both ways round: every pixel that exact (the viewer's own, aliased) draws lies within reach
// of drawn pixels of smooth (an anti-aliasing renderer's), and every pixel that smooth draws
// strongly lies within reach + 1 of exact's, since such renderers end dashes with their caps
// and so close up the two-pixel gaps of aliased dashes.
inline testing::AssertionResult SamePictureWithin(const QImage& exact, const QImage& smooth,
                                                  int reach = 1) {
    testing::AssertionResult there = EveryDrawnPixelNear(exact, smooth, reach);
    if (!there) return there << " (from the exact picture)";
    testing::AssertionResult back = EveryDrawnPixelNear(smooth, exact, reach + 1);
    if (!back) return back << " (from the smooth picture)";
    return testing::AssertionSuccess();
}
