// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/border.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sheet/text.h"

namespace {

constexpr double kField = 50.0;
constexpr double kTick = 5.0;        // grid lines reach this far out from the frame
constexpr double kMarkInside = 5.0;  // centring marks reach this far into the frame
constexpr double kLetterFromFrame = 5.0;

// The field boundaries across [low, high]: every kField from the middle, both ways; a field
// left narrower than half of one at the frame joins its neighbour, which gives ISO 5457's even
// counts (A1: 16 by 12).
std::vector<double> Boundaries(double low, double high, double middle) {
    std::vector<double> at;
    const int below = static_cast<int>(std::floor((middle - low) / kField));
    for (int i = -below; middle + i * kField < high; ++i) {
        const double x = middle + i * kField;
        if (x - low >= kField / 2.0 && high - x >= kField / 2.0) at.push_back(x);
    }
    return at;
}

// The middles of the fields between the frame's edges and the boundaries.
std::vector<double> FieldMiddles(double low, double high, const std::vector<double>& at) {
    std::vector<double> middles;
    double previous = low;
    for (const double x : at) {
        middles.push_back((previous + x) / 2.0);
        previous = x;
    }
    middles.push_back((previous + high) / 2.0);
    return middles;
}

}  // namespace

bool BandMiddleClear(const Paper& paper, double titleBlockWidth, double gap) {
    return FrameOf(paper).right - titleBlockWidth >= paper.width / 2.0 + gap;
}

double BandLeftPartRight(const Paper& paper, double titleBlockWidth, double gap) {
    const double titleLeft = FrameOf(paper).right - titleBlockWidth;
    if (!BandMiddleClear(paper, titleBlockWidth, gap)) return titleLeft - gap;
    return std::min(titleLeft, paper.width / 2.0) - gap;
}

void AddBorder(SheetBuilder& builder, const Paper& paper, bool markIntoBottom) {
    const Box f = FrameOf(paper);
    const double midX = paper.width / 2.0;
    const double midY = paper.height / 2.0;
    const LineClass mark = LineClass::kBorder;
    builder.AddLine(mark, Vec2{midX, 0.0},
                    Vec2{midX, f.bottom + (markIntoBottom ? kMarkInside : 0.0)});
    builder.AddLine(mark, Vec2{midX, paper.height}, Vec2{midX, f.top - kMarkInside});
    builder.AddLine(mark, Vec2{0.0, midY}, Vec2{f.left + kMarkInside, midY});
    builder.AddLine(mark, Vec2{paper.width, midY}, Vec2{f.right - kMarkInside, midY});

    const LineClass k = LineClass::kGrid;
    const std::vector<double> xs = Boundaries(f.left, f.right, midX);
    const std::vector<double> ys = Boundaries(f.bottom, f.top, midY);
    for (const double x : xs) {
        if (x == midX) continue;
        builder.AddLine(k, Vec2{x, f.bottom}, Vec2{x, f.bottom - kTick});
        builder.AddLine(k, Vec2{x, f.top}, Vec2{x, f.top + kTick});
    }
    for (const double y : ys) {
        if (y == midY) continue;
        builder.AddLine(k, Vec2{f.left, y}, Vec2{f.left - kTick, y});
        builder.AddLine(k, Vec2{f.right, y}, Vec2{f.right + kTick, y});
    }
    const std::vector<double> columns = FieldMiddles(f.left, f.right, xs);
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        for (const double y : {f.bottom - kLetterFromFrame, f.top + kLetterFromFrame}) {
            builder.AddText(k, Vec2{columns[i], y}, kValueHeight, HAlign::kCentre, VAlign::kMiddle,
                            number);
        }
    }
    // Letters from the top, leaving out I and O.
    const std::string letters = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    const std::vector<double> rows = FieldMiddles(f.bottom, f.top, ys);
    for (size_t i = 0; i < rows.size() && i < letters.size(); ++i) {
        const std::string letter(1, letters[i]);
        const double y = rows[rows.size() - 1 - i];
        for (const double x : {f.left - kLetterFromFrame, f.right + kLetterFromFrame}) {
            builder.AddText(k, Vec2{x, y}, kValueHeight, HAlign::kCentre, VAlign::kMiddle, letter);
        }
    }
}
