// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/paper.h"

#include <cstring>
#include <iterator>

namespace {

constexpr Paper kPapers[] = {
    {"A4", 297.0, 210.0}, {"A3", 420.0, 297.0},  {"A2", 594.0, 420.0},
    {"A1", 841.0, 594.0}, {"A0", 1189.0, 841.0},
};
constexpr double kFilingMargin = 20.0;
constexpr double kMargin = 10.0;

}  // namespace

const Paper* PaperSizes(int& count) {
    count = static_cast<int>(std::size(kPapers));
    return kPapers;
}

const Paper* FindPaper(const char* name) {
    for (const Paper& paper : kPapers) {
        if (std::strcmp(paper.name, name) == 0) return &paper;
    }
    return nullptr;
}

const SheetScale* FindScale(const char* text) {
    for (const SheetScale& scale : kSheetScales) {
        if (std::strcmp(scale.text, text) == 0) return &scale;
    }
    return nullptr;
}

Box FrameOf(const Paper& paper) {
    return Box{kFilingMargin, kMargin, paper.width - kMargin, paper.height - kMargin};
}

std::optional<Paper> SmallestPaperFor(double width, double height) {
    for (const Paper& paper : kPapers) {
        const Box frame = FrameOf(paper);
        if (width <= frame.right - frame.left && height <= frame.top - frame.bottom) return paper;
    }
    return std::nullopt;
}
