// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/replay.h"

#include <optional>

#include "toolkit/clientdc.h"
#include "zorvix/displaylist.h"

void ReplayDisplayList(TClientDC& dc) { ReplayItems(dc, 0, displayList.GetItemsInContainer()); }

void ReplayItems(TClientDC& dc, std::size_t first, std::size_t end) {
    const std::optional<TClientDC::TVisibleArea> visible = dc.VisibleArea();
    if (!visible) {
        displayList.Visit(first, end,
                          [&dc](phItem& item, const TPackedItem&) { item.Display(&dc); });
        return;
    }
    displayList.Visit(first, end, [&dc, &visible](phItem& item, const TPackedItem&) {
        // Pens keep their width on the screen, so the margin shrinks as the view grows.
        const double margin = (attributeState.lineWidth + 2) / visible->scale;
        if (item.DrawsOutside(visible->logical, margin, dc.GetCurrentPosition()))
            item.MoveOnly(&dc);
        else
            item.Display(&dc);
    });
}
