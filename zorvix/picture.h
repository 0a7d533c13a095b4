// The viewer's picture drawn anew from its display list, onto any paint device: the one
// drawing path behind the window's repaint, exports, the clipboard and printing.
#pragma once

#include "toolkit/color.h"
#include "toolkit/geometry.h"

class QPaintDevice;
class TClientDC;

inline constexpr TColor kViewerBackground{0, 0, 0};

// The background, then every item of the display list in order, drawn on device from the
// state that like holds, as the window's repaint draws them on its own context.
void DrawPicture(QPaintDevice& device, const TClientDC& like);
// The same with a client area of that size fitted into target (device units), aspect kept.
void DrawPictureFitted(QPaintDevice& device, const TClientDC& like, TSize client, TRect target);
