// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/resources.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "toolkit/messages.h"

const TMenuResource& DrawMenu() {
    static const TMenuResource menu{
        "DRAW_MENU",
        {
            {"&File",
             {{"Save &As...", CM_SAVEPICTUREAS, "Ctrl+S"},
              {"&Print...", CM_PRINTPICTURE, "Ctrl+P"}}},
            {"&Edit",
             {{"&Copy to clipboard", CM_COPYTOCLIPBOARD}, {nullptr, 0}, {"&Exit", CM_EXIT}}},
            {"&View",
             {{"Zoom &In", CM_VIEWZOOMIN, "+; ="},
              {"Zoom &Out", CM_VIEWZOOMOUT, "-"},
              {"&Actual Size", CM_VIEWACTUALSIZE, "Ctrl+0"},
              {"&Fit", CM_VIEWFIT, "F"},
              {nullptr, 0},
              {"&Measure", CM_VIEWMEASURE},
              {nullptr, 0},
              {"&Black on White", CM_VIEWBLACKONWHITE, nullptr, true}}},
            {"&Help", {{"&About...", CM_HELPABOUT}}},
        },
    };
    return menu;
}

namespace {

// A stud bolt seen from the side, white on black: threaded ends, a plain shank between.
QPixmap PaintBolt(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(3, 12, 26, 8);
    painter.setPen(QPen(QColor(255, 255, 0), 1));
    for (int x = 5; x <= 11; x += 2) painter.drawLine(x, 12, x + 1, 20);
    for (int x = 21; x <= 27; x += 2) painter.drawLine(x, 12, x + 1, 20);
    painter.end();
    return QPixmap::fromImage(image);
}

}  // namespace

QIcon ZorvixIcon() {
    QIcon icon;
    icon.addPixmap(PaintBolt(16));
    icon.addPixmap(PaintBolt(32));
    return icon;
}
