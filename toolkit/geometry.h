// SPDX-License-Identifier: GPL-2.0-or-later
// Small value types of the window toolkit: points, sizes and rectangles in pixels.
#pragma once

struct TPoint {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const TPoint&) const = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    constexpr bool operator==(const TSize&) const = default;
};

// Left and top inclusive, right and bottom exclusive, as a client rectangle is.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool operator==(const TRect&) const = default;
};
