// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/titleblock.h"

#include "sheet/text.h"

namespace {

constexpr double kTitleRow = 12.0;
constexpr double kRow = 9.0;
constexpr double kLabelHeight = 1.8;
constexpr double kTitleHeight = 5.0;
constexpr double kPad = 1.2;
constexpr double kSymbolHeight = 4.4;

struct Cell {
    const char* label;
    const std::string& value;
    double width;  // of the block's width
};

// One row of cells, left to right, each with its small label and its value.
void AddRow(SheetBuilder& builder, double left, double bottom, double height, double valueHeight,
            std::initializer_list<Cell> cells) {
    double x = left;
    for (const Cell& cell : cells) {
        if (x > left) builder.AddLine(LineClass::kRule, Vec2{x, bottom}, Vec2{x, bottom + height});
        builder.AddText(LineClass::kRule, Vec2{x + kPad, bottom + height - kPad}, kLabelHeight,
                        HAlign::kLeft, VAlign::kTop, cell.label);
        builder.AddFittedText(LineClass::kRule, Vec2{x + kPad, bottom + kPad + 0.3}, valueHeight,
                              cell.width - 2 * kPad, HAlign::kLeft, VAlign::kBaseline, cell.value);
        x += cell.width;
    }
}

}  // namespace

void AddProjectionSymbol(SheetBuilder& builder, Vec2 p, double h) {
    // The cone's side view with its small end to the left, its end view (two circles) to the
    // right, as the first-angle method places the view from the left.
    const LineClass k = LineClass::kRule;
    const double small = h / 4.0;
    const double big = h / 2.0;
    const double y = p.y + big;
    const double x1 = p.x + 1.2 * h;
    builder.AddLine(k, Vec2{p.x, y - small}, Vec2{p.x, y + small});
    builder.AddLine(k, Vec2{x1, y - big}, Vec2{x1, y + big});
    builder.AddLine(k, Vec2{p.x, y + small}, Vec2{x1, y + big});
    builder.AddLine(k, Vec2{p.x, y - small}, Vec2{x1, y - big});
    const Vec2 c{x1 + 0.6 * h + big, y};
    builder.AddCircle(k, c, big);
    builder.AddCircle(k, c, small);
    builder.AddLine(LineClass::kCenter, Vec2{p.x - 1.0, y}, Vec2{c.x + big + 1.0, y});
    builder.AddLine(LineClass::kCenter, Vec2{c.x, y - big - 1.0}, Vec2{c.x, y + big + 1.0});
}

void AddTitleBlock(SheetBuilder& builder, const Box& frame, const TitleFields& f) {
    const double left = frame.right - kTitleBlockWidth;
    const double bottom = frame.bottom;
    const DrawingDetails& d = f.details;
    builder.AddRectangle(LineClass::kFrame,
                         Box{left, bottom, frame.right, bottom + kTitleBlockHeight});
    double y = bottom;
    AddRow(builder, left, y, kRow, kValueHeight,
           {{"Legal owner", d.owner, 60.0},
            {"Identification number", d.number, 50.0},
            {"Revision", d.revision, 16.0},
            {"Date of issue", d.date, 34.0},
            {"Sheet", f.sheet, 20.0}});
    y += kRow;
    builder.AddLine(LineClass::kRule, Vec2{left, y}, Vec2{frame.right, y});
    const std::string none;
    AddRow(builder, left, y, kRow, kValueHeight,
           {{"Created by", d.creator, 34.0},
            {"Approved by", d.approver, 34.0},
            {"Document type", f.type, 40.0},
            {"Document status", d.status, 30.0},
            {"Scale", f.scale, 18.0},
            {"Projection", none, 24.0}});
    AddProjectionSymbol(builder, Vec2{frame.right - 24.0 + 4.0, y + 0.8}, kSymbolHeight);
    y += kRow;
    builder.AddLine(LineClass::kRule, Vec2{left, y}, Vec2{frame.right, y});
    AddRow(builder, left, y, kRow, kValueHeight,
           {{"Designation", f.designation, kTitleBlockWidth}});
    y += kRow;
    builder.AddLine(LineClass::kRule, Vec2{left, y}, Vec2{frame.right, y});
    AddRow(builder, left, y, kTitleRow, kTitleHeight, {{"Title", f.title, kTitleBlockWidth}});
}
