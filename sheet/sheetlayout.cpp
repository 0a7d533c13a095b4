// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/sheetlayout.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "series/series.h"
#include "sheet/boltmodel.h"
#include "sheet/border.h"
#include "sheet/lettering.h"
#include "sheet/notes.h"
#include "sheet/builder.h"
#include "sheet/partslist.h"
#include "sheet/sizetable.h"
#include "sheet/text.h"
#include "sheet/wording.h"
#include "sheet/titleblock.h"

namespace {

constexpr double kLabelHeight = kValueHeight;
constexpr double kLabelGap = 2.0;         // between a bolt and its label
constexpr double kLeastGap = 6.0;         // between two cells, and around the area
constexpr double kColumnGap = 10.0;       // between the table and the title block
constexpr double kLegibleDiameter = 4.0;  // paper millimetres
constexpr double kNotesGap = 2.0;         // between the notes and the title block or the frame

struct Cell {
    BoltModel model;
    Box box;  // model millimetres
    std::string label;
    int letteredItem = 0;  // for the lettered view: its stud's item; 0 for a plain view
};

// Columns of cells in size order, top to bottom; each column as wide as its widest drawing.
struct Grid {
    int columns = 0;
    int rows = 0;
    std::vector<double> widths;   // paper millimetres
    std::vector<double> heights;  // sum of the column's cell heights
};

double CellHeight(const Cell& cell, double reduction) {
    return (cell.box.top - cell.box.bottom) / reduction + kLabelGap + kLabelHeight;
}

Grid GridOf(const std::vector<Cell>& cells, int columns, double reduction) {
    Grid grid;
    grid.columns = columns;
    grid.rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    grid.widths.assign(columns, 0.0);
    grid.heights.assign(columns, 0.0);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int c = static_cast<int>(i) / grid.rows;
        const Cell& cell = cells[i];
        const double width = std::max((cell.box.right - cell.box.left) / reduction,
                                      TextWidth(cell.label, kLabelHeight));
        grid.widths[c] = std::max(grid.widths[c], width);
        grid.heights[c] += CellHeight(cell, reduction);
    }
    return grid;
}

double GridWidth(const Grid& g) {
    double sum = 0.0;
    for (double w : g.widths) sum += w;
    return sum + kLeastGap * (g.columns + 1);
}

double GridHeight(const Grid& g) {
    return *std::max_element(g.heights.begin(), g.heights.end()) + kLeastGap * (g.rows + 1);
}

// The grid at this scale that fits the area and fills it most evenly; columns 0 when none fits.
Grid BestGrid(const std::vector<Cell>& cells, double reduction, const Box& area) {
    Grid best;
    double bestSpread = 0.0;
    const double areaW = area.right - area.left;
    const double areaH = area.top - area.bottom;
    for (int columns = 1; columns <= static_cast<int>(cells.size()); ++columns) {
        const Grid g = GridOf(cells, columns, reduction);
        const double w = GridWidth(g) / areaW;
        const double h = GridHeight(g) / areaH;
        if (w > 1.0 || h > 1.0) continue;
        const double spread = std::abs(w - h);
        if (best.columns == 0 || spread < bestSpread) {
            best = g;
            bestSpread = spread;
        }
    }
    return best;
}

// Spreads the columns over the area's width and each column's cells over its height.
void PlaceCells(SheetBuilder& builder, const std::vector<Cell>& cells, const Grid& grid,
                double reduction, const Box& area) {
    double used = 0.0;
    for (double w : grid.widths) used += w;
    const double gapX = ((area.right - area.left) - used) / (grid.columns + 1);
    double x = area.left + gapX;
    for (int c = 0; c < grid.columns; ++c) {
        const int first = c * grid.rows;
        const int last = std::min(static_cast<int>(cells.size()), first + grid.rows);
        const double gapY = ((area.top - area.bottom) - grid.heights[c]) / (last - first + 1);
        double top = area.top - gapY;
        for (int i = first; i < last; ++i) {
            const Cell& cell = cells[i];
            const double s = 1.0 / reduction;
            const Placement at{Vec2{x - cell.box.left * s, top - cell.box.top * s}, s};
            if (cell.letteredItem > 0) {
                AddLetteredView(builder, cell.model, at, cell.letteredItem);
            } else {
                builder.AddModel(cell.model, at);
            }
            const double bottom = top - (cell.box.top - cell.box.bottom) * s;
            builder.AddText(LineClass::kRule, Vec2{x, bottom - kLabelGap}, kLabelHeight,
                            HAlign::kLeft, VAlign::kTop, cell.label);
            top -= CellHeight(cell, reduction) + gapY;
        }
        x += grid.widths[c] + gapX;
    }
}

TitleFields FieldsOf(const Wording& wording, const SheetScale& scale,
                     const DrawingDetails& details) {
    TitleFields f;
    f.title = wording.title;
    f.designation = wording.designation;
    f.designationSource = wording.designationSource;
    f.type = "Table drawing";
    f.scale = scale.text;
    f.details = details;
    return f;
}

