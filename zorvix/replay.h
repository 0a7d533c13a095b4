// SPDX-License-Identifier: GPL-2.0-or-later
// The one replay of the display list, behind the window's repaint, its zoomed view, the
// image surface, the export and every picture: the context's view is all they differ in.
#pragma once

class TClientDC;

#include <cstddef>

// Draws every item of the display list on dc in order, the attribute state carried from
// item to item. Under a view, items that lie wholly outside it only move the position.
void ReplayDisplayList(TClientDC& dc);
// The same for the items first up to end alone, for a picture written in parts.
void ReplayItems(TClientDC& dc, std::size_t first, std::size_t end);
