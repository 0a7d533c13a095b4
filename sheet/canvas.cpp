// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/canvas.h"

#include "sheet/dimension.h"

namespace {

struct Dispatch {
    Canvas& canvas;
    void operator()(const LineItem& item) const { canvas.Line(item); }
    void operator()(const CircleItem& item) const { canvas.Circle(item); }
    void operator()(const ArcItem& item) const { canvas.Arc(item); }
    void operator()(const TextItem& item) const { canvas.Text(item); }
    void operator()(const DimensionItem& item) const { canvas.Dimension(item); }
};

}  // namespace

void Canvas::Dimension(const DimensionItem& dimension) {
    for (const SheetItem& part : DimensionParts(dimension)) std::visit(Dispatch{*this}, part);
}

void DrawSheet(const Sheet& sheet, Canvas& canvas) {
    for (const SheetItem& item : sheet.items) std::visit(Dispatch{canvas}, item);
}
