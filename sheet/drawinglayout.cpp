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
#include "sheet/lettering.h"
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
constexpr double kNotesGap = 5.0;          // between the notes and the frame or the title block
constexpr int kLargestPlainPaper = 1;      // A3: beyond it, long studs are interrupted
constexpr double kLeastShankShown = 20.0;  // paper millimetres each side of a break
constexpr double kBreakSlack = 2.0;        // paper millimetres the break's own lines may take

std::string Number(double value) { return FormatValue(static_cast<float>(value)); }

// The dimension lines' places around the views, model millimetres from the axis, paper
// millimetres apart at the scale.
struct Levels {
    double above;   // b and m
    double below;   // the stand-out and s
    double length;  // L, outermost
    double right;   // the thread, beyond the stud's right end
};

Levels LevelsOf(const BoltModel& m, double scale) {
    const double half = FrontHalfHeight(m);
    const double below = -(half + kFirstLine / scale);
    return Levels{half + kFirstLine / scale, below,
                  m.stud.nuts > 0 ? below - kNextLine / scale : below,
                  m.Shown(m.stud.length) + kFirstLine / scale};
}

// Where the shank's diameter is dimensioned: across its middle, but with its value, which stands
// to the left of the line, clear of b's extension line on the shortest studs.
double ShankDimensionAt(const BoltModel& m, double scale) {
    const double clear = (kValueGap + AscentOf(kValueHeight) + kValueGap) / scale;
    return std::max(m.ShankMiddle(), m.stud.b + clear);
}

