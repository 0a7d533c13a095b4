// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/partslist.h"

#include <cstdio>
#include <iterator>

#include "series/series.h"
#include "sheet/text.h"

namespace {

constexpr double kRow = 7.0;

struct Column {
    const char* heading;
    double width;
};
constexpr Column kColumns[] = {
    {"Item", 14.0}, {"Qty", 14.0}, {"Designation", 86.0}, {"Material", 40.0}, {"Mass (kg)", 26.0}};
constexpr double kWidth = 180.0;

std::vector<std::string> FieldsOf(const PartsRow& row) {
    return {std::to_string(row.item), std::to_string(row.quantity), row.designation, row.material,
            MassText(row.mass)};
}

std::string CsvField(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void AddRowTexts(SheetBuilder& builder, double left, double bottom,
                 const std::vector<std::string>& fields) {
    double x = left;
    for (size_t c = 0; c < std::size(kColumns); ++c) {
        builder.AddFittedText(LineClass::kRule, Vec2{x + 1.5, bottom + kRow / 2.0}, kValueHeight,
                              kColumns[c].width - 3.0, HAlign::kLeft, VAlign::kMiddle, fields[c]);
        x += kColumns[c].width;
    }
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
    // The same texts as the drawing prints.
    rows.push_back(
        PartsRow{firstItem, 1, StudTitle(stud), CleanText(details.material), stud.studMass});
    if (stud.nuts > 0) {
        rows.push_back(PartsRow{firstItem + 1, stud.nuts,
                                std::string("Hexagon nut ") + kNutStandard + " " + stud.designation,
                                CleanText(details.nutClass), stud.nutMass});
    }
    return rows;
}

double PartsListHeight(int rows) { return kRow * (rows + 1); }

void AddPartsList(SheetBuilder& builder, Vec2 lowerRight, const std::vector<PartsRow>& rows) {
    const double left = lowerRight.x - kWidth;
    const double bottom = lowerRight.y;
    const double top = bottom + PartsListHeight(static_cast<int>(rows.size()));
    builder.AddRectangle(LineClass::kFrame, Box{left, bottom, lowerRight.x, top});
    double x = left;
    for (size_t c = 0; c + 1 < std::size(kColumns); ++c) {
        x += kColumns[c].width;
        builder.AddLine(LineClass::kRule, Vec2{x, bottom}, Vec2{x, top});
    }
    std::vector<std::string> headings;
    for (const Column& column : kColumns) headings.emplace_back(column.heading);
    AddRowTexts(builder, left, bottom, headings);
    // The header's upper rule is wide, the rules between the parts narrow.
    for (size_t i = 0; i < rows.size(); ++i) {
        const double y = bottom + kRow * static_cast<double>(i + 1);
        builder.AddLine(i == 0 ? LineClass::kFrame : LineClass::kRule, Vec2{left, y},
                        Vec2{lowerRight.x, y});
        AddRowTexts(builder, left, y, FieldsOf(rows[i]));
    }
}

std::string PartsListCsv(const std::vector<PartsRow>& rows) {
    std::string csv = "Item,Quantity,Designation,Material,Mass (kg)\r\n";
    for (const PartsRow& row : rows) {
        const std::vector<std::string> fields = FieldsOf(row);
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) csv += ',';
            csv += CsvField(fields[i]);
        }
        csv += "\r\n";
    }
    return csv;
}
