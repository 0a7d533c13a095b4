// SPDX-License-Identifier: GPL-2.0-or-later
// Turning the records of a display file into display items.
#pragma once

#include "displayfile/recordscanner.h"
#include "toolkit/clientdc.h"
#include "toolkit/color.h"
#include "zorvix/phitem.h"

// What record parsing needs of the window that it feeds.
class TViewerSurface {
public:
    virtual TClientDC* DrawingContext() = 0;  // null while the window has none
    virtual int ClientHeight() const = 0;
    virtual void PostPaint() = 0;           // ask for a repaint of the whole list
    virtual void InvalidateAndErase() = 0;  // erase the client area to the background
    virtual void BeforeClear() {}           // a CLEAR is about to end a drawing with items

protected:
    ~TViewerSurface() = default;
};

// Turns records into display items as their bytes arrive, in pieces of any size; a record
// split between pieces is handled once its last byte has come.
class TRecordReader {
public:
    // Handles each record that completes within [p, end); returns where the last of them
    // ended (p when none did), or nullptr once a CLOSE record was met: nothing after it is read.
    const char* Read(const char* p, const char* end, TViewerSurface& window);

private:
    displayfile::RecordScanner scanner_;
};

// Handles every complete record at the start of the NUL-terminated buf; returns the bytes
// consumed, or -1 when a CLOSE record was met.
int ParseBuffer(char* buf, TViewerSurface& window);

// Appends, without drawing them, the seven attribute items that start every drawing.
// alig and type are record values (alignment 1 to 3, line type 1 to 4).
void InitDisplayList(const char* font, int height, TColor text, int alig, TColor line, int width,
                     int type);
