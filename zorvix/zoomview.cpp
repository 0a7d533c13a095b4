// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/zoomview.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond what 32-bit device coordinates reach at any scale, yet exact in a double.
constexpr double kOriginLimit = 1e12;

}  // namespace

const double TZoomView::kStep = std::pow(2.0, 0.25);

void TZoomView::ZoomAbout(double factor, QPointF pixel, int clientHeight) {
    const QPointF fixed = ToDevice(pixel, clientHeight);
    scale_ = std::clamp(scale_ * factor, kMinScale, kMaxScale);
    // Steps from 1:1 land exactly on powers of kStep: 2:1 is then exactly 2, and lines on
    // whole device units stay on whole pixels.
    const double steps = 4 * std::log2(scale_);
    if (std::abs(steps - std::round(steps)) < 1e-6) scale_ = std::exp2(std::round(steps) / 4);
    originX_ = fixed.x() - pixel.x() / scale_;
    originY_ = fixed.y() - (clientHeight - pixel.y()) / scale_;
    Settle();
}

void TZoomView::PanBy(QPointF pixels) {
    originX_ -= pixels.x() / scale_;
    originY_ += pixels.y() / scale_;
    Settle();
}

void TZoomView::Fit(const QRectF& extent, TSize client) {
    const double width = std::max(extent.width(), 1.0), height = std::max(extent.height(), 1.0);
    const double room = 0.95;
    scale_ = std::clamp(std::min(client.cx * room / width, client.cy * room / height), kMinScale,
                        kMaxScale);
    const QPointF centre = extent.center();
    originX_ = centre.x() - client.cx / 2.0 / scale_;
    originY_ = centre.y() - client.cy / 2.0 / scale_;
    Settle();
}

QPointF TZoomView::ToDevice(QPointF pixel, int clientHeight) const {
    return {originX_ + pixel.x() / scale_, originY_ + (clientHeight - pixel.y()) / scale_};
}

QPointF TZoomView::ToPixel(QPointF device, int clientHeight) const {
    return {(device.x() - originX_) * scale_, clientHeight - (device.y() - originY_) * scale_};
}

QTransform TZoomView::FromClientImage(int originHeight, int clientHeight) const {
    return QTransform(scale_, 0, 0, scale_, -originX_ * scale_,
                      clientHeight - (originHeight - originY_) * scale_);
}

void TZoomView::Settle() {
    originX_ = std::clamp(originX_, -kOriginLimit, kOriginLimit);
    originY_ = std::clamp(originY_, -kOriginLimit, kOriginLimit);
    // Back at 1:1, whole pixels: the view then lines up with the client image's own.
    if (scale_ == 1) {
        if (std::abs(originX_ - std::round(originX_)) < 1e-6) originX_ = std::round(originX_);
        if (std::abs(originY_ - std::round(originY_)) < 1e-6) originY_ = std::round(originY_);
    }
}
