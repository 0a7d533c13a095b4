#include "sheet/drawinglayout.h"

#include <algorithm>
#include <cmath>

#include "sheet/boltmodel.h"
#include "sheet/border.h"
#include "sheet/builder.h"
#include "sheet/dimension.h"
#include "sheet/paper.h"
#include "sheet/partslist.h"
#include "sheet/text.h"
#include "sheet/titleblock.h"

namespace {

constexpr double kFirstLine = 10.0;  // from the outline to the first dimension line (paper)
constexpr double kNoteRow = 6.0;
constexpr double kNotesWidth = 70.0;

std::string Number(double value) { return FormatValue(static_cast<float>(value)); }

// The dimension lines' places around the views, paper millimetres from the model's axis.
struct Levels {
    double above;  // b and m
    double below;  // L and s
    double right;  // the thread, beyond the stud's right end
};

Levels LevelsOf(const BoltModel& m) {
    const double half = FrontHalfHeight(m);
    return Levels{half + kFirstLine, -(half + kFirstLine), m.stud.length + kFirstLine};
}

void AddDimensions(SheetBuilder& builder, const BoltModel& m, const Placement& at) {
    const Stud& s = m.stud;
    const Levels lv = LevelsOf(m);
    const double crest = s.d / 2.0;
    const double end = crest - m.chamfer;  // the end face's corner
    builder.AddDimension(at(Vec2{0.0, end}), at(Vec2{s.b, crest}), at(Vec2{0.0, lv.above}), 0.0,
                         kValueHeight, Number(s.b));
    builder.AddDimension(at(Vec2{0.0, -end}), at(Vec2{s.length, -end}), at(Vec2{0.0, lv.below}),
                         0.0, kValueHeight, Number(s.length));
    builder.AddDimension(at(Vec2{s.length - m.chamfer, crest}),
                         at(Vec2{s.length - m.chamfer, -crest}), at(Vec2{lv.right, 0.0}), 90.0,
                         kValueHeight, s.designation);
    if (m.nutFaces.empty()) return;
    const double face = m.nutFaces.back();
    builder.AddDimension(at(Vec2{face, s.acrossFlats / 2.0}),
                         at(Vec2{face + s.nutHeight, s.acrossFlats / 2.0}),
                         at(Vec2{face, lv.above}), 0.0, kValueHeight, Number(s.nutHeight));
    const Vec2 o = m.endCentre;
    const double e = s.AcrossCorners();
    builder.AddDimension(at(Vec2{o.x - s.acrossFlats / 2.0, o.y - e / 4.0}),
                         at(Vec2{o.x + s.acrossFlats / 2.0, o.y - e / 4.0}),
                         at(Vec2{o.x, lv.below}), 0.0, kValueHeight, Number(s.acrossFlats));
}

// The views with their dimensions, in model millimetres at 1:1.
Box DrawingBox(const BoltModel& m) {
    Box box = BoundsOf(m);
    const Levels lv = LevelsOf(m);
    box.top = std::max(box.top, lv.above + kValueGap + kValueHeight);
    box.bottom = std::min(box.bottom, lv.below - kExtensionOvershoot);
    box.right = std::max(box.right, lv.right + kExtensionOvershoot);
    return box;
}

void AddNotes(SheetBuilder& builder, const Box& frame, const Stud& stud) {
    const std::string notes[] = {ThreadNote(stud), "General tolerances ISO 2768-m",
                                 "Dimensions in mm"};
    double y = frame.bottom + 5.0 + kNoteRow * (std::size(notes) - 1);
    for (const std::string& note : notes) {
        builder.AddText(LineClass::kRule, Vec2{frame.left + 5.0, y}, kValueHeight, HAlign::kLeft,
                        VAlign::kBaseline, note);
        y -= kNoteRow;
    }
}

TitleFields FieldsOf(const Stud& stud, const DrawingDetails& details) {
    TitleFields f;
    f.title = StudTitle(stud);
    f.designation = DesignationOf(stud, details);
    f.type = stud.nuts > 0 ? "Assembly drawing" : "Detail drawing";
    f.scale = "1:1";
    f.details = details;
    return f;
}

}  // namespace

double DrawingBandHeight(int partsRows) { return kTitleBlockHeight + PartsListHeight(partsRows); }

std::string ThreadNote(const Stud& stud) {
    return stud.designation + " \u00D7 " + Number(stud.pitch) + " \u2013 6g";
}

std::string DesignationOf(const Stud& stud, const DrawingDetails& details) {
    std::string text = "DIN 2509 " + FullDesignation(stud);
    if (!details.material.empty()) text += " \u2013 " + details.material;
    if (stud.nuts > 0) {
        text += ", " + std::to_string(stud.nuts) + " \u00D7 ISO 4032 " + stud.designation;
        if (!details.nutClass.empty()) text += " \u2013 " + details.nutClass;
    }
    return text;
}

bool LayoutDrawing(const Stud& stud, const DrawingDetails& details, Sheet& sheet,
                   std::string& error) {
    const BoltModel model = MakeBoltModel(stud, 1.0);
    const Box box = DrawingBox(model);
    const double width = box.right - box.left;
    const double height = box.top - box.bottom;
    const std::vector<PartsRow> parts = PartsOf(stud, details, 1);
    const double band = DrawingBandHeight(static_cast<int>(parts.size()));
    const std::optional<Paper> paper =
        SmallestPaperFor(std::max(width + 2 * kViewClearance, kTitleBlockWidth + kNotesWidth),
                         height + 2 * kViewClearance + band);
    if (!paper) {
        error = "the drawing (" + Number(width) + " x " + Number(height) +
                " mm) is larger than an A0 sheet";
        return false;
    }
    sheet = Sheet{};
    sheet.width = paper->width;
    sheet.height = paper->height;
    sheet.parts = parts;
    const Box frame = FrameOf(*paper);
    // Centred in the frame above the band.
    const double areaBottom = frame.bottom + band;
    const Vec2 centre{(frame.left + frame.right) / 2.0, (areaBottom + frame.top) / 2.0};
    const Placement at{
        Vec2{centre.x - (box.left + box.right) / 2.0, centre.y - (box.bottom + box.top) / 2.0},
        1.0};
    sheet.modelOrigin = at.origin;
    sheet.scale = 1.0;

    SheetBuilder builder(sheet);
    builder.AddRectangle(LineClass::kFrame, frame);
    AddBorder(builder, *paper);
    builder.AddModel(model, at);
    AddDimensions(builder, model, at);
    AddNotes(builder, frame, stud);
    AddPartsList(builder, Vec2{frame.right, frame.bottom + kTitleBlockHeight}, parts);
    AddTitleBlock(builder, frame, FieldsOf(stud, details));
    return true;
}
