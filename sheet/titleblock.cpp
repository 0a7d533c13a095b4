#include "sheet/titleblock.h"

namespace {

constexpr double kTitleRow = 12.0;
constexpr double kRow = 9.0;
constexpr double kLabelHeight = 1.8;
constexpr double kValueHeight = 3.5;
constexpr double kTitleHeight = 5.0;
constexpr double kPad = 1.2;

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

void AddTitleBlock(SheetBuilder& builder, const Box& frame, const TitleFields& f) {
    const double left = frame.right - kTitleBlockWidth;
    const double bottom = frame.bottom;
    builder.AddRectangle(LineClass::kFrame,
                         Box{left, bottom, frame.right, bottom + kTitleBlockHeight});
    const std::string units = "Dimensions in mm";
    double y = bottom;
    AddRow(builder, left, y, kRow, kValueHeight,
           {{"Scale", f.scale, 30.0}, {"Units", units, 55.0}, {"Made by", f.madeBy, 95.0}});
    y += kRow;
    builder.AddLine(LineClass::kRule, Vec2{left, y}, Vec2{frame.right, y});
    AddRow(builder, left, y, kRow, kValueHeight, {{"Dimension file", f.source, kTitleBlockWidth}});
    y += kRow;
    builder.AddLine(LineClass::kRule, Vec2{left, y}, Vec2{frame.right, y});
    AddRow(builder, left, y, kRow, kValueHeight,
           {{"Thread length", f.threadLength, 55.0}, {"Nut", f.nut, 125.0}});
    y += kRow;
    builder.AddLine(LineClass::kRule, Vec2{left, y}, Vec2{frame.right, y});
    AddRow(builder, left, y, kTitleRow, kTitleHeight, {{"Title", f.title, kTitleBlockWidth}});
}