// b once for both ends, L with its js16 tolerance, the thread, the full-bodied shank's diameter
// with its tolerance across the middle; with nuts, the nut's m and s as reference dimensions in
// parentheses (they are ISO 4032's) and the stand-out the fitter sets, 2P. Lettered, as the
// table of sizes names its columns: d, b, r, n, L, s, m and 2P.
std::vector<DimensionItem> DimensionsOf(const BoltModel& m, double scale, bool lettered = false) {
    const Stud& s = m.stud;
    const Levels lv = LevelsOf(m, scale);
    const double length = m.Shown(s.length);  // as drawn; the value stays the true one
    const double middle = ShankDimensionAt(m, scale);
    const double crest = s.d / 2.0;
    const double end = crest - m.chamfer;  // the end face's corner
    const LineClass k = LineClass::kDimension;
    const double h = kValueHeight;
    std::vector<DimensionItem> d = {
        {k, {0.0, end}, {s.b, crest}, {0.0, lv.above}, 0.0, h, "2\u00D7 " + Number(s.b)},
        {k, {0.0, -end}, {length, -end}, {0.0, lv.length}, 0.0, h, LengthWithTolerance(s)},
        {k,
         {length - m.chamfer, crest},
         {length - m.chamfer, -crest},
         {lv.right, 0.0},
         90.0,
         h,
         s.designation},
        {k, {middle, -crest}, {middle, crest}, {middle, 0.0}, 90.0, h, ShankDiameter(s)},
    };
    if (lettered) {
        d[0].text = "b";
        d[1].text = "L";
        d[2].text = "d";
        d.pop_back();  // d names the shank too
        d.push_back({k, {s.b, crest}, {s.b + s.runout, crest}, {s.b, lv.above}, 0.0, h, "r"});
        d.push_back({k,
                     {s.b, crest},
                     {length - s.b, crest},
                     {s.b, lv.above + kNextLine / scale},
                     0.0,
                     h,
                     "n"});
    }
    if (m.nutFaces.empty()) return d;
    const double face = m.Shown(m.nutFaces.back());
    const double outer = face + s.nutHeight;
    d.push_back({k,
                 {face, s.acrossFlats / 2.0},
                 {outer, s.acrossFlats / 2.0},
                 {face, lv.above},
                 0.0,
                 h,
                 lettered ? "m" : "(" + Number(s.nutHeight) + ")"});
    // The stand-out's value, too wide for it, stands to its left, below the nut.
    const std::string standOut = Number(s.Protrusion());
    d.push_back({k,
                 {length, -end},
                 {outer, -end},
                 {length, lv.below},
                 0.0,
                 h,
                 lettered      ? "2P"
                 : s.nuts == 2 ? "2\u00D7 " + standOut
                               : standOut});
    const Vec2 o = m.endCentre;
    const double e = s.AcrossCorners();
    d.push_back({k,
                 {o.x - s.acrossFlats / 2.0, o.y - e / 4.0},
                 {o.x + s.acrossFlats / 2.0, o.y - e / 4.0},
                 {o.x, lv.below},
                 0.0,
                 h,
                 lettered ? "s" : "(" + Number(s.acrossFlats) + ")"});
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

References ReferencesOf(const BoltModel& m, double scale) {
    const Stud& s = m.stud;
    const double radius = kReferenceRadius / scale;
    References r{};
    r.studDot = Vec2{ShankDimensionAt(m, scale) + kDotFromShankDimension / scale, s.d / 4.0};
    r.studCentre = Vec2{r.studDot.x + 2.0 * radius, LevelsOf(m, scale).above};
    // Clear of the nut's m dimension on the shortest studs.
    if (!m.nutFaces.empty()) {
        r.studCentre.x =
            std::min(r.studCentre.x, m.Shown(m.nutFaces.back()) - radius - 1.0 / scale);
    }
    if (!m.nutFaces.empty()) {
        const double e = s.AcrossCorners();
        r.nutDot = Polar(m.endCentre, (s.acrossFlats / 2.0 + e / 2.0) / 2.0, 150.0);
        r.nutCentre = Polar(m.endCentre, e / 2.0 + 2.0 * radius, 125.0);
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

void AddReferences(SheetBuilder& builder, const BoltModel& m, const Placement& at, int item) {
    const References r = ReferencesOf(m, at.scale);
    AddReference(builder, at(r.studDot), at(r.studCentre), item);
    if (!m.nutFaces.empty()) AddReference(builder, at(r.nutDot), at(r.nutCentre), item + 1);
}

void Extend(Box& box, const Box& more) {
    box = Box{std::min(box.left, more.left), std::min(box.bottom, more.bottom),
              std::max(box.right, more.right), std::max(box.top, more.top)};
}

// The views with their dimensions and references on paper, placed with the model's origin at
// the paper's.
Box DrawingBox(const BoltModel& m, double scale, bool lettered = false) {
    const Placement at{Vec2{0.0, 0.0}, scale};
    const Box bounds = BoundsOf(m);
    Box box{bounds.left * scale, bounds.bottom * scale, bounds.right * scale, bounds.top * scale};
    for (const DimensionItem& d : DimensionsOf(m, scale, lettered))
        Extend(box, ExtentOf(Placed(d, at)));
    const References r = ReferencesOf(m, scale);
    const double radius = kReferenceRadius;
    std::vector<Vec2> centres = {r.studCentre};
    if (!m.nutFaces.empty()) centres.push_back(r.nutCentre);
    for (const Vec2 centre : centres) {
        const Vec2 c = at(centre);
        Extend(box, Box{c.x - radius, c.y - radius, c.x + radius, c.y + radius});
    }
    return box;
}

TitleFields FieldsOf(const Wording& wording, const Stud& stud, const DrawingDetails& details,
                     const std::string& scale) {
    TitleFields f;
    f.title = wording.title;
    f.designation = wording.designation;
    f.designationSource = wording.designationSource;
    f.type = stud.nuts > 0 ? "Assembly drawing" : "Detail drawing";
    f.scale = scale;
    f.details = details;
    return f;
}

}  // namespace

double NotesWidthOn(const Paper& paper) {
    // Clear of the left centring mark, which reaches kNotesGap into the frame.
    const double right = BandLeftPartRight(paper, kTitleBlockWidth, kNotesGap);
    return std::min(kMostNotesWidth, right - FrameOf(paper).left - 2.0 * kNotesGap);
}

double DrawingBandHeight(const std::vector<PartsRow>& parts, const std::vector<Note>& notes,
                         double notesWidth) {
    return std::max(kTitleBlockHeight + PartsListHeight(parts),
                    NotesHeight(notes, notesWidth) + 2.0 * kNotesGap);
}

namespace {

// A layout tried: the model at a scale on a paper, and whether it fits there.
struct Trial {
    BoltModel model;
    double scale = 1.0;
    Box box{};
    double band = 0.0;
    bool fits = false;
};

Trial TryLayout(const Stud& stud, const Paper& paper, double reduction, double drawnLength,
                const std::vector<PartsRow>& parts, const Wording& wording) {
    Trial t;
    t.scale = 1.0 / reduction;
    t.model = MakeBoltModel(stud, t.scale, drawnLength);
    t.box = DrawingBox(t.model, t.scale);
    const Box frame = FrameOf(paper);
    const double notesWidth = NotesWidthOn(paper);
    t.band = DrawingBandHeight(parts, wording.notes, notesWidth);
    t.fits = notesWidth >= kLeastNotesWidth &&
             t.box.right - t.box.left + 2 * kViewClearance <= frame.right - frame.left &&
             t.box.top - t.box.bottom + 2 * kViewClearance + t.band <= frame.top - frame.bottom;
    return t;
}

// The length the front view may take on the paper with the shank interrupted, or 0 when the
// view would keep too little of the shank each side of the break.
double InterruptedLength(const Stud& stud, const Paper& paper, double reduction,
                         const Trial& whole) {
    const Box frame = FrameOf(paper);
    const double over =
        whole.box.right - whole.box.left + 2 * kViewClearance - (frame.right - frame.left);
    const double drawn = stud.length - over * reduction - kBreakSlack * reduction;
    const double least = 2.0 * (stud.b + stud.runout) + 2.0 * kLeastShankShown * reduction;
    return drawn >= least ? drawn : 0.0;
}

// The smallest paper up to A3 that holds the drawing at 1:1, else at 1:2 (or at the scale
// asked for); failing that the view is interrupted on A3 or smaller, and failing that, a larger
// paper holds the whole view.
std::optional<Trial> ChooseLayout(const Stud& stud, const DrawingDetails& details,
                                  const std::vector<PartsRow>& parts, const Wording& wording,
                                  const Paper*& chosen) {
    int count = 0;
    const Paper* papers = PaperSizes(count);
    std::vector<double> reductions = {1.0, 2.0};
    if (details.reduction > 0.0) reductions = {details.reduction};
    for (const double reduction : reductions) {
        for (int i = 0; i <= kLargestPlainPaper; ++i) {
            Trial t = TryLayout(stud, papers[i], reduction, 0.0, parts, wording);
            chosen = &papers[i];
            if (t.fits) return t;
        }
    }
    const double reduction = reductions.back();
    for (int i = 0; i <= kLargestPlainPaper; ++i) {
        const Trial whole = TryLayout(stud, papers[i], reduction, 0.0, parts, wording);
        const double drawn = InterruptedLength(stud, papers[i], reduction, whole);
        if (drawn <= 0.0) continue;
        Trial t = TryLayout(stud, papers[i], reduction, drawn, parts, wording);
        chosen = &papers[i];
        if (t.fits) return t;
    }
    for (int i = kLargestPlainPaper + 1; i < count; ++i) {
        Trial t = TryLayout(stud, papers[i], reductions.front(), 0.0, parts, wording);
        chosen = &papers[i];
        if (t.fits) return t;
    }
    return std::nullopt;
}

std::string ScaleText(double scale) {
    for (const SheetScale& s : kSheetScales) {
        if (std::fabs(1.0 / s.reduction - scale) < 1e-9) return s.text;
    }
    return "1:" + Number(1.0 / scale);
}

}  // namespace

bool LayoutDrawing(const Stud& stud, const DrawingDetails& details, Sheet& sheet,
                   std::string& error, bool* textTooLong) {
    const Wording wording = WordingOf(stud, details);
    const std::vector<PartsRow> parts = PartsOf(stud, details, 1);
    if (textTooLong) *textTooLong = false;
    const Paper* paper = nullptr;
    const std::optional<Trial> trial = ChooseLayout(stud, details, parts, wording, paper);
    if (!trial) {
        const Box& box = TryLayout(stud, *paper, 1.0, 0.0, parts, wording).box;
        error = "the drawing (" + Number(box.right - box.left) + " x " +
                Number(box.top - box.bottom) + " mm) is larger than an A0 sheet";
        return false;
    }
    const BoltModel& model = trial->model;
    const Box& box = trial->box;
    const double band = trial->band;
    sheet = Sheet{};
    sheet.width = paper->width;
    sheet.height = paper->height;
    sheet.parts = parts;
    sheet.author = CleanText(details.creator);
    const Box frame = FrameOf(*paper);
    // Centred in the frame above the band.
    const double areaBottom = frame.bottom + band;
    const Vec2 centre{(frame.left + frame.right) / 2.0, (areaBottom + frame.top) / 2.0};
    const Placement at{
        Vec2{centre.x - (box.left + box.right) / 2.0, centre.y - (box.bottom + box.top) / 2.0},
        trial->scale};
    sheet.modelOrigin = at.origin;
    sheet.scale = trial->scale;

    SheetBuilder builder(sheet);
    builder.AddRectangle(LineClass::kBorder, frame);
    AddBorder(builder, *paper, BandMiddleClear(*paper, kTitleBlockWidth, kNotesGap));
    builder.AddModel(model, at);
    for (const DimensionItem& d : DimensionsOf(model, at.scale)) {
        const DimensionItem p = Placed(d, at);
        builder.AddDimension(p.from, p.to, p.linePoint, p.degrees, p.textHeight, p.text);
    }
    AddReferences(builder, model, at, 1);
    // The notes beside the title block, their column's top level with the band's.
    const double notesWidth = NotesWidthOn(*paper);
    AddNotes(builder,
             Vec2{BandLeftPartRight(*paper, kTitleBlockWidth, kNotesGap) - notesWidth,
                  areaBottom - kNotesGap},
             notesWidth, wording.notes);
    AddPartsList(builder, Vec2{frame.right, frame.bottom + kTitleBlockHeight}, parts);
    AddTitleBlock(builder, frame, FieldsOf(wording, stud, details, ScaleText(at.scale)));
    if (!builder.Problem().empty()) {
        error = builder.Problem();
        if (textTooLong) *textTooLong = true;
        return false;
    }
    return true;
}

Box LetteredViewBox(const BoltModel& model, double scale) { return DrawingBox(model, scale, true); }

void AddLetteredView(SheetBuilder& builder, const BoltModel& model, const Placement& at,
                     int firstItem) {
    builder.AddModel(model, at);
    for (const DimensionItem& d : DimensionsOf(model, at.scale, true)) {
        const DimensionItem p = Placed(d, at);
        builder.AddDimension(p.from, p.to, p.linePoint, p.degrees, p.textHeight, p.text);
    }
    AddReferences(builder, model, at, firstItem);
}
