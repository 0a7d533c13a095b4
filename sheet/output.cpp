// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/output.h"

#include <algorithm>
#include <cctype>

#include "sheet/cairobackend.h"
#include "sheet/dxfbackend.h"
#include "outputfile/outputfile.h"
#include "sheet/partslist.h"

std::optional<OutputFormat> FormatOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // A name that is only an extension (".pdf") names no file of its own.
    if (dot == 0 || (slash != std::string::npos && dot == slash + 1)) return std::nullopt;
    if (extension == "dxf") return OutputFormat::kDxf;
    if (extension == "pdf") return OutputFormat::kPdf;
    if (extension == "svg") return OutputFormat::kSvg;
    if (extension == "png") return OutputFormat::kPng;
    if (extension == "csv") return OutputFormat::kCsv;
    return std::nullopt;
}

namespace {

// Renders the sheet into the open file; false, with the renderer's reason when it has one.
bool Render(const Sheet& sheet, OutputFormat format, const std::string& title, OutputFile& file,
            std::string& reason) {
    switch (format) {
    case OutputFormat::kDxf: return file.Write(RenderDxf(sheet));
    case OutputFormat::kPdf: return RenderWithCairo(sheet, CairoFormat::kPdf, title, file, reason);
    case OutputFormat::kSvg: return RenderWithCairo(sheet, CairoFormat::kSvg, title, file, reason);
    case OutputFormat::kPng: return RenderWithCairo(sheet, CairoFormat::kPng, title, file, reason);
    case OutputFormat::kCsv: return file.Write(PartsListCsv(sheet.parts));
    }
    return false;
}

}  // namespace

bool WriteSheet(const Sheet& sheet, OutputFormat format, const std::string& path,
                const std::string& title, std::string& error) {
    OutputFile file;
    std::string reason;
    if (file.Open(path) && Render(sheet, format, title, file, reason) && file.Commit()) return true;
    file.Abort();
    // A failed write is the reason, rather than what it made the renderer say.
    error =
        "cannot write " + path + ": " + (file.Failed() || reason.empty() ? file.Error() : reason);
    return false;
}
