// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/parse.h"

#include <cstring>

#include "displayfile/records.h"
#include "zorvix/attributes.h"
#include "zorvix/displaylist.h"

namespace {

using namespace displayfile;

// OPEN: a new drawing with the default attributes, drawn by the repaint it asks for.
void StartDrawing(TViewerSurface& window) {
    displayList.Flush();
    InitDisplayList("Arial", 12, TColor(255, 255, 255), 1, TColor(255, 255, 255), 1, 1);
    clearDisplayList = 1;
    if (TClientDC* dc = window.DrawingContext()) {
        dc->SetViewportOrg(TPoint{0, window.ClientHeight()});
        dc->SetBkMode(TRANSPARENT);
    }
    window.PostPaint();
}

// CLEAR: the drawing starts again from items that reproduce the attributes in force.
void ClearDrawing(TViewerSurface& window) {
    if (clearDisplayList == 1) return;
    window.BeforeClear();
    displayList.Flush();
    window.InvalidateAndErase();
    const TAttributeState& a = attributeState;
    InitDisplayList(a.fontName.c_str(), a.fontHeight, a.textColor, RecordFromAlign(a.textAlig),
                    a.lineColor, a.lineWidth, RecordFromPenStyle(a.lineType));
    window.PostPaint();
}

// Packed into the list straight from the record; drawn from one item that every record reuses.
void StoreAndDraw(const Record& record, TViewerSurface& window) {
    displayList.Add(record);
    if (TClientDC* dc = window.DrawingContext()) {
        static phItem item;
        item.SetAll(record);
        item.Display(dc);
    }
    clearDisplayList = 0;
}

void AddItem(int code, int count, const int* args, const char* text = "") {
    displayList.Add(phItem(code, count, args, text));
}

}  // namespace

const char* TRecordReader::Read(const char* p, const char* end, TViewerSurface& window) {
    const char* last = p;
    while (const char* recordEnd = scanner_.Next(p, end)) {
        p = last = recordEnd;
        const Record& record = scanner_.Current();
        switch (record.code) {
        case OPEN: StartDrawing(window); break;
        case CLOSE: return nullptr;
        case CLEAR: ClearDrawing(window); break;
        default: StoreAndDraw(record, window); break;
        }
    }
    return last;
}

int ParseBuffer(char* buf, TViewerSurface& window) {
    TRecordReader reader;
    const char* last = reader.Read(buf, buf + std::strlen(buf), window);
    return last ? static_cast<int>(last - buf) : -1;
}

void InitDisplayList(const char* font, int height, TColor text, int alig, TColor line, int width,
                     int type) {
    if (!font) font = "";
    const int length = static_cast<int>(std::strlen(font));
    const int textColour[] = {text.Red(), text.Green(), text.Blue()};
    const int lineColour[] = {line.Red(), line.Green(), line.Blue()};
    AddItem(TEXT_FONT, 1, &length, font);
    AddItem(TEXT_HEIGHT, 1, &height);
    AddItem(TEXT_COLOR, 3, textColour);
    AddItem(TEXT_ALIGNMENT, 1, &alig);
    AddItem(LINE_COLOR, 3, lineColour);
    AddItem(LINE_WIDTH, 1, &width);
    AddItem(LINE_TYPE, 1, &type);
}
