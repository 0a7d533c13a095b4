// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/pictureformat.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <functional>

#include "outputfile/outputfile.h"
#include "outputfile/sourcedate.h"
#include "zorvix/outputdevice.h"
#include "zorvix/pdfdate.h"
#include "zorvix/pdfdeflate.h"
#include "zorvix/picture.h"
#include "zorvix/svgstream.h"
#include "zorvix/svgtext.h"

namespace {

// One PDF point per pixel: the page is the client area, and 72 dpi renders it pixel for pixel.
constexpr int kPdfDotsPerInch = 72;
// Qt's PNG quality picks the zlib level; 80 gives the fastest level that still compresses:
// a drawing, mostly background, is written more than twice as fast for a somewhat larger file.
constexpr int kPngQuality = 80;

bool WriteSvg(QIODevice& out, TSize client, const TClientDC& like) {
    TXmlTextFilter clean(out);
    return WriteSvgInParts(clean, client, like);
}

bool WritePdf(QIODevice& out, TSize client, const TClientDC& like) {
    const TFastPdfDeflate fast;  // the whole life of the writer: it compresses as it ends
    TPdfDateFilter dated(out, SourceDateEpoch());
    {
        QPdfWriter pdf(&dated);
        pdf.setResolution(kPdfDotsPerInch);
        pdf.setPageSize(QPageSize(QSizeF(client.cx, client.cy), QPageSize::Point, QString(),
                                  QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(QStringLiteral("Zorvix drawing"));
        pdf.setCreator(QStringLiteral("zorvix"));
        DrawVectorPicture(pdf, like);
    }
    return dated.Finish();
}

// Writes into an OutputFile, which replaces path only once it is written complete; an existing
// file stays as it was otherwise. Returns why it failed, or an empty string.
std::string WriteBesideAndRename(const std::string& path,
                                 const std::function<bool(QIODevice&)>& write,
                                 bool newName = false) {
    OutputFile file;
    if (!(newName ? file.OpenNew(path) : file.Open(path))) return file.Error();
    bool encoded = false;
    {
        TOutputDevice device(file);
        encoded = write(device);
    }
    if (!file.Failed() && !encoded) return "the picture could not be encoded";
    if (!file.Commit()) return file.Error();
    return {};
}

}  // namespace

std::optional<PictureFormat> FormatFromName(const std::string& path) {
    return FindFormat<PictureFormat>(kPictureFormats, path);
}

std::string UnknownPictureFormat() {
    return "unknown extension (use " + ExtensionList<PictureFormat>(kPictureFormats) + ")";
}

std::string SavePicture(const std::string& path, const QImage& shown, const TClientDC& like) {
    if (FormatFromName(path) == PictureFormat::kPng) return SavePng(path, shown);
    return SaveVectorPicture(path, TSize{shown.width(), shown.height()}, like);
}

std::string SaveVectorPicture(const std::string& path, TSize client, const TClientDC& like) {
    const std::optional<PictureFormat> format = FormatFromName(path);
    if (!format) return UnknownPictureFormat();
    switch (*format) {
    case PictureFormat::kPng: return "not a vector format";
    case PictureFormat::kSvg:
        return WriteBesideAndRename(path,
                                    [&](QIODevice& out) { return WriteSvg(out, client, like); });
    case PictureFormat::kPdf:
        return WriteBesideAndRename(path,
                                    [&](QIODevice& out) { return WritePdf(out, client, like); });
    }
    return {};
}

std::string SavePng(const std::string& path, const QImage& image) {
    return WriteBesideAndRename(
        path, [&](QIODevice& out) { return image.save(&out, "PNG", kPngQuality); });
}

std::string SaveNewPng(const std::string& path, const QImage& image) {
    return WriteBesideAndRename(
        path, [&](QIODevice& out) { return image.save(&out, "PNG", kPngQuality); }, true);
}

QByteArray SvgPicture(TSize client, const TClientDC& like) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteSvg(buffer, client, like);
    return bytes;
}
