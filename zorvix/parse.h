// Turning the records of a display file into display items.
#pragma once

#include "toolkit/clientdc.h"
#include "toolkit/color.h"

// What record parsing needs of the window that it feeds.
class TViewerSurface {
public:
    virtual TClientDC* DrawingContext() = 0;  // null while the window has none
    virtual int ClientHeight() const = 0;
    virtual void PostPaint() = 0;              // ask for a repaint of the whole list
    virtual void InvalidateAndErase() = 0;     // erase the client area to the background
    virtual void BeforeClear() {}              // a CLEAR is about to end a drawing with items

protected:
    ~TViewerSurface() = default;
};

// Handles every complete record at the start of the NUL-terminated buf; returns the bytes
// consumed, or -1 when a CLOSE record was met.
int ParseBuffer(char* buf, TViewerSurface& window);

// Appends, without drawing them, the seven attribute items that start every drawing.
// alig and type are record values (alignment 1 to 3, line type 1 to 4).
void InitDisplayList(const char* font, int height, TColor text, int alig, TColor line, int width,
                     int type);
