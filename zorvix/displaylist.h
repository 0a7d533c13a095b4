// SPDX-License-Identifier: GPL-2.0-or-later
// The viewer's one display list and the attribute state that drawing its items keeps.
#pragma once

#include "zorvix/attributestate.h"
#include "zorvix/itemlist.h"
#include "zorvix/phitem.h"

extern TArrayAsVector<phItem> displayList;  // every stored item, in arrival order
extern int clearDisplayList;  // 1 from OPEN until an item is added; a CLEAR is ignored meanwhile

// Draws item on the TClientDC that winDC points to; the display list's visiting function.
void DisplayItem(phItem& item, void* winDC);
