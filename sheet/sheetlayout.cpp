// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/sheetlayout.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "series/series.h"
#include "sheet/boltmodel.h"
#include "sheet/border.h"
#include "sheet/builder.h"
#include "sheet/partslist.h"
#include "sheet/sizetable.h"
#include "sheet/text.h"
#include "sheet/titleblock.h"

namespace {

constexpr SheetScale kScales[] = {{1.0, "1:1"}, {2.0, "1:2"}, {5.0, "1:5"}, {10.0, "1:10"}};
constexpr double kLabelHeight = kValueHeight;
constexpr double kLabelGap = 2.0;    // between a bolt and its label
constexpr double kLeastGap = 6.0;    // between two cells, and around the area
constexpr double kColumnGap = 10.0;  // between the table and the title block
constexpr double kNoteRow = 6.0;

struct Cell {
    BoltModel model;
    Box box;  // model millimetres
    std::string label;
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
            builder.AddModel(cell.model, at);
            const double bottom = top - (cell.box.top - cell.box.bottom) * s;
            builder.AddText(LineClass::kRule, Vec2{x, bottom - kLabelGap}, kLabelHeight,
                            HAlign::kLeft, VAlign::kTop, cell.label);
            top -= CellHeight(cell, reduction) + gapY;
        }
        x += grid.widths[c] + gapX;
    }
}

TitleFields FieldsOf(const std::vector<Stud>& studs, const SheetScale& scale,
                     const DrawingDetails& details) {
    TitleFields f;
    const std::string span = studs.front().designation + " to " + studs.back().designation;
    f.title = std::string("Stud bolts ") + kStudStandard + " " + span;
    f.designation = std::string(kStudStandard) + " " + span;
    if (!details.material.empty()) f.designation += " \u2013 " + details.material;
    if (studs.front().nuts > 0) {
        f.designation += std::string(", ") + kNutStandard + " nuts";
        if (!details.nutClass.empty()) f.designation += " \u2013 " + details.nutClass;
    }
    f.type = "Table drawing";
    f.scale = scale.text;
    f.details = details;
    return f;
}

// The notes above the title block, the first one nearest it.
void AddNotes(SheetBuilder& builder, const Box& frame, double above) {
    const std::string notes[] = {std::string("Threads ") + kThreadStandard +
                                     " coarse, M \u00D7 P \u2013 6g (P: see the table)",
                                 "General tolerances ISO 2768-m", "Dimensions in mm"};
    double y = frame.bottom + above + kNoteRow * std::size(notes) - 1.0;
    for (const std::string& note : notes) {
        builder.AddText(LineClass::kRule, Vec2{frame.right - kTitleBlockWidth, y}, kValueHeight,
                        HAlign::kLeft, VAlign::kBaseline, note);
        y -= kNoteRow;
    }
}

std::vector<Cell> CellsAt(const std::vector<Stud>& studs, double reduction) {
    std::vector<Cell> cells;
    for (const Stud& stud : studs) {
        Cell cell{MakeBoltModel(stud, 1.0 / reduction), {}, FullDesignation(stud)};
        cell.box = BoundsOf(cell.model);
        cells.push_back(std::move(cell));
    }
    return cells;
}

}  // namespace

bool LayoutAllSizes(const std::vector<Stud>& studs, const Paper& paper,
                    const DrawingDetails& details, Sheet& sheet, SheetScale& scale,
                    std::string& error) {
    if (studs.empty()) {
        error = "no sizes to draw";
        return false;
    }
    // The table, and the title block with the notes above it, share the bottom band; the
    // drawings fill the rest.
    const Box frame = FrameOf(paper);
    const double tableHeight = SizeTableHeight(static_cast<int>(studs.size()));
    const double notesTop = kTitleBlockHeight + 2.0 + 3 * kNoteRow;
    const double band = std::max(tableHeight, notesTop);
    const Box area{frame.left, frame.bottom + band, frame.right, frame.top};
    if (SizeTableWidth() + kColumnGap + kTitleBlockWidth > frame.right - frame.left) {
        error = std::string("an ") + paper.name +
                " sheet has no room for the table beside the title block";
        return false;
    }
    const Vec2 tableTopLeft{frame.right - kTitleBlockWidth - kColumnGap - SizeTableWidth(),
                            frame.bottom + tableHeight};
    for (const SheetScale& candidate : kScales) {
        const std::vector<Cell> cells = CellsAt(studs, candidate.reduction);
        const Grid grid = BestGrid(cells, candidate.reduction, area);
        if (grid.columns == 0) continue;
        scale = candidate;
        sheet = Sheet{};
        sheet.width = paper.width;
        sheet.height = paper.height;
        sheet.modelOrigin = Vec2{0.0, 0.0};
        sheet.scale = 1.0 / candidate.reduction;
        for (const Stud& stud : studs) {
            for (PartsRow& row : PartsOf(stud, details, static_cast<int>(sheet.parts.size()) + 1))
                sheet.parts.push_back(std::move(row));
        }
        SheetBuilder builder(sheet);
        builder.AddRectangle(LineClass::kFrame, frame);
        AddBorder(builder, paper);
        PlaceCells(builder, cells, grid, candidate.reduction, area);
        AddSizeTable(builder, tableTopLeft, studs);
        AddNotes(builder, frame, kTitleBlockHeight + 2.0);
        AddTitleBlock(builder, frame, FieldsOf(studs, candidate, details));
        return true;
    }
    error = std::string("the sizes do not fit an ") + paper.name + " sheet at 1:10";
    return false;
}
