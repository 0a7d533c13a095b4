// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/renderers.h"

#include <QPainter>
#include <filesystem>

#include "common/programrun.h"
#include "common/scratchdir.h"

namespace {

constexpr int kBoundMs = 60000;

bool Run(const std::vector<std::string>& argv) {
    const std::string program = FindOnPath(argv[0]);
    if (program.empty()) return false;
    const RunResult result = RunProgram(ProgramStart{program, argv, {}}, kBoundMs);
    return result.ended && result.status == 0;
}

// Transparent parts become the black they lie on in a viewer.
QImage OnBlack(const QImage& image) {
    if (image.isNull()) return image;
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    painter.end();
    return out;
}

}  // namespace

QImage RenderSvg(const std::string& svg, int width, int height) {
    ScratchDir dir("zorvix-render");
    const std::string png = dir.File("svg.png");
    if (!Run({"rsvg-convert", "-w", std::to_string(width), "-h", std::to_string(height), "-o", png,
              svg}))
        return {};
    return OnBlack(QImage(QString::fromStdString(png)));
}

QImage RenderPdf(const std::string& pdf, int dpi) {
    ScratchDir dir("zorvix-render");
    const std::string stem = dir.File("pdf");
    if (!Run({"pdftoppm", "-png", "-singlefile", "-r", std::to_string(dpi), pdf, stem})) return {};
    return OnBlack(QImage(QString::fromStdString(stem + ".png")));
}
