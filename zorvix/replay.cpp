#include "zorvix/replay.h"

#include <optional>

#include "toolkit/clientdc.h"
#include "zorvix/displaylist.h"

void ReplayDisplayList(TClientDC& dc) {
    const int count = static_cast<int>(displayList.GetItemsInContainer());
    const std::optional<TClientDC::TVisibleArea> visible = dc.VisibleArea();
    if (!visible) return displayList.ForEach(DisplayItem, &dc);
    for (int i = 0; i < count; ++i) {
        phItem& item = displayList[i];
        // Pens keep their width on the screen, so the margin shrinks as the view grows.
        const double margin = (attributeState.lineWidth + 2) / visible->scale;
        if (item.DrawsOutside(visible->logical, margin, dc.GetCurrentPosition()))
            item.MoveOnly(&dc);
        else
            item.Display(&dc);
    }
}
