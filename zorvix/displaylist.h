// The viewer's one display list and the attribute state that drawing its items keeps.
#pragma once

#include <string>

#include "toolkit/array.h"
#include "toolkit/color.h"
#include "zorvix/phitem.h"

extern TArrayAsVector<phItem> displayList;  // every stored item, in arrival order
extern int clearDisplayList;  // 1 from OPEN until an item is added; a CLEAR is ignored meanwhile

// Attribute state, changed only when items are drawn.
extern std::string fontName;  // face name of new fonts; empty: the system's default face
extern int fontHeight;        // character cell height of new fonts, pixels
extern TColor textColor;
extern unsigned textAlig;  // text alignment flags of the drawing context
extern TColor lineColor;   // colour of new pens
extern int lineWidth;      // width of new pens, pixels
extern int lineType;       // style of new pens

// Draws item on the TClientDC that winDC points to; the display list's visiting function.
void DisplayItem(phItem& item, void* winDC);
