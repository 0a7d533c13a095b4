// SPDX-License-Identifier: GPL-2.0-or-later
// Writing the viewer's picture to a file or into memory as PNG, SVG or PDF.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>
#include <string>

#include "outputfile/formattable.h"
#include "toolkit/geometry.h"

class TClientDC;

enum class PictureFormat { kPng, kSvg, kPdf };

// The viewer's picture formats, in the order its messages name them.
inline constexpr FormatEntry<PictureFormat> kPictureFormats[] = {
    {PictureFormat::kPng, "png", ""},
    {PictureFormat::kSvg, "svg", ""},
    {PictureFormat::kPdf, "pdf", ""},
};

// The format that a file name's extension asks for (.png, .svg, .pdf, any case, as
// ExtensionOf reads it), if any.
std::optional<PictureFormat> FormatFromName(const std::string& path);

// Why a name of no format is refused: "unknown extension (use .png, .svg or .pdf)".
std::string UnknownPictureFormat();

// Writes the picture to path in the format its name asks for, through an OutputFile (which
// replaces path only once every byte is written and on disk): PNG is the shown image pixel
// for pixel, SVG and PDF draw the display list from like's state at the shown image's size.
// Returns an empty string, or why the file could not be written ("No space left on device").
std::string SavePicture(const std::string& path, const QImage& shown, const TClientDC& like);

// The SVG or PDF file alone, for a client area of that size.
std::string SaveVectorPicture(const std::string& path, TSize client, const TClientDC& like);
// Writes image as a PNG file the same way.
std::string SavePng(const std::string& path, const QImage& image);
// Writes image as a PNG file under a name nothing holds yet: never follows a link nor
// replaces anything ("File exists" when the name is taken).
std::string SaveNewPng(const std::string& path, const QImage& image);

// The display list drawn from like's state as an SVG document of a client area of that size.
QByteArray SvgPicture(TSize client, const TClientDC& like);
