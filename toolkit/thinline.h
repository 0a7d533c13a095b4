// SPDX-License-Identifier: GPL-2.0-or-later
// One-pixel solid lines written straight into an RGB32 image, with exactly the pixels that
// QPainter's raster engine gives a one-pixel solid pen (or a cosmetic one under any scale)
// with round or square caps and a clip of the whole image, unsmoothed: the same rough clip, the
// same 26.6 fixed-point ends with half a pixel of cap, the same 16.16 steps. Without QPainter's
// per-line set-up a line costs little more than its pixels.
#pragma once

#include <QImage>
#include <QPointF>
#include <QTransform>

// False when the fast lines are switched off (ZORVIX_QPAINTER_LINES=1 in the environment,
// or ThinLinesEnabled(false)): every line then goes through QPainter, for comparison.
bool ThinLinesEnabled();
void SetThinLinesEnabled(bool enabled);

// Draws the line from to to (logical units, mapped to pixels by toDevice as QPainter's
// transform maps them; the same two points: one pixel) into image, which must be Format_RGB32
// or Format_ARGB32(_Premultiplied), in the opaque colour rgb.
void DrawThinLine(QImage& image, const QTransform& toDevice, QPointF from, QPointF to, QRgb rgb);
// The same with shiftOnly saying whether toDevice is at most a translation, as its type says.
void DrawThinLine(QImage& image, const QTransform& toDevice, bool shiftOnly, QPointF from,
                  QPointF to, QRgb rgb);

// An image's pixels and the mapping to them taken once, for many lines: DrawThinLine without
// its set-up. Valid while the image keeps its pixels (not copied, resized or shared meanwhile).
class TThinLineRaster {
public:
    TThinLineRaster(QImage& image, const QTransform& toDevice, bool shiftOnly);
    void Draw(QPointF from, QPointF to, QRgb rgb) const;  // as DrawThinLine draws it

private:
    QRgb* bits_;
    qsizetype stride_;
    int width_, height_;
    bool shiftOnly_, scaleOnly_;
    QTransform toDevice_;
};
