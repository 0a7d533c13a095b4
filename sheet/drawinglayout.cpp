// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/drawinglayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "series/series.h"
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
// Item references (ISO 6433): the parts list's item numbers in circles, on leaders ending in a
// dot on their part.
constexpr double kReferenceRadius = 4.0;
constexpr double kReferenceHeight = 5.0;
constexpr double kLeaderDot = 0.5;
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

// Where the references stand: the stud's over its shank at the height of the upper dimension
// lines, between b and the nut; the nut's at the upper left of the end view, from a dot in the
// hexagon's corner beyond the chamfer circle. Neither leader crosses a dimension.
struct References {
    Vec2 studDot, studCentre, nutDot, nutCentre;
};

Vec2 Polar(Vec2 centre, double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return Vec2{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

References ReferencesOf(const BoltModel& m) {
    const Stud& s = m.stud;
    References r{};
    r.studDot = Vec2{s.length / 2.0, s.d / 4.0};
    r.studCentre = Vec2{s.length / 2.0 + 2.0 * kReferenceRadius, LevelsOf(m).above};
    if (!m.nutFaces.empty()) {
        const double e = s.AcrossCorners();
        r.nutDot = Polar(m.endCentre, (s.acrossFlats / 2.0 + e / 2.0) / 2.0, 150.0);
        r.nutCentre = Polar(m.endCentre, e / 2.0 + 2.0 * kReferenceRadius, 125.0);
    }
    return r;
}

void AddReference(SheetBuilder& builder, Vec2 dot, Vec2 centre, int item) {
    const LineClass k = LineClass::kRule;
    const double length = std::hypot(centre.x - dot.x, centre.y - dot.y);
    const Vec2 edge{centre.x - (centre.x - dot.x) / length * kReferenceRadius,
                    centre.y - (centre.y - dot.y) / length * kReferenceRadius};
    builder.AddLine(k, dot, edge);
    builder.AddCircle(k, dot, kLeaderDot);
    builder.AddCircle(k, centre, kReferenceRadius);
    builder.AddText(k, centre, kReferenceHeight, HAlign::kCentre, VAlign::kMiddle,
                    std::to_string(item));
}

void AddReferences(SheetBuilder& builder, const BoltModel& m, const Placement& at) {
    const References r = ReferencesOf(m);
    AddReference(builder, at(r.studDot), at(r.studCentre), 1);
    if (!m.nutFaces.empty()) AddReference(builder, at(r.nutDot), at(r.nutCentre), 2);
}

// The views with their dimensions and references, in model millimetres at 1:1.
Box DrawingBox(const BoltModel& m) {
    Box box = BoundsOf(m);
    const Levels lv = LevelsOf(m);
    box.top = std::max(box.top, lv.above + kValueGap + kValueHeight);
    box.bottom = std::min(box.bottom, lv.below - kExtensionOvershoot);
    box.right = std::max(box.right, lv.right + kExtensionOvershoot);
    const References r = ReferencesOf(m);
    box.top = std::max(box.top, r.studCentre.y + kReferenceRadius);
    if (!m.nutFaces.empty()) {
        box.left = std::min(box.left, r.nutCentre.x - kReferenceRadius);
        box.top = std::max(box.top, r.nutCentre.y + kReferenceRadius);
    }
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
    std::string text = std::string(kStudStandard) + " " + FullDesignation(stud);
    if (!details.material.empty()) text += " \u2013 " + details.material;
    if (stud.nuts > 0) {
        text +=
            ", " + std::to_string(stud.nuts) + " \u00D7 " + kNutStandard + " " + stud.designation;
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
    AddReferences(builder, model, at);
    AddNotes(builder, frame, stud);
    AddPartsList(builder, Vec2{frame.right, frame.bottom + kTitleBlockHeight}, parts);
    AddTitleBlock(builder, frame, FieldsOf(stud, details));
    return true;
}
