// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/titleblock.h"

#include "sheet/cell.h"
#include "sheet/text.h"

namespace {

constexpr double kRow = 14.0;
constexpr double kTitleRow = 14.0;
constexpr double kTitleHeight = 5.0;
constexpr double kProjectionWidth = 24.0;
// The symbol's larger circle is twice the lettering's height (ISO 5456-2).
constexpr double kSymbolHeight = 2.0 * kValueHeight;
constexpr double kAxisOvershoot = 0.5;

struct Cell {
    const char* label;
    const std::string& value;
    double width;        // of the block's width
    const char* source;  // the option the value comes from
};

// One row of cells, left to right, each with its label and its value.
void AddRow(SheetBuilder& builder, double left, double bottom, double height, double valueHeight,
            std::initializer_list<Cell> cells) {
    double x = left;
    for (const Cell& cell : cells) {
        if (x > left) builder.AddLine(LineClass::kRule, Vec2{x, bottom}, Vec2{x, bottom + height});
        AddCellText(builder, Box{x, bottom, x + cell.width, bottom + height},
                    CellText{cell.label, cell.value, valueHeight, cell.source});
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
    const double x0 = p.x + kAxisOvershoot;
    const double x1 = x0 + 1.2 * h;
    builder.AddLine(k, Vec2{x0, y - small}, Vec2{x0, y + small});
    builder.AddLine(k, Vec2{x1, y - big}, Vec2{x1, y + big});
    builder.AddLine(k, Vec2{x0, y + small}, Vec2{x1, y + big});
    builder.AddLine(k, Vec2{x0, y - small}, Vec2{x1, y - big});
    const Vec2 c{x1 + 0.6 * h + big, y};
    builder.AddCircle(k, c, big);
    builder.AddCircle(k, c, small);
    builder.AddLine(LineClass::kCenter, Vec2{p.x, y}, Vec2{c.x + big + kAxisOvershoot, y});
    builder.AddLine(LineClass::kCenter, Vec2{c.x, y - big - kAxisOvershoot},
                    Vec2{c.x, y + big + kAxisOvershoot});
}

double ProjectionSymbolWidth(double h) { return 2.8 * h + 2.0 * kAxisOvershoot; }

void AddTitleBlock(SheetBuilder& builder, const Box& frame, const TitleFields& f) {
    const double left = frame.right - kTitleBlockWidth;
    const double bottom = frame.bottom;
    const DrawingDetails& d = f.details;
    builder.AddRectangle(LineClass::kFrame,
                         Box{left, bottom, frame.right, bottom + kTitleBlockHeight});
    double y = bottom;
    AddRow(builder, left, y, kRow, kValueHeight,
           {{"Legal owner", d.owner, 60.0, "--owner"},
            {"Identification number", d.number, 50.0, "--number"},
            {"Revision", d.revision, 16.0, "--revision"},
            {"Date of issue", d.date, 34.0, "--date"},
            {"Sheet", f.sheet, 20.0, ""}});
    y += kRow;
    builder.AddLine(LineClass::kRule, Vec2{left, y}, Vec2{frame.right, y});
    const std::string none;
    AddRow(builder, left, y, kRow, kValueHeight,
           {{"Created by", d.creator, 34.0, "--creator"},
            {"Approved by", d.approver, 34.0, "--approved"},
            {"Document type", f.type, 40.0, ""},
            {"Document status", d.status, 30.0, "--status"},
            {"Scale", f.scale, 18.0, ""},
            {"Projection", none, kProjectionWidth, ""}});
    // The symbol in the room below its label, centred.
    const double room = ValueRoom(kRow, true);
    const Vec2 symbol{frame.right - (kProjectionWidth + ProjectionSymbolWidth(kSymbolHeight)) / 2.0,
                      y + kCellPad + (room - kSymbolHeight) / 2.0};
    AddProjectionSymbol(builder, symbol, kSymbolHeight);
    y += kRow;
    builder.AddLine(LineClass::kRule, Vec2{left, y}, Vec2{frame.right, y});
    AddRow(builder, left, y, kRow, kValueHeight,
           {{"Designation", f.designation, kTitleBlockWidth, f.designationSource.c_str()}});
    y += kRow;
    builder.AddLine(LineClass::kRule, Vec2{left, y}, Vec2{frame.right, y});
    AddRow(builder, left, y, kTitleRow, kTitleHeight, {{"Title", f.title, kTitleBlockWidth, ""}});
}
