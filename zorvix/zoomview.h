// SPDX-License-Identifier: GPL-2.0-or-later
// What part of the drawing the window shows, and how large: a scale and the point of the
// display file's device plane (x right, y up) at the client area's bottom-left corner.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QTransform>

#include "toolkit/geometry.h"

class TZoomView {
public:
    static constexpr double kMinScale = 1.0 / 64;
    static constexpr double kMaxScale = 64;
    static const double kStep;  // one wheel step or key press: the fourth root of 2

    // 1:1 with device (0, 0) at the bottom-left corner, as the viewer opens.
    bool IsActualSize() const { return scale_ == 1 && originX_ == 0 && originY_ == 0; }
    double Scale() const { return scale_; }
    void ActualSize() { *this = TZoomView(); }
    // Scales by factor (kept within kMinScale..kMaxScale) about a point of a client area of
    // that height, which stays where it is.
    void ZoomAbout(double factor, QPointF pixel, int clientHeight);
    void PanBy(QPointF pixels);  // the drawing follows the pointer that far
    // Shows extent (device units) whole and centred, with a margin of a twentieth.
    void Fit(const QRectF& extent, TSize client);

    QPointF ToDevice(QPointF pixel, int clientHeight) const;
    QPointF ToPixel(QPointF device, int clientHeight) const;
    // From the client image's pixels, whose device y = 0 lies on row originHeight, to the
    // pixels of the view on a client area of that height.
    QTransform FromClientImage(int originHeight, int clientHeight) const;

private:
    void Settle();  // an exact 1:1 when the scale comes back to it; the origin kept in range

    double scale_ = 1;
    double originX_ = 0;
    double originY_ = 0;
};
