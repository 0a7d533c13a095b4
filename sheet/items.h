// SPDX-License-Identifier: GPL-2.0-or-later
// A laid-out drawing sheet as plain data: lines, circles, arcs, texts and dimensions in paper
// millimetres (origin bottom left, y up), each with its line class.
#pragma once

#include <string>
#include <variant>
#include <vector>

// kBorder: the frame and its centring marks; kGrid: the grid's ticks; kFrame and kRule: the wide
// and the narrow lines of the title block, the parts list and the table.
enum class LineClass { kOutline, kThread, kCenter, kDimension, kFrame, kRule, kBorder, kGrid };

struct Vec2 {
    double x;
    double y;
};

struct LineItem {
    LineClass lineClass;
    Vec2 from;
    Vec2 to;
};

struct CircleItem {
    LineClass lineClass;
    Vec2 centre;
    double radius;
};

// Counter-clockwise from startDegrees to endDegrees.
struct ArcItem {
    LineClass lineClass;
    Vec2 centre;
    double radius;
    double startDegrees;
    double endDegrees;
};

enum class HAlign { kLeft, kCentre, kRight };
enum class VAlign { kBaseline, kMiddle, kTop };

struct TextItem {
    LineClass lineClass;
    Vec2 anchor;
    double height;   // capital height in millimetres
    double degrees;  // rotation about the anchor, counter-clockwise
    HAlign hAlign;
    VAlign vAlign;
    std::string text;  // UTF-8
};

// A linear dimension: the distance between two feature points measured along a direction, with
// extension lines from the points, the dimension line through linePoint and the value over it.
struct DimensionItem {
    LineClass lineClass;  // of its lines and value
    Vec2 from;            // the feature points
    Vec2 to;
    Vec2 linePoint;     // any point of the dimension line
    double degrees;     // the direction measured: 0 horizontal, 90 vertical
    double textHeight;  // capital height of the value in millimetres
    std::string text;   // the value as written, UTF-8 ("34", "M20")
};

// One row of the parts list (ISO 7573), as the sheet shows it and its .csv file holds it.
struct PartsRow {
    int item;
    int quantity;
    std::string unit;         // of the quantity: "pcs"
    std::string designation;  // "Stud bolt M20 × 140, b = 34"
    std::string standard;     // the standard or reference it is made to: "DIN 2509"
    std::string material;     // "8.8"; empty when not named
    std::string finish;       // the rest as the buyer gave them; empty when not named
    std::string certificate;
    std::string marking;
    std::string materialSource;  // the option the material came from: "--material"
    std::string mass;  // kg of one part to three significant figures; empty when not known
};

using SheetItem = std::variant<LineItem, CircleItem, ArcItem, TextItem, DimensionItem>;

struct Sheet {
    double width = 0.0;  // paper, millimetres
    double height = 0.0;
    // CAD files keep the model at true size: a paper point p becomes (p - modelOrigin) / scale.
    Vec2 modelOrigin{0.0, 0.0};
    double scale = 1.0;
    std::vector<SheetItem> items;
    std::vector<PartsRow> parts;
    std::string author;  // who made the drawing, for the file's own record (a PDF's Author)
};
