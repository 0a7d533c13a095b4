// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/dimension.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sheet/lettering.h"

namespace {

constexpr double kArrowHalfAngle = 15.0 * std::numbers::pi / 180.0;
constexpr double kArrowGap = 1.0;  // between two arrow heads, or beyond one drawn outside

Vec2 Along(Vec2 p, Vec2 direction, double length) {
    return Vec2{p.x + direction.x * length, p.y + direction.y * length};
}

double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

DimensionLine DimensionLineOf(const DimensionItem& d) {
    const double angle = d.degrees * std::numbers::pi / 180.0;
    const Vec2 u{std::cos(angle), std::sin(angle)};
    const Vec2 n{-u.y, u.x};
    const double level = Dot(d.linePoint, n);
    return DimensionLine{Along(d.from, n, level - Dot(d.from, n)),
                         Along(d.to, n, level - Dot(d.to, n)), u, n};
}

std::vector<SheetItem> DimensionParts(const DimensionItem& d) {
    const auto [a, b, u, n] = DimensionLineOf(d);
    const LineClass k = d.lineClass;
    std::vector<SheetItem> parts;
    for (const auto& [feature, end] : {std::pair{d.from, a}, std::pair{d.to, b}}) {
        const Vec2 outward{end.x - feature.x, end.y - feature.y};
        const double length = std::hypot(outward.x, outward.y);
        if (length > 0.0) {
            const Vec2 o{outward.x / length, outward.y / length};
            parts.emplace_back(LineItem{k, feature, Along(end, o, kExtensionOvershoot)});
        }
    }
    parts.emplace_back(LineItem{k, a, b});
    // Arrow heads point outward, at the extension lines, from inside the dimension line; where
    // the two would not fit between them, they point inward from outside, on the line extended.
    const double span = Dot(Vec2{b.x - a.x, b.y - a.y}, u);
    const bool outside = std::fabs(span) < 2.0 * kArrowLength + kArrowGap;
    double inward = span >= 0.0 ? 1.0 : -1.0;
    if (outside) {
        inward = -inward;
        parts.emplace_back(LineItem{k, a, Along(a, u, inward * (kArrowLength + kArrowGap))});
    }
    for (const auto& [tip, sense] : {std::pair{a, inward}, std::pair{b, -inward}}) {
        for (const double side : {1.0, -1.0}) {
            const double c = std::cos(kArrowHalfAngle) * kArrowLength * sense;
            const double s = std::sin(kArrowHalfAngle) * kArrowLength * side;
            parts.emplace_back(
                LineItem{k, tip, Vec2{tip.x + u.x * c + n.x * s, tip.y + u.y * c + n.y * s}});
        }
    }
    // A value too wide for the space between the arrows goes beyond the end at `to`, over an
    // extension of the line (ISO 129-1).
    const double width = TextWidth(d.text, d.textHeight);
    const Vec2 middle{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    if (std::fabs(span) >= width + 2.0 * kArrowLength) {
        parts.emplace_back(TextItem{k, Along(middle, n, kValueGap), d.textHeight, d.degrees,
                                    HAlign::kCentre, VAlign::kBaseline, d.text});
        return parts;
    }
    const double out = span >= 0.0 ? 1.0 : -1.0;
    // Past the arrow head when that stands outside.
    const double start = kValueGap + (outside ? kArrowLength : 0.0);
    parts.emplace_back(LineItem{k, b, Along(b, u, out * (start + width + kValueGap))});
    parts.emplace_back(TextItem{k, Along(Along(b, u, out * (start + width / 2.0)), n, kValueGap),
                                d.textHeight, d.degrees, HAlign::kCentre, VAlign::kBaseline,
                                d.text});
    return parts;
}

Box ExtentOf(const DimensionItem& dimension) {
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    auto add = [&box](Vec2 p) {
        box = Box{std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
                  std::max(box.top, p.y)};
    };
    for (const SheetItem& part : DimensionParts(dimension)) {
        if (const auto* l = std::get_if<LineItem>(&part)) {
            add(l->from);
            add(l->to);
        } else if (const auto* t = std::get_if<TextItem>(&part)) {
            // Centred on its anchor along the line, from its descent to its ascent across it.
            const double angle = t->degrees * std::numbers::pi / 180.0;
            const Vec2 u{std::cos(angle), std::sin(angle)};
            const Vec2 n{-u.y, u.x};
            const double half = TextWidth(t->text, t->height) / 2.0;
            for (const double a : {-half, half}) {
                for (const double c : {-DescentOf(t->height), AscentOf(t->height)}) {
                    add(Vec2{t->anchor.x + u.x * a + n.x * c, t->anchor.y + u.y * a + n.y * c});
                }
            }
        }
    }
    return box;
}
