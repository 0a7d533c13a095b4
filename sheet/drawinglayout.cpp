#include "sheet/drawinglayout.h"

#include <algorithm>
#include <cmath>

#include "boltdraw/geometry.h"
#include "sheet/boltmodel.h"
#include "sheet/builder.h"
#include "sheet/dimension.h"
#include "sheet/paper.h"
#include "sheet/text.h"
#include "sheet/titleblock.h"

namespace {

constexpr double kValueHeight = 3.5;

std::string Number(double value) { return FormatValue(static_cast<float>(value)); }

// The thread length b above the left thread, from the stud's end to the thread's end.
void AddThreadDimension(SheetBuilder& builder, const BoltModel& m, const Placement& at) {
    builder.AddDimension(at(Vec2{0.0, m.d / 2.0}), at(Vec2{m.b, m.d / 2.0}), at(Vec2{0.0, m.d}),
                         0.0, kValueHeight, Number(m.b));
}

// L below the stud, and the thread size right of the nut, reading from the right: where the
// model's own dimension lines were.
void AddDimensionValues(SheetBuilder& builder, const BoltModel& m, const std::string& designation,
                        const Placement& at) {
    const double half = m.d / 2.0;
    builder.AddDimension(at(Vec2{0.0, 1.0 - half}), at(Vec2{m.length, 1.0 - half}),
                         at(Vec2{0.0, -m.d}), 0.0, kValueHeight, Number(m.length));
    const double xd = (m.length + m.w) + half;
    builder.AddDimension(at(Vec2{m.length - 1.0, -half}), at(Vec2{m.length - 1.0, half}),
                         at(Vec2{xd, 0.0}), 90.0, kValueHeight, designation);
}

Box DrawingBox(const BoltModel& m) {
    Box box = BoundsOf(m, true);
    box.top = std::max(box.top, m.d + kValueGap + kValueHeight);
    return box;
}

TitleFields FieldsOf(const BoltSize& size, const BoltModel& m, const std::string& madeBy) {
    TitleFields f;
    f.title = "Stud bolt DIN 2509 " + FullDesignation(size);
    f.threadLength = "b = " + Number(m.b);
    f.nut = "ISO 4032 " + size.designation + ": m = " + Number(m.w) + ", e = " + Number(m.h);
    f.source = size.record.title;
    f.scale = "1:1";
    f.madeBy = madeBy;
    return f;
}

}  // namespace

bool AllFinite(const DimensionRecord& r) {
    for (const float value : {r.runout, r.threadlength, r.diameter, r.blockwidth, r.blockheight}) {
        if (!std::isfinite(value)) return false;
    }
    return true;
}

std::string FullDesignation(const BoltSize& size) {
    return size.designation + " \u00D7 " + FormatValue(BoltLength(size.record));
}

bool LayoutDrawing(const BoltSize& size, const std::string& madeBy, Sheet& sheet,
                   std::string& error) {
    if (!AllFinite(size.record)) {
        error = "a dimension value is not a finite number";
        return false;
    }
    const BoltModel model = MakeBoltModel(size.record);
    const Box box = DrawingBox(model);
    const double width = box.right - box.left;
    const double height = box.top - box.bottom;
    const std::optional<Paper> paper =
        SmallestPaperFor(std::max(width + 2 * kViewClearance, kTitleBlockWidth),
                         height + 2 * kViewClearance + kTitleBlockHeight);
    if (!paper) {
        error = "the drawing (" + Number(width) + " x " + Number(height) +
                " mm) is larger than an A0 sheet";
        return false;
    }
    sheet = Sheet{};
    sheet.width = paper->width;
    sheet.height = paper->height;
    const Box frame = FrameOf(*paper);
    // Centred in the frame above the title block's band.
    const double areaBottom = frame.bottom + kTitleBlockHeight;
    const Vec2 centre{(frame.left + frame.right) / 2.0, (areaBottom + frame.top) / 2.0};
    const Placement at{
        Vec2{centre.x - (box.left + box.right) / 2.0, centre.y - (box.bottom + box.top) / 2.0},
        1.0};
    sheet.modelOrigin = at.origin;
    sheet.scale = 1.0;

    SheetBuilder builder(sheet);
    builder.AddRectangle(LineClass::kFrame, frame);
    builder.AddModel(model, at, false);
    AddThreadDimension(builder, model, at);
    AddDimensionValues(builder, model, size.designation, at);
    AddTitleBlock(builder, frame, FieldsOf(size, model, madeBy));
    return true;
}
