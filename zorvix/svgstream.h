// SPDX-License-Identifier: GPL-2.0-or-later
// The picture as an SVG document written out as it is made. Qt's SVG generator keeps its whole
// document in memory until its painting ends (about twice the file's size, as UTF-16, and more
// while it grows); so the display list is drawn in parts, each into a generator of its own that
// starts from the drawing state the part before it left, and the parts' documents are joined
// into one: the first one's head, every part's body, one tail.
#pragma once

#include <QIODevice>

#include "toolkit/geometry.h"

class TClientDC;

// Writes the SVG of a client area of that size, drawn from like's state, to out. False when a
// generator's document is not of the shape joined here (nothing is then known to be whole).
bool WriteSvgInParts(QIODevice& out, TSize client, const TClientDC& like);
