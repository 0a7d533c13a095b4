// SPDX-License-Identifier: GPL-2.0-or-later
// The attribute state that drawing items keeps: changed only when items are drawn, never when
// records are parsed, and read back when a CLEAR re-seeds the display list.
#pragma once

#include <string>

#include "toolkit/clientdc.h"
#include "toolkit/color.h"
#include "toolkit/gdiobjects.h"

struct TAttributeState {
    std::string fontName;  // face name of new fonts; empty: the system's default face
    int fontHeight = 0;    // character cell height of new fonts, pixels
    TColor textColor;
    unsigned textAlig = TA_LEFT;  // text alignment flags of the drawing context
    TColor lineColor;             // colour of new pens
    int lineWidth = 0;            // width of new pens, pixels
    int lineType = PS_SOLID;      // style of new pens

    void Reset() { *this = TAttributeState(); }  // the values at program start
};

extern TAttributeState attributeState;  // the viewer's one attribute state
