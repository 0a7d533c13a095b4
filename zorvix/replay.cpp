// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/replay.h"

#include <optional>

#include "displayfile/records.h"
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
    displayList.VisitLazily(first, end, [&dc, &visible](const TPackedItem& p, const auto& load) {
        // Lines go straight to the fast lines while they are in force: what a line outside
        // the view draws is nothing, as its skipping below would leave it.
        if (p.flags == 0 && p.code == displayfile::LINE) {
            dc.MoveTo(p.args[0], LogicalY(p.args[1]));
            if (dc.ThinLineToInView(p.args[2], LogicalY(p.args[3]))) return;
        } else if (p.flags == 0 && p.code == displayfile::POLYVERTEX) {
            if (dc.ThinLineToInView(p.args[0], LogicalY(p.args[1]))) return;
        }
        phItem& item = load();
        // Pens keep their width on the screen, so the margin shrinks as the view grows.
        const double margin = (attributeState.lineWidth + 2) / visible->scale;
        if (item.DrawsOutside(visible->logical, margin, dc.GetCurrentPosition()))
            item.MoveOnly(&dc);
        else
            item.Display(&dc);
    });
}
