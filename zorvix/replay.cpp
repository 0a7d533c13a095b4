// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/replay.h"

#include <optional>

#include "displayfile/records.h"
#include "toolkit/clientdc.h"
#include "zorvix/displaylist.h"

void ReplayDisplayList(TClientDC& dc) { ReplayItems(dc, 0, displayList.GetItemsInContainer()); }

void ReplayItems(TClientDC& dc, std::size_t first, std::size_t end) {
    const std::optional<TClientDC::TVisibleArea> visible = dc.VisibleArea();
    // Lines go straight to a run of fast lines while they are in force; anything else ends
    // the run first, and the next line starts another.
    std::optional<TClientDC::TThinLineRun> run;
    bool noRun = false;  // the pen's lines are not the fast ones: no run until it changes
    displayList.VisitLazily(first, end, [&](const TPackedItem& p, const auto& load) {
        if (p.flags == 0 && (p.code == displayfile::LINE || p.code == displayfile::POLYLINE ||
                             p.code == displayfile::POLYVERTEX)) {
            if (!run && !noRun) {
                run = dc.ThinLines();
                noRun = !run;
            }
            if (run) {
                if (p.code == displayfile::LINE) {
                    run->MoveTo(p.args[0], LogicalY(p.args[1]));
                    run->LineTo(p.args[2], LogicalY(p.args[3]));
                } else if (p.code == displayfile::POLYLINE) {
                    run->MoveTo(p.args[0], LogicalY(p.args[1]));
                } else {
                    run->LineTo(p.args[0], LogicalY(p.args[1]));
                }
                return;
            }
        } else {
            if (run) {
                dc.EndThinLines(*run);
                run.reset();
            }
            noRun = false;
        }
        phItem& item = load();
        if (!visible) return item.Display(&dc);
        // Pens keep their width on the screen, so the margin shrinks as the view grows.
        const double margin = (attributeState.lineWidth + 2) / visible->scale;
        if (item.DrawsOutside(visible->logical, margin, dc.GetCurrentPosition()))
            item.MoveOnly(&dc);
        else
            item.Display(&dc);
    });
    if (run) dc.EndThinLines(*run);
}
