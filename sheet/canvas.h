// SPDX-License-Identifier: GPL-2.0-or-later
// The drawing interface that each back end implements: line, circle, arc, text and dimension,
// each with its line class.
#pragma once

#include "sheet/items.h"

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void Line(const LineItem& line) = 0;
    virtual void Circle(const CircleItem& circle) = 0;
    virtual void Arc(const ArcItem& arc) = 0;
    virtual void Text(const TextItem& text) = 0;
    // Drawn as its lines and value unless the back end has dimensions of its own.
    virtual void Dimension(const DimensionItem& dimension);
};

// Hands every item of the sheet to the canvas, in order.
void DrawSheet(const Sheet& sheet, Canvas& canvas);
