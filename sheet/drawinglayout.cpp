// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/drawinglayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sheet/boltmodel.h"
#include "sheet/border.h"
#include "sheet/builder.h"
#include "sheet/dimension.h"
#include "sheet/paper.h"
#include "sheet/notes.h"
#include "sheet/partslist.h"
#include "sheet/text.h"
#include "sheet/titleblock.h"

namespace {

constexpr double kFirstLine = 10.0;  // from the outline to the first dimension line (paper)
constexpr double kNextLine = 8.0;    // between parallel dimension lines
// Item references (ISO 6433): the parts list's item numbers in circles, on leaders ending in a
// dot on their part.
constexpr double kReferenceRadius = 4.0;
constexpr double kReferenceHeight = 5.0;
constexpr double kLeaderDot = 0.5;
constexpr double kDotFromShankDimension = 2.0;  // clear of its arrow heads
constexpr double kLeastNotesWidth = 70.0;       // beside the title block
constexpr double kMostNotesWidth = 120.0;
constexpr double kNotesGap = 5.0;  // between the notes and the frame or the title block

std::string Number(double value) { return FormatValue(static_cast<float>(value)); }

// The dimension lines' places around the views, paper millimetres from the model's axis.
struct Levels {
    double above;   // b and m
    double below;   // the stand-out and s
    double length;  // L, outermost
    double right;   // the thread, beyond the stud's right end
};

Levels LevelsOf(const BoltModel& m) {
    const double half = FrontHalfHeight(m);
    const double below = -(half + kFirstLine);
    return Levels{half + kFirstLine, below, m.stud.nuts > 0 ? below - kNextLine : below,
                  m.stud.length + kFirstLine};
}

// b once for both ends, L with its js16 tolerance, the thread, the full-bodied shank's diameter
// with its tolerance across the middle; with nuts, the nut's m and s as reference dimensions in
// parentheses (they are ISO 4032's) and the stand-out the fitter sets, 2P.
std::vector<DimensionItem> DimensionsOf(const BoltModel& m) {
    const Stud& s = m.stud;
    const Levels lv = LevelsOf(m);
    const double crest = s.d / 2.0;
    const double end = crest - m.chamfer;  // the end face's corner
    const LineClass k = LineClass::kDimension;
    const double h = kValueHeight;
    std::vector<DimensionItem> d = {
        {k, {0.0, end}, {s.b, crest}, {0.0, lv.above}, 0.0, h, "2\u00D7 " + Number(s.b)},
        {k, {0.0, -end}, {s.length, -end}, {0.0, lv.length}, 0.0, h, LengthWithTolerance(s)},
        {k,
         {s.length - m.chamfer, crest},
         {s.length - m.chamfer, -crest},
         {lv.right, 0.0},
         90.0,
         h,
         s.designation},
        {k,
         {s.length / 2.0, -crest},
         {s.length / 2.0, crest},
         {s.length / 2.0, 0.0},
         90.0,
         h,
         ShankDiameter(s)},
    };
    if (m.nutFaces.empty()) return d;
    const double face = m.nutFaces.back();
    const double outer = face + s.nutHeight;
    d.push_back({k,
                 {face, s.acrossFlats / 2.0},
                 {outer, s.acrossFlats / 2.0},
                 {face, lv.above},
                 0.0,
                 h,
                 "(" + Number(s.nutHeight) + ")"});
    const std::string standOut = Number(s.Protrusion());
    d.push_back({k,
                 {outer, -end},
                 {s.length, -end},
                 {outer, lv.below},
                 0.0,
                 h,
                 s.nuts == 2 ? "2\u00D7 " + standOut : standOut});
    const Vec2 o = m.endCentre;
    const double e = s.AcrossCorners();
    d.push_back({k,
                 {o.x - s.acrossFlats / 2.0, o.y - e / 4.0},
                 {o.x + s.acrossFlats / 2.0, o.y - e / 4.0},
                 {o.x, lv.below},
                 0.0,
                 h,
                 "(" + Number(s.acrossFlats) + ")"});
    return d;
}

DimensionItem Placed(DimensionItem d, const Placement& at) {
    d.from = at(d.from);
    d.to = at(d.to);
    d.linePoint = at(d.linePoint);
    return d;
}

// Where the references stand: the stud's over its shank at the height of the upper dimension
// lines, just right of the shank's diameter, between b and the nut; the nut's at the upper left
// of the end view, from a dot in the hexagon's corner beyond the chamfer circle. Neither leader
// crosses a dimension.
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
    r.studDot = Vec2{s.length / 2.0 + kDotFromShankDimension, s.d / 4.0};
    r.studCentre = Vec2{r.studDot.x + 2.0 * kReferenceRadius, LevelsOf(m).above};
    // Clear of the nut's m dimension on the shortest studs.
    if (!m.nutFaces.empty()) {
        r.studCentre.x = std::min(r.studCentre.x, m.nutFaces.back() - kReferenceRadius - 1.0);
    }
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

void Extend(Box& box, const Box& more) {
    box = Box{std::min(box.left, more.left), std::min(box.bottom, more.bottom),
              std::max(box.right, more.right), std::max(box.top, more.top)};
}

// The views with their dimensions and references, in model millimetres at 1:1.
Box DrawingBox(const BoltModel& m) {
    Box box = BoundsOf(m);
    for (const DimensionItem& d : DimensionsOf(m)) Extend(box, ExtentOf(d));
    const References r = ReferencesOf(m);
    const double radius = kReferenceRadius;
    Extend(box, Box{r.studCentre.x - radius, r.studCentre.y - radius, r.studCentre.x + radius,
                    r.studCentre.y + radius});
    if (!m.nutFaces.empty()) {
        Extend(box, Box{r.nutCentre.x - radius, r.nutCentre.y - radius, r.nutCentre.x + radius,
                        r.nutCentre.y + radius});
    }
    return box;
}

TitleFields FieldsOf(const Wording& wording, const Stud& stud, const DrawingDetails& details) {
    TitleFields f;
    f.title = wording.title;
    f.designation = wording.designation;
    f.designationSource = wording.designationSource;
    f.type = stud.nuts > 0 ? "Assembly drawing" : "Detail drawing";
    f.scale = "1:1";
    f.details = details;
    return f;
}

}  // namespace

