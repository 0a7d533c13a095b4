// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing of display items: phItem::Display and the attribute state it keeps.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <numbers>

#include "displayfile/records.h"
#include "displayfile/truncate.h"
#include "toolkit/clientdc.h"
#include "toolkit/gdiobjects.h"
#include "zorvix/attributes.h"
#include "zorvix/displaylist.h"
#include "zorvix/phitem.h"

namespace {

using namespace displayfile;

// Coordinates from outside may lie anywhere; they are kept within int instead of overflowing.
int Saturate(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
int Flip(int y) { return LogicalY(y); }

// A colour record's components held to 0 to 255: a value just past the range stays full
// instead of wrapping to its low eight bits.
TColor RecordColour(int red, int green, int blue) {
    return TColor(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
}

void SelectNewPen(TClientDC* dc) {
    const TAttributeState& a = attributeState;
    dc->SelectObject(std::make_shared<const TPen>(a.lineColor, a.lineWidth, a.lineType));
}

void SelectNewFont(TClientDC* dc) {
    const TAttributeState& a = attributeState;
    const char* face = a.fontName.empty() ? nullptr : a.fontName.c_str();
    dc->SelectObject(std::make_shared<const TFont>(a.fontHeight, 0, 0, 0, FW_NORMAL, false, false,
                                                   false, DEFAULT_CHARSET, 0, 0, 0, 0, face));
}

// The whole outline: start and end at the same point give the complete ellipse.
void DrawCircle(TClientDC* dc, int x, int y, int r) {
    const long long cx = x, cy = -static_cast<long long>(y);
    dc->Arc(Saturate(cx - r), Saturate(cy - r), Saturate(cx + r), Saturate(cy + r),
            Saturate(cx - r), Saturate(cy), Saturate(cx - r), Saturate(cy));
}

// Angles in single-precision radians; points truncated toward zero, as the records expect.
void DrawArc(TClientDC* dc, int x, int y, int r, int a1, int a2) {
    const float from = static_cast<float>(a1 * std::numbers::pi * (1.0 / 180));
    const float to = static_cast<float>(a2 * std::numbers::pi * (1.0 / 180));
    const long long cx = x, cy = -static_cast<long long>(y);
    dc->Arc(Saturate(cx - r), Saturate(cy + r), Saturate(cx + r), Saturate(cy - r),
            TruncateToInt(double(cx) + r * std::cos(double(from))),
            TruncateToInt(double(cy) + r * std::sin(double(from))),
            TruncateToInt(double(cx) + r * std::cos(double(to))),
            TruncateToInt(double(cy) + r * std::sin(double(to))));
}

// Never more bytes than the item holds, whatever its length argument says.
void DrawText(TClientDC* dc, int x, int y, int length, const std::string& text) {
    const int count = std::clamp(length, 0, static_cast<int>(text.size()));
    dc->TextOut(x, Flip(y), text.data(), count);
}

}  // namespace

void phItem::Display(TClientDC* winDC) {
    if (!winDC) return;
    // Slots a short record did not carry read as 0, or what it draws would depend on which
    // records shared its read.
    const auto arg = [this](int i) { return i < num_arg ? args[i] : 0; };
    const int a = arg(0), b = arg(1), c = arg(2), d = arg(3), e = arg(4);
    switch (func) {
    case LINE:
        winDC->MoveTo(a, Flip(b));
        winDC->LineTo(c, Flip(d));
        break;
    case TEXT: DrawText(winDC, a, b, c, str); break;
    case LINE_COLOR:
        attributeState.lineColor = RecordColour(a, b, c);
        SelectNewPen(winDC);
        break;
    case TEXT_COLOR:
        attributeState.textColor = RecordColour(a, b, c);
        winDC->SetTextColor(attributeState.textColor);
        break;
    case LINE_WIDTH:
        attributeState.lineWidth = a;
        SelectNewPen(winDC);
        break;
    case LINE_TYPE:
        attributeState.lineType = PenStyleFromRecord(a, attributeState.lineType);
        SelectNewPen(winDC);
        break;
    case TEXT_HEIGHT:
        attributeState.fontHeight = a;
        SelectNewFont(winDC);
        break;
    case TEXT_FONT:
        attributeState.fontName = str;
        SelectNewFont(winDC);
        break;
    case TEXT_ALIGNMENT:
        attributeState.textAlig = AlignFromRecord(a, attributeState.textAlig);
        winDC->SetTextAlign(TA_TOP | TA_NOUPDATECP | attributeState.textAlig);
        break;
    case CIRCLE: DrawCircle(winDC, a, b, c); break;
    case ARC: DrawArc(winDC, a, b, c, d, e); break;
    case POLYLINE: winDC->MoveTo(a, Flip(b)); break;
    case POLYVERTEX: winDC->LineTo(a, Flip(b)); break;
    default: break;  // OPEN, CLOSE, CLEAR and unknown codes draw nothing
    }
}

bool phItem::DrawsOutside(const QRectF& area, double margin, TPoint position) const {
    const auto arg = [this](int i) { return i < num_arg ? double(args[i]) : 0.0; };
    const double a = arg(0), b = -arg(1), c = arg(2), d = -arg(3);
    const QRectF wide = area.adjusted(-margin, -margin, margin, margin);
    const auto outside = [&wide](double left, double top, double right, double bottom) {
        return right < wide.left() || left > wide.right() || bottom < wide.top() ||
               top > wide.bottom();
    };
    switch (func) {
    case LINE: return outside(std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d));
    case POLYVERTEX: {
        const double px = position.x, py = position.y;
        return outside(std::min(a, px), std::min(b, py), std::max(a, px), std::max(b, py));
    }
    case CIRCLE:
    case ARC: {
        const double r = std::abs(arg(2));
        if (outside(a - r, b - r, a + r, b + r)) return true;
        // A view wholly inside the circle shows none of its outline either.
        const double inner = r - margin;
        for (const QPointF& corner :
             {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
            if (std::hypot(corner.x() - a, corner.y() - b) >= inner) return false;
        return true;
    }
    case TEXT: {
        // No metrics at hand: a generous box, whatever the alignment.
        const double cell = std::max(std::abs(attributeState.fontHeight), 64) * 2.0;
        const double width = cell * std::clamp(int(arg(2)), 0, int(str.size()));
        return outside(a - width, b - cell, a + width, b + cell);
    }
    default: return false;
    }
}

void phItem::MoveOnly(TClientDC* winDC) const {
    const auto arg = [this](int i) { return i < num_arg ? args[i] : 0; };
    if (func == LINE) winDC->MoveTo(arg(2), Flip(arg(3)));
    if (func == POLYLINE || func == POLYVERTEX) winDC->MoveTo(arg(0), Flip(arg(1)));
}
