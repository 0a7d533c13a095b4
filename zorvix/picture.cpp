// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/picture.h"

#include <QImage>
#include <algorithm>

#include "toolkit/clientdc.h"
#include "zorvix/displaylist.h"
#include "zorvix/replay.h"

namespace {

// The viewer's own drawing leaves the attribute state as it found it: a CLEAR reproduces that
// state, so a picture taken meanwhile (a snapshot, a copy) must not change what it sees.
void Draw(TClientDC& dc) {
    const TAttributeState saved = attributeState;
    dc.Erase(kViewerBackground);
    ReplayDisplayList(dc);
    attributeState = saved;
}

}  // namespace

void DrawPicture(QPaintDevice& device, const TClientDC& like) {
    TClientDC dc(device, like);
    Draw(dc);
}

void DrawVectorPicture(QPaintDevice& device, const TClientDC& like) {
    TClientDC dc(device, like);
    dc.JoinLines();
    Draw(dc);
}

void DrawPictureFitted(QPaintDevice& device, const TClientDC& like, TSize client, TRect target) {
    TClientDC dc(device, like);
    dc.FitClientArea(client, target);
    Draw(dc);
}

void DrawPictureInView(QPaintDevice& device, const TClientDC& like, const QTransform& view) {
    TClientDC dc(device, like);
    // 1:1 draws as the client image is drawn, pixel for pixel.
    if (!view.isIdentity()) dc.SetView(view);
    Draw(dc);
}

std::optional<QRectF> PictureExtent(const TClientDC& like) {
    QImage none(1, 1, QImage::Format_RGB32);
    TClientDC dc(none, like);
    dc.MeasureOnly();
    Draw(dc);
    const QRectF bounds = dc.Bounds();
    if (bounds.isNull()) return std::nullopt;
    return bounds;
}

TColor BlackOnWhite(TColor colour, bool background) {
    if (background && colour == kViewerBackground) return TColor(255, 255, 255);
    if (colour == TColor(255, 255, 255)) return TColor(0, 0, 0);
    constexpr int kMaxLuma = 110;
    const int luma = (299 * colour.Red() + 587 * colour.Green() + 114 * colour.Blue()) / 1000;
    if (luma <= kMaxLuma) return colour;
    const auto darken = [luma](int c) { return c * kMaxLuma / luma; };
    return TColor(darken(colour.Red()), darken(colour.Green()), darken(colour.Blue()));
}

TColourMap ColourMapFor(TBackground background) {
    return background == TBackground::kWhite ? &BlackOnWhite : nullptr;
}
