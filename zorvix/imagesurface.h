// SPDX-License-Identifier: GPL-2.0-or-later
// A viewer surface without a window: parsing draws into an image of the client area, and the
// repaints and erasures it asks for are counted and done on request. For tests, the fuzz
// targets and the benchmarks.
#pragma once

#include <QImage>

#include "toolkit/clientdc.h"
#include "zorvix/parse.h"

class TImageSurface : public TViewerSurface {
public:
    // Without a context, DrawingContext gives null: items are stored and nothing is drawn.
    explicit TImageSurface(int width = 800, int height = 600, bool withContext = true);

    TClientDC* DrawingContext() override;
    int ClientHeight() const override { return image_.height(); }
    void PostPaint() override;
    void InvalidateAndErase() override;

    // What the window's paint does: erase to black, then replay the whole list.
    void Repaint();
    void PaintIfAsked();  // the paint that a posted paint request brings, if there is one
    const QImage& Image();
    TClientDC& Context() { return dc_; }

    int paints = 0;              // paint requests
    int erases = 0;              // erasure requests
    int changes = 0;             // drawings into the image
    long long contextCalls = 0;  // one per OPEN and one per stored item

private:
    QImage image_;
    TClientDC dc_;
    bool withContext_;
    bool paintPending_ = false;
};
