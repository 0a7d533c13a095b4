// SPDX-License-Identifier: GPL-2.0-or-later
// Measuring what was drawn on a client image.
#pragma once

#include <QImage>
#include <QRect>

// Pixels that differ from the background colour.
inline bool IsInk(const QImage& image, int x, int y, QRgb background = qRgb(0, 0, 0)) {
    return (image.pixel(x, y) & 0xffffff) != (background & 0xffffff);
}

inline QRect InkBounds(const QImage& image, QRgb background = qRgb(0, 0, 0)) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image, x, y, background)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline int InkCount(const QImage& image, const QRect& area, QRgb background = qRgb(0, 0, 0)) {
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += IsInk(image, x, y, background) ? 1 : 0;
    return count;
}
