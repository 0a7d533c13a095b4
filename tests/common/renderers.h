// SPDX-License-Identifier: GPL-2.0-or-later
// Independent readers of the picture files we write: rsvg-convert for SVG, pdftoppm for PDF.
#pragma once

#include <QImage>
#include <string>

// The SVG file rendered at width x height pixels; a null image when it cannot be rendered.
QImage RenderSvg(const std::string& svg, int width, int height);
// The first page of the PDF file rendered at dpi; a null image when it cannot be rendered.
QImage RenderPdf(const std::string& pdf, int dpi = 72);
