#include "sheet/canvas.h"

namespace {

struct Dispatch {
    Canvas& canvas;
    void operator()(const LineItem& item) const { canvas.Line(item); }
    void operator()(const CircleItem& item) const { canvas.Circle(item); }
    void operator()(const ArcItem& item) const { canvas.Arc(item); }
    void operator()(const TextItem& item) const { canvas.Text(item); }
};

}  // namespace

void DrawSheet(const Sheet& sheet, Canvas& canvas) {
    for (const SheetItem& item : sheet.items) std::visit(Dispatch{canvas}, item);
}
