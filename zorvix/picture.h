// SPDX-License-Identifier: GPL-2.0-or-later
// The viewer's picture drawn anew from its display list, onto any paint device, through the
// one replay of the list: the window's zoomed view, exports, the clipboard and printing.
#pragma once

#include <QRectF>
#include <QTransform>
#include <optional>

#include "toolkit/clientdc.h"
#include "toolkit/color.h"
#include "toolkit/geometry.h"

class QPaintDevice;

inline constexpr TColor kViewerBackground{0, 0, 0};

enum class TBackground { kBlack, kWhite };

// Black on white: the black background white, white items black, and colours too light to
// read on white darkened to a luminance of 110 in 255, their hue kept; the rest as they are.
TColor BlackOnWhite(TColor colour, bool background);
TColourMap ColourMapFor(TBackground background);  // null for black: colours as they are

// The background, then every item of the display list in order, drawn on device from the
// state that like holds (its colour map too), as the window's repaint draws them on its own
// context.
void DrawPicture(QPaintDevice& device, const TClientDC& like);
// The same for a vector file: runs of lines go out as one path each (TClientDC::JoinLines).
void DrawVectorPicture(QPaintDevice& device, const TClientDC& like);
// The same with a client area of that size fitted into target (device units), aspect kept.
void DrawPictureFitted(QPaintDevice& device, const TClientDC& like, TSize client, TRect target);
// The same through a view: client pixels to device pixels.
void DrawPictureInView(QPaintDevice& device, const TClientDC& like, const QTransform& view);
// The logical rectangle that the whole list touches, texts included; none while it draws
// nothing.
std::optional<QRectF> PictureExtent(const TClientDC& like);
