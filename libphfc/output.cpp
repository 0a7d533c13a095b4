// SPDX-License-Identifier: LGPL-2.1-or-later
// Output primitives and attributes, each written as one record to the current workstation.
#include "libphfc/output.h"

#include <cstring>

#include "displayfile/records.h"
#include "displayfile/truncate.h"
#include "libphfc/errors.h"
#include "libphfc/phigs.h"
#include "libphfc/recordwriter.h"
#include "libphfc/screen.h"
#include "libphfc/state.h"
#include "libphfc/truncate.h"
#include "libphfc/viewing.h"

namespace {

constexpr int kFonts = 6;
constexpr const char* kFontNames[kFonts] = {"Arial",          "Courier New", "Arial CE",
                                            "Courier New CE", "Symbol",      "Wingdings"};
constexpr int kFirstSettableColour = 4;  // entries 0 to 3 are fixed

void WriteColour(int code, int colourIndex) {
    if (!ReadyForOutput()) return;
    if (colourIndex < 0 || colourIndex >= kColours) {
        dispError(kBadColourIndex);
        return;
    }
    const Rgb& c = wsData[curWS].colours[colourIndex];
    WriteRecord(CurrentDescriptor(), code, {c.red, c.green, c.blue});
}

// A component held to 0 to 1 (NaN as 0), so a colour just past 1 stays full rather than
// wrapping in the viewer; then 0 to 255, truncated.
int ColourLevel(float component) {
    const float held = !(component > 0.0f) ? 0.0f : component > 1.0f ? 1.0f : component;
    return displayfile::TruncateToInt(held * 255);
}

}  // namespace

void WritePolylineVertex(bool first, float x, float y) {
    const DevicePoint p = ToDevice(x, y);
    WriteRecord(CurrentDescriptor(), first ? displayfile::POLYLINE : displayfile::POLYVERTEX,
                {p.x, p.y});
}

void WriteText(float x, float y, const char* text, int length) {
    const DevicePoint p = ToDevice(x, y);
    WriteTextRecord(CurrentDescriptor(), displayfile::TEXT, {p.x, p.y}, text, length);
}

void ppolyline(const Ppoint_list* points) {
    if (!ReadyForOutput()) return;
    if (points == nullptr || points->points == nullptr) return;
    for (int i = 0; i < points->num_points; ++i)
        WritePolylineVertex(i == 0, points->points[i].x, points->points[i].y);
}

void ptext(const Ppoint* position, const char* text) {
    if (!ReadyForOutput() || position == nullptr) return;
    const int length =
        text == nullptr ? 0 : static_cast<int>(strnlen(text, displayfile::kMaxTextLength));
    WriteText(position->x, position->y, text, length);
}

void ppcircle_(const Ppoint* centre, float radius) {
    if (!ReadyForOutput() || centre == nullptr) return;
    const DevicePoint p = ToDevice(centre->x, centre->y);
    WriteRecord(CurrentDescriptor(), displayfile::CIRCLE, {p.x, p.y, ToDeviceLength(radius)});
}

void ppcirculararc(const Ppoint* centre, float radius, float start, float end) {
    if (!ReadyForOutput() || centre == nullptr) return;
    const DevicePoint p = ToDevice(centre->x, centre->y);
    WriteRecord(CurrentDescriptor(), displayfile::ARC,
                {p.x, p.y, ToDeviceLength(radius), RoundToPixel(start), RoundToPixel(end)});
}

void psplci(int colourIndex) { WriteColour(displayfile::LINE_COLOR, colourIndex); }

void pstxci(int colourIndex) { WriteColour(displayfile::TEXT_COLOR, colourIndex); }

// Changes the current workstation's table, whichever identifier is named; with no current
// workstation there is no table to change.
void pset_colr_rep(int, int colourIndex, const Pcolr_rep* colour) {
    if (colourIndex < kFirstSettableColour || colourIndex >= kColours) {
        dispError(kBadColourIndex);
        return;
    }
    WsEntry* entry = CurrentEntry();
    if (entry == nullptr || colour == nullptr) return;
    entry->colours[colourIndex] = {ColourLevel(colour->red), ColourLevel(colour->green),
                                   ColourLevel(colour->blue)};
}

void pslwsc(float widthScale) {
    if (!ReadyForOutput()) return;
    WriteRecord(CurrentDescriptor(), displayfile::LINE_WIDTH,
                {displayfile::TruncateToInt(widthScale)});
}

void psln(int lineType) {
    if (!ReadyForOutput()) return;
    WriteRecord(CurrentDescriptor(), displayfile::LINE_TYPE, {lineType});
}

void pschh(float height) {
    if (!ReadyForOutput()) return;
    const WsEntry& entry = wsData[curWS];
    WriteRecord(entry.fd, displayfile::TEXT_HEIGHT, {CharacterHeightPixels(entry.type, height)});
}

void pstxfn(int font) {
    if (!ReadyForOutput()) return;
    if (font < 0 || font >= kFonts) {
        dispError(kBadFontIndex);
        return;
    }
    const char* name = kFontNames[font];
    WriteTextRecord(CurrentDescriptor(), displayfile::TEXT_FONT, {}, name,
                    static_cast<int>(std::strlen(name)));
}

void pset_text_align(const Ptext_align* alignment) {
    if (!ReadyForOutput() || alignment == nullptr) return;
    WriteRecord(CurrentDescriptor(), displayfile::TEXT_ALIGNMENT, {alignment->hor});
}
