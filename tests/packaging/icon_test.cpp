// SPDX-License-Identifier: GPL-2.0-or-later
// The installed icons show the figure the viewer paints for its window: at 16 and 32 pixels,
// every lit pixel of one has a lit pixel of the same colour within one pixel in the other
// (the PNGs are rendered from the SVG with anti-aliasing, the viewer paints without), but
// for a few edge pixels at 16.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <string>

#include "zorvix/resources.h"

namespace {

enum class Ink { kNone, kWhite, kYellow };

// Grey (white at part coverage) and yellow are told apart by blue; dim edges count as unlit.
Ink InkAt(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    if (c.red() < 96 || c.green() < 96) return Ink::kNone;
    return c.blue() * 2 >= c.red() ? Ink::kWhite : Ink::kYellow;
}

bool InkNear(const QImage& image, int x, int y, Ink ink) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(x + dx, y + dy) && InkAt(image, x + dx, y + dy) == ink)
                return true;
    return false;
}

int Lit(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += InkAt(image, x, y) != Ink::kNone;
    return count;
}

// Lit pixels of `from` without a match in `to`.
int Unmatched(const QImage& from, const QImage& to) {
    int count = 0;
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x) {
            const Ink ink = InkAt(from, x, y);
            if (ink != Ink::kNone && !InkNear(to, x, y, ink)) ++count;
        }
    return count;
}

TEST(Icon, RenderedIconsMatchTheIconTheViewerPaints) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "icon_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    for (int size : {16, 32}) {
        SCOPED_TRACE(size);
        const QImage painted = ZorvixIcon().pixmap(size, size).toImage();
        const std::string file =
            BOLTDRAW_SOURCE_DIR "/packaging/icons/zorvix-" + std::to_string(size) + ".png";
        const QImage rendered(QString::fromStdString(file));
        ASSERT_FALSE(rendered.isNull()) << file;
        ASSERT_EQ(painted.size(), rendered.size());
        // At 16 pixels the strokes are half a pixel wide: a few edge pixels may differ.
        const int allowed = size == 16 ? Lit(painted) / 10 : 0;
        EXPECT_LE(Unmatched(painted, rendered), allowed);
        EXPECT_LE(Unmatched(rendered, painted), allowed);
        EXPECT_GT(Lit(painted), 2 * size);  // the figure is there at all
    }
}

}  // namespace
