// The test's own viewer window: a real client image and drawing context, with counts of
// the repaints and erasures that parsing asks for.
#pragma once

#include <QImage>

#include "toolkit/clientdc.h"
#include "zorvix/displaylist.h"
#include "zorvix/parse.h"

class TTestSurface : public TViewerSurface {
public:
    explicit TTestSurface(int width = 800, int height = 600, bool withContext = true)
        : image_(width, height, QImage::Format_RGB32),
          dc_(image_, [this] { ++changes; }),
          withContext_(withContext) {
        image_.fill(Qt::black);
    }

    TClientDC* DrawingContext() override { return withContext_ ? &dc_ : nullptr; }
    int ClientHeight() const override { return image_.height(); }
    void PostPaint() override { ++paints; }
    void InvalidateAndErase() override { ++erases; }

    // What the window's paint does: black background, then the whole list replayed.
    void Repaint() {
        dc_.Erase(TColor(0, 0, 0));
        displayList.ForEach(DisplayItem, &dc_);
    }
    const QImage& Image() {
        dc_.Flush();
        return image_;
    }
    TClientDC& Context() { return dc_; }

    int paints = 0;
    int erases = 0;
    int changes = 0;

private:
    QImage image_;
    TClientDC dc_;
    bool withContext_;
};
