// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/pictureactions.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>

#include "zorvix/picture.h"
#include "zorvix/pictureformat.h"

namespace {

struct TFileType {
    const char* filter;
    const char* suffix;
};

constexpr TFileType kFileTypes[] = {
    {"PNG image (*.png)", "png"},
    {"SVG drawing (*.svg)", "svg"},
    {"PDF document (*.pdf)", "pdf"},
};

}  // namespace

void CopyPictureToClipboard(const QImage& shown, const TClientDC& like) {
    auto* data = new QMimeData;
    data->setImageData(shown);
    data->setData(QStringLiteral("image/svg+xml"),
                  SvgPicture({shown.width(), shown.height()}, like));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::string AskAndSavePicture(QWidget* owner, const QImage& shown, const TClientDC& like) {
    QFileDialog dialog(owner, QStringLiteral("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const TFileType& type : kFileTypes) filters << QString::fromLatin1(type.filter);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // A name typed without an extension gets the one of the type chosen in the dialog.
    QObject::connect(&dialog, &QFileDialog::filterSelected, [&dialog](const QString& filter) {
        for (const TFileType& type : kFileTypes)
            if (filter == QLatin1String(type.filter)) dialog.setDefaultSuffix(type.suffix);
    });
    dialog.selectFile(QStringLiteral("drawing.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const std::string path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    const std::string error = SavePicture(path, shown, like);
    return error.empty() ? error : path + ": " + error;
}

bool AskAndPrintPicture(QWidget* owner, const TClientDC& like, TSize client) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, owner);
    if (dialog.exec() != QDialog::Accepted) return true;
    return PrintPicture(printer, like, client);
}

bool PrintPicture(QPrinter& printer, const TClientDC& like, TSize client) {
    if (!printer.isValid()) return false;
    DrawPictureFitted(printer, like, client, TRect{0, 0, printer.width(), printer.height()});
    return printer.printerState() != QPrinter::Error;
}