// The view lettered as the table's columns, of the middle size, first; then, when every size is
// legible at the scale, each size's view. Items count a stud and its nuts a size.
std::vector<Cell> CellsAt(const std::vector<Stud>& studs, double reduction, bool everySize) {
    std::vector<Cell> cells;
    const size_t shown = studs.size() / 2;
    const Stud& middle = studs[shown];
    Cell lettered{MakeBoltModel(middle, 1.0 / reduction),
                  {},
                  FullDesignation(middle) + ": the letters of the table"};
    lettered.letteredItem = static_cast<int>(shown) * (middle.nuts > 0 ? 2 : 1) + 1;
    const Box paper = LetteredViewBox(lettered.model, 1.0 / reduction);
    lettered.box = Box{paper.left * reduction, paper.bottom * reduction, paper.right * reduction,
                       paper.top * reduction};
    cells.push_back(std::move(lettered));
    if (!everySize) return cells;
    for (const Stud& stud : studs) {
        Cell cell{MakeBoltModel(stud, 1.0 / reduction), {}, FullDesignation(stud)};
        cell.box = BoundsOf(cell.model);
        cells.push_back(std::move(cell));
    }
    return cells;
}

// Every size's view is legible at the scale: its thread at least this wide on paper.
bool EverySizeLegible(const std::vector<Stud>& studs, double reduction) {
    for (const Stud& stud : studs) {
        if (stud.d / reduction < kLegibleDiameter) return false;
    }
    return true;
}

}  // namespace

bool LayoutAllSizes(const std::vector<Stud>& studs, const Paper& paper,
                    const DrawingDetails& details, Sheet& sheet, SheetScale& scale,
                    std::string& error, bool* textTooLong) {
    if (textTooLong) *textTooLong = false;
    if (studs.empty()) {
        error = "no sizes to draw";
        return false;
    }
    // The table, and the title block with the notes above it, share the bottom band; the
    // drawings fill the rest.
    const Box frame = FrameOf(paper);
    const double tableHeight = SizeTableHeight(static_cast<int>(studs.size()));
    const Wording wording = WordingOfSizes(studs, details);
    const double notesTop =
        kTitleBlockHeight + kNotesGap + NotesHeight(wording.notes, kTitleBlockWidth) + kNotesGap;
    const double band = std::max(tableHeight, notesTop);
    const Box area{frame.left, frame.bottom + band, frame.right, frame.top};
    // Left of the title block, and of the paper's middle where that leaves the bottom centring
    // mark room to cross the frame.
    const Vec2 tableTopLeft{
        BandLeftPartRight(paper, kTitleBlockWidth, kColumnGap) - SizeTableWidth(),
        frame.bottom + tableHeight};
    if (tableTopLeft.x < frame.left) {
        error = std::string("an ") + paper.name +
                " sheet has no room for the table beside the title block";
        return false;
    }
    // Every size's view with the lettered one at the largest scale that keeps them legible;
    // failing that the lettered view alone, at the largest scale that holds it.
    std::vector<std::pair<SheetScale, bool>> tries;
    for (const bool everySize : {true, false}) {
        for (const SheetScale& candidate : kSheetScales) {
            if (!everySize || EverySizeLegible(studs, candidate.reduction))
                tries.emplace_back(candidate, everySize);
        }
    }
    for (const auto& [candidate, everySize] : tries) {
        const std::vector<Cell> cells = CellsAt(studs, candidate.reduction, everySize);
        const Grid grid = BestGrid(cells, candidate.reduction, area);
        if (grid.columns == 0) continue;
        scale = candidate;
        sheet = Sheet{};
        sheet.width = paper.width;
        sheet.height = paper.height;
        sheet.modelOrigin = Vec2{0.0, 0.0};
        sheet.scale = 1.0 / candidate.reduction;
        sheet.author = CleanText(details.creator);
        for (const Stud& stud : studs) {
            for (PartsRow& row : PartsOf(stud, details, static_cast<int>(sheet.parts.size()) + 1))
                sheet.parts.push_back(std::move(row));
        }
        SheetBuilder builder(sheet);
        builder.AddRectangle(LineClass::kBorder, frame);
        AddBorder(builder, paper, BandMiddleClear(paper, kTitleBlockWidth, kColumnGap));
        PlaceCells(builder, cells, grid, candidate.reduction, area);
        AddSizeTable(builder, tableTopLeft, studs);
        AddNotes(builder, Vec2{frame.right - kTitleBlockWidth, frame.bottom + notesTop - kNotesGap},
                 kTitleBlockWidth, wording.notes);
        AddTitleBlock(builder, frame, FieldsOf(wording, candidate, details));
        if (!builder.Problem().empty()) {
            error = builder.Problem();
            if (textTooLong) *textTooLong = true;
            return false;
        }
        return true;
    }
    error = std::string("the sizes do not fit an ") + paper.name + " sheet at 1:10";
    return false;
}
