// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/partslist.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "sheet/cell.h"
#include "series/series.h"
#include "sheet/text.h"

namespace {

struct Column {
    const char* heading;
    double width;
    std::string PartsRow::*field;  // nullptr: the item or the quantity
    const char* source;            // the option the value comes from
};
const Column kColumns[] = {
    {"Item", 11.0, nullptr, ""},
    {"Qty", 11.0, nullptr, ""},
    {"Unit", 11.0, &PartsRow::unit, ""},
    {"Designation", 39.0, &PartsRow::designation, ""},
    {"Standard", 22.0, &PartsRow::standard, ""},
    {"Material", 65.0, &PartsRow::material, ""},
    {"Mass (kg)", 21.0, &PartsRow::mass, ""},
};
constexpr double kWidth = 180.0;
constexpr const char* kUnit = "pcs";

std::string FieldOf(const PartsRow& row, size_t column) {
    if (column == 0) return std::to_string(row.item);
    if (column == 1) return std::to_string(row.quantity);
    return row.*kColumns[column].field;
}

std::vector<std::string> CsvFieldsOf(const PartsRow& row) {
    return {std::to_string(row.item),
            std::to_string(row.quantity),
            row.unit,
            row.designation,
            row.standard,
            row.material,
            row.finish,
            row.certificate,
            row.marking,
            row.mass};
}

// A cell that a spreadsheet would take for a formula (=, +, -, @, a tab or a CR first) gets a
// leading apostrophe, OWASP's rule against CSV injection; the drawing keeps the value as typed.
std::string CsvField(const std::string& value) {
    const bool formula =
        !value.empty() && std::string_view("=+-@\t\r").find(value[0]) != std::string_view::npos;
    std::string field = formula ? "'" + value : value;
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The cell texts of a row: the headings, or a part's fields.
std::vector<CellText> TextsOf(const PartsRow* row) {
    std::vector<CellText> texts;
    for (size_t c = 0; c < std::size(kColumns); ++c) {
        const std::string value = row ? FieldOf(*row, c) : kColumns[c].heading;
        const bool material = row && kColumns[c].field == &PartsRow::material;
        texts.push_back(CellText{"", CleanText(value), kValueHeight,
                                 material ? row->materialSource : kColumns[c].source});
    }
    return texts;
}

// A row is as high as one line at 3.5 mm, or as two lines at 2.5 mm when a field needs them.
double RowHeight(const std::vector<CellText>& texts) {
    const double single = CellHeightFor(Lettered{kValueHeight, {""}}, false);
    double height = single;
    for (size_t c = 0; c < texts.size(); ++c) {
        const double width = kColumns[c].width - 2.0 * kCellPad;
        const std::optional<Lettered> one =
            LetterText(texts[c].value, kValueHeight, width, ValueRoom(single, false));
        if (!one) {
            const Lettered two{kLeastLettering, {"", ""}};
            height = std::max(height, CellHeightFor(two, false));
        }
    }
    return height;
}

}  // namespace

std::string MassText(double kg) {
    if (!(kg > 0.0)) return "";
    // Three significant figures, trailing zeros kept ("1.20"), no bare point ("100").
    char text[32];
    std::snprintf(text, sizeof text, "%#.3g", kg);
    std::string mass = text;
    if (mass.back() == '.') mass.pop_back();
    return mass;
}

std::vector<PartsRow> PartsOf(const Stud& stud, const DrawingDetails& details, int firstItem) {
    std::vector<PartsRow> rows;
    PartsRow studRow{
        firstItem,
        1,
        kUnit,
        "Stud bolt " + FullDesignation(stud) + ", b = " + FormatValue(static_cast<float>(stud.b)),
        kStudStandard,
        CleanText(details.material),
        CleanText(details.finish),
        CleanText(details.certificate),
        CleanText(details.marking),
        "--material",
        MassText(stud.studMass)};
    rows.push_back(studRow);
    if (stud.nuts > 0) {
        PartsRow nut = studRow;
        nut.item = firstItem + 1;
        nut.quantity = stud.nuts;
        nut.designation = "Hexagon nut " + stud.designation;
        nut.standard = kNutStandard;
        nut.material = CleanText(details.nutClass);
        nut.materialSource = "--nut-class";
        nut.mass = MassText(stud.nutMass);
        rows.push_back(nut);
    }
    return rows;
}

double PartsListHeight(const std::vector<PartsRow>& rows) {
    double height = RowHeight(TextsOf(nullptr));
    for (const PartsRow& row : rows) height += RowHeight(TextsOf(&row));
    return height;
}

void AddPartsList(SheetBuilder& builder, Vec2 lowerRight, const std::vector<PartsRow>& rows) {
    const double left = lowerRight.x - kWidth;
    const double bottom = lowerRight.y;
    const double top = bottom + PartsListHeight(rows);
    builder.AddRectangle(LineClass::kFrame, Box{left, bottom, lowerRight.x, top});
    double x = left;
    for (size_t c = 0; c + 1 < std::size(kColumns); ++c) {
        x += kColumns[c].width;
        builder.AddLine(LineClass::kRule, Vec2{x, bottom}, Vec2{x, top});
    }
    // The header at the bottom, the items counting upward; the header's upper rule is wide, the
    // rules between the parts narrow.
    double y = bottom;
    for (size_t i = 0; i <= rows.size(); ++i) {
        const std::vector<CellText> texts = TextsOf(i == 0 ? nullptr : &rows[i - 1]);
        const double height = RowHeight(texts);
        if (i > 0) {
            builder.AddLine(i == 1 ? LineClass::kFrame : LineClass::kRule, Vec2{left, y},
                            Vec2{lowerRight.x, y});
        }
        double cellLeft = left;
        for (size_t c = 0; c < texts.size(); ++c) {
            AddCellText(builder, Box{cellLeft, y, cellLeft + kColumns[c].width, y + height},
                        texts[c]);
            cellLeft += kColumns[c].width;
        }
        y += height;
    }
}

std::string PartsListCsv(const std::vector<PartsRow>& rows) {
    std::string csv =
        "Item,Quantity,Unit,Designation,Standard,Material,Finish,Certificate,Marking,Mass (kg)\r\n";
    for (const PartsRow& row : rows) {
        const std::vector<std::string> fields = CsvFieldsOf(row);
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) csv += ',';
            csv += CsvField(fields[i]);
        }
        csv += "\r\n";
    }
    return csv;
}