double NotesWidthOn(const Paper& paper) {
    const Box frame = FrameOf(paper);
    return std::min(kMostNotesWidth, frame.right - frame.left - kTitleBlockWidth - 3.0 * kNotesGap);
}

double DrawingBandHeight(const std::vector<PartsRow>& parts, const std::vector<Note>& notes,
                         double notesWidth) {
    return std::max(kTitleBlockHeight + PartsListHeight(parts),
                    NotesHeight(notes, notesWidth) + 2.0 * kNotesGap);
}

bool LayoutDrawing(const Stud& stud, const DrawingDetails& details, Sheet& sheet,
                   std::string& error, bool* textTooLong) {
    const BoltModel model = MakeBoltModel(stud, 1.0);
    const Box box = DrawingBox(model);
    const double width = box.right - box.left;
    const double height = box.top - box.bottom;
    const Wording wording = WordingOf(stud, details);
    const std::vector<PartsRow> parts = PartsOf(stud, details, 1);
    if (textTooLong) *textTooLong = false;
    // The smallest paper whose frame holds the views above the band, with the notes beside the
    // title block as wide as the paper allows.
    int count = 0;
    const Paper* papers = PaperSizes(count);
    const Paper* paper = nullptr;
    double band = 0.0;
    for (int i = 0; i < count && !paper; ++i) {
        const Box frame = FrameOf(papers[i]);
        const double notesWidth = NotesWidthOn(papers[i]);
        band = DrawingBandHeight(parts, wording.notes, notesWidth);
        if (notesWidth >= kLeastNotesWidth &&
            width + 2 * kViewClearance <= frame.right - frame.left &&
            height + 2 * kViewClearance + band <= frame.top - frame.bottom) {
            paper = &papers[i];
        }
    }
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
    for (const DimensionItem& d : DimensionsOf(model)) {
        const DimensionItem p = Placed(d, at);
        builder.AddDimension(p.from, p.to, p.linePoint, p.degrees, p.textHeight, p.text);
    }
    AddReferences(builder, model, at);
    // The notes beside the title block, their column's top level with the band's.
    const double notesWidth = NotesWidthOn(*paper);
    AddNotes(builder,
             Vec2{frame.right - kTitleBlockWidth - kNotesGap - notesWidth, areaBottom - kNotesGap},
             notesWidth, wording.notes);
    AddPartsList(builder, Vec2{frame.right, frame.bottom + kTitleBlockHeight}, parts);
    AddTitleBlock(builder, frame, FieldsOf(wording, stud, details));
    if (!builder.Problem().empty()) {
        error = builder.Problem();
        if (textTooLong) *textTooLong = true;
        return false;
    }
    return true;
}
