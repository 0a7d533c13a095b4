// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/imagesurface.h"

#include "zorvix/replay.h"

TImageSurface::TImageSurface(int width, int height, bool withContext)
    : image_(width, height, QImage::Format_RGB32),
      dc_(image_, [this] { ++changes; }),
      withContext_(withContext) {
    image_.fill(Qt::black);
}

TClientDC* TImageSurface::DrawingContext() {
    ++contextCalls;
    return withContext_ ? &dc_ : nullptr;
}

void TImageSurface::PostPaint() {
    ++paints;
    paintPending_ = true;
}

void TImageSurface::InvalidateAndErase() { ++erases; }

void TImageSurface::Repaint() {
    paintPending_ = false;
    dc_.Erase(TColor(0, 0, 0));
    ReplayDisplayList(dc_);
}

void TImageSurface::PaintIfAsked() {
    if (paintPending_ && withContext_) Repaint();
}

const QImage& TImageSurface::Image() {
    dc_.Flush();
    return image_;
}
