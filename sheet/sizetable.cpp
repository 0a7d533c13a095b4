// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/sizetable.h"

#include <iterator>

#include "sheet/boltmodel.h"
#include "sheet/lettering.h"
#include "sheet/text.h"

namespace {

constexpr double kColumn = 18.0;
constexpr double kHeaderRow = 12.0;
constexpr double kRow = 6.0;

struct Column {
    const char* symbol;
    const char* meaning;
};

constexpr Column kColumns[] = {
    {"Size", ""},   {"d", "diameter"}, {"P", "pitch"}, {"b", "thread"}, {"r", "run-out"},
    {"n", "shank"}, {"L", "2b + n"},   {"s", "nut s"}, {"m", "nut m"},
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

std::vector<std::string> RowOf(const Stud& s) {
    auto value = [](double v) { return FormatValue(static_cast<float>(v)); };
    return {s.designation,   value(s.d),           value(s.pitch),
            value(s.b),      value(s.runout),      value(s.length - 2.0 * s.b),
            value(s.length), value(s.acrossFlats), value(s.nutHeight)};
}

}  // namespace

double SizeTableWidth() { return kColumn * kColumnCount; }
double SizeTableHeight(int rows) { return kHeaderRow + kRow * rows; }

void AddSizeTable(SheetBuilder& builder, Vec2 topLeft, const std::vector<Stud>& sizes) {
    const double width = SizeTableWidth();
    const double bottom = topLeft.y - SizeTableHeight(static_cast<int>(sizes.size()));
    builder.AddRectangle(LineClass::kFrame, Box{topLeft.x, bottom, topLeft.x + width, topLeft.y});
    for (int c = 0; c < kColumnCount; ++c) {
        const double x = topLeft.x + c * kColumn;
        if (c > 0) builder.AddLine(LineClass::kRule, Vec2{x, bottom}, Vec2{x, topLeft.y});
        const double mid = x + kColumn / 2.0;
        builder.AddText(LineClass::kRule, Vec2{mid, topLeft.y - 5.0}, kValueHeight, HAlign::kCentre,
                        VAlign::kBaseline, kColumns[c].symbol);
        builder.AddText(LineClass::kRule, Vec2{mid, topLeft.y - 9.5}, kLeastLettering,
                        HAlign::kCentre, VAlign::kBaseline, kColumns[c].meaning);
    }
    double y = topLeft.y - kHeaderRow;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // The rule under the header is wide, the others narrow.
        builder.AddLine(i == 0 ? LineClass::kFrame : LineClass::kRule, Vec2{topLeft.x, y},
                        Vec2{topLeft.x + width, y});
        const std::vector<std::string> row = RowOf(sizes[i]);
        for (int c = 0; c < kColumnCount; ++c) {
            builder.AddText(LineClass::kRule,
                            Vec2{topLeft.x + c * kColumn + kColumn / 2.0, y - kRow / 2.0},
                            kValueHeight, HAlign::kCentre, VAlign::kMiddle, row[c]);
        }
        y -= kRow;
    }
}
