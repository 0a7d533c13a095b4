// SPDX-License-Identifier: GPL-2.0-or-later
// What the viewer's menu does with the picture it shows: copy, save and print it.
#pragma once

#include <QImage>
#include <string>

#include "toolkit/geometry.h"

class QPrinter;
class QWidget;
class TClientDC;

// The clipboard gets the picture twice: as the shown image and as an SVG drawing.
void CopyPictureToClipboard(const QImage& shown, const TClientDC& like);
// Asks for a file name (PNG, SVG or PDF by its extension) and saves the picture there.
// Returns why saving failed, or an empty string (also when the user cancelled).
std::string AskAndSavePicture(QWidget* owner, const QImage& shown, const TClientDC& like);
// Qt's print dialog, then the picture on its printer; false when the printer refused.
bool AskAndPrintPicture(QWidget* owner, const TClientDC& like, TSize client);
// The picture of a client area of that size fitted to the printer's page, aspect kept.
bool PrintPicture(QPrinter& printer, const TClientDC& like, TSize client);
