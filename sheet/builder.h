// SPDX-License-Identifier: GPL-2.0-or-later
// Adds items to a sheet: a model placed on the paper at a scale, texts and rectangles.
#pragma once

#include <string>

#include "sheet/boltmodel.h"
#include "sheet/items.h"

// Paper point of a model point: origin + scale * p.
struct Placement {
    Vec2 origin;
    double scale;
    Vec2 operator()(Vec2 p) const { return Vec2{origin.x + scale * p.x, origin.y + scale * p.y}; }
};

class SheetBuilder {
public:
    explicit SheetBuilder(Sheet& sheet) : sheet_(sheet) {}

    // Every line, circle and arc of the model.
    void AddModel(const BoltModel& model, const Placement& at);
    void AddLine(LineClass lineClass, Vec2 from, Vec2 to);
    void AddCircle(LineClass lineClass, Vec2 centre, double radius);
    void AddRectangle(LineClass lineClass, const Box& box);
    void AddText(LineClass lineClass, Vec2 anchor, double height, HAlign h, VAlign v,
                 const std::string& text, double degrees = 0.0);
    // A linear dimension between two feature points, its line through linePoint (see dimension.h).
    void AddDimension(Vec2 from, Vec2 to, Vec2 linePoint, double degrees, double textHeight,
                      const std::string& text);
    // Keeps the first problem that makes the sheet unfit to be written (a text too long).
    void Refuse(const std::string& problem) {
        if (problem_.empty()) problem_ = problem;
    }
    const std::string& Problem() const { return problem_; }

private:
    Sheet& sheet_;
    std::string problem_;
};
