// SPDX-License-Identifier: GPL-2.0-or-later
// Pens and fonts: drawing objects made once and selected into a drawing context.
#pragma once

#include <QFont>
#include <QPen>
#include <string>

#include "toolkit/color.h"

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;

// Font creation values that the viewer uses.
constexpr int FW_NORMAL = 400;
constexpr int DEFAULT_CHARSET = 1;

class TPen {
public:
    TPen(TColor colour, int width = 1, int style = PS_SOLID);
    bool IsValid() const { return valid_; }  // false when the values cannot make a pen
    const QPen& Pen() const { return pen_; }

private:
    QPen pen_;
    bool valid_ = true;
};

class TFont {
public:
    // face null or empty: the system's default face.
    TFont(int height, int width, int escapement, int orientation, int weight, bool italic,
          bool underline, bool strikeOut, int charSet, int outputPrecision, int clipPrecision,
          int quality, int pitchAndFamily, const char* face);
    bool IsValid() const { return valid_; }  // false when the values cannot make a font
    const QFont& Font() const { return font_; }

private:
    QFont font_;
    bool valid_ = true;
};
