#include "zorvix/displaylist.h"

#include "toolkit/clientdc.h"
#include "toolkit/gdiobjects.h"

// Room for 1001 items at first, growing by at least 100.
TArrayAsVector<phItem> displayList(1000, 0, 100);
int clearDisplayList = 1;

std::string fontName;
int fontHeight = 0;
TColor textColor;
unsigned textAlig = TA_LEFT;
TColor lineColor;
int lineWidth = 0;
int lineType = PS_SOLID;

void DisplayItem(phItem& item, void* winDC) { item.Display(static_cast<TClientDC*>(winDC)); }
