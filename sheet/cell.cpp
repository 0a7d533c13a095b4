// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/cell.h"

namespace {

constexpr double kLabelGap = 0.4;  // between the label's descent and the value's ascent

double LabelDepth() { return AscentOf(kLabelHeight) + DescentOf(kLabelHeight) + kLabelGap; }

}  // namespace

double ValueRoom(double cellHeight, bool labelled) {
    return cellHeight - 2.0 * kCellPad - (labelled ? LabelDepth() : 0.0);
}

double CellHeightFor(const Lettered& value, bool labelled) {
    return BlockHeight(value) + 2.0 * kCellPad + (labelled ? LabelDepth() : 0.0);
}

std::string TooLong(const CellText& text, double width) {
    const std::string what = text.source.empty() ? "a text" : text.source;
    int characters = 0;
    for (const char c : text.value) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return what + " is too long for its box: " + std::to_string(characters) +
           " characters, of which " + std::to_string(CharactersThatFit(text.value, width)) +
           " fit in two lines";
}

void AddCellText(SheetBuilder& builder, const Box& cell, const CellText& text, HAlign align) {
    const LineClass k = LineClass::kRule;
    const bool labelled = !text.label.empty();
    double top = cell.top - kCellPad;
    if (labelled) {
        builder.AddText(k, Vec2{cell.left + kCellPad, top - AscentOf(kLabelHeight)}, kLabelHeight,
                        HAlign::kLeft, VAlign::kBaseline, text.label);
        top -= LabelDepth();
    }
    if (text.value.empty()) return;
    const double width = cell.right - cell.left - 2.0 * kCellPad;
    const double room = top - (cell.bottom + kCellPad);
    const std::optional<Lettered> lettered = LetterText(text.value, text.height, width, room);
    if (!lettered) {
        builder.Refuse(TooLong(text, width));
        return;
    }
    // The block centred in the room that the label leaves.
    const double h = lettered->height;
    double baseline = top - (room - BlockHeight(*lettered)) / 2.0 - AscentOf(h);
    const double x =
        align == HAlign::kCentre ? (cell.left + cell.right) / 2.0 : cell.left + kCellPad;
    for (const std::string& line : lettered->lines) {
        builder.AddText(k, Vec2{x, baseline}, h, align, VAlign::kBaseline, line);
        baseline -= LineSpacing(h);
    }
}
