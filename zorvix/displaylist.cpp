// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/displaylist.h"

#include "toolkit/clientdc.h"

// Room for 1001 items at first, growing by at least 100.
TArrayAsVector<phItem> displayList(1000, 0, 100);
int clearDisplayList = 1;

TAttributeState attributeState;

void DisplayItem(phItem& item, void* winDC) { item.Display(static_cast<TClientDC*>(winDC)); }
