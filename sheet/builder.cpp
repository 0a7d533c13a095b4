// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/builder.h"

#include "sheet/text.h"

void SheetBuilder::AddModel(const BoltModel& model, const Placement& at) {
    for (const LineItem& line : model.lines) {
        sheet_.items.emplace_back(LineItem{line.lineClass, at(line.from), at(line.to)});
    }
    for (const CircleItem& c : model.circles) {
        sheet_.items.emplace_back(CircleItem{c.lineClass, at(c.centre), c.radius * at.scale});
    }
    for (const ArcItem& a : model.arcs) {
        sheet_.items.emplace_back(
            ArcItem{a.lineClass, at(a.centre), a.radius * at.scale, a.startDegrees, a.endDegrees});
    }
}

void SheetBuilder::AddLine(LineClass lineClass, Vec2 from, Vec2 to) {
    sheet_.items.emplace_back(LineItem{lineClass, from, to});
}

void SheetBuilder::AddCircle(LineClass lineClass, Vec2 centre, double radius) {
    sheet_.items.emplace_back(CircleItem{lineClass, centre, radius});
}

void SheetBuilder::AddRectangle(LineClass lineClass, const Box& box) {
    const Vec2 corners[4] = {
        {box.left, box.bottom}, {box.right, box.bottom}, {box.right, box.top}, {box.left, box.top}};
    for (int i = 0; i < 4; ++i) AddLine(lineClass, corners[i], corners[(i + 1) % 4]);
}

void SheetBuilder::AddText(LineClass lineClass, Vec2 anchor, double height, HAlign h, VAlign v,
                           const std::string& text, double degrees) {
    // An empty text draws nothing, and CAD files would keep it as a stray entity.
    if (CleanText(text).empty()) return;
    sheet_.items.emplace_back(TextItem{lineClass, anchor, height, degrees, h, v, CleanText(text)});
}

void SheetBuilder::AddDimension(Vec2 from, Vec2 to, Vec2 linePoint, double degrees,
                                double textHeight, const std::string& text) {
    sheet_.items.emplace_back(DimensionItem{LineClass::kDimension, from, to, linePoint, degrees,
                                            textHeight, CleanText(text)});
}
