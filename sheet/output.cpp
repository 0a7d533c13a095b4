#include "sheet/output.h"

#include <algorithm>
#include <cctype>

#include "sheet/cairobackend.h"
#include "sheet/dxfbackend.h"
#include "sheet/partslist.h"
#include "sheet/safefile.h"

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

bool WriteSheet(const Sheet& sheet, OutputFormat format, const std::string& path,
                const std::string& title, std::string& error) {
    std::string bytes;
    std::string reason;
    bool rendered = true;
    switch (format) {
    case OutputFormat::kDxf: bytes = RenderDxf(sheet); break;
    case OutputFormat::kPdf:
        rendered = RenderWithCairo(sheet, CairoFormat::kPdf, title, bytes, reason);
        break;
    case OutputFormat::kSvg:
        rendered = RenderWithCairo(sheet, CairoFormat::kSvg, title, bytes, reason);
        break;
    case OutputFormat::kPng:
        rendered = RenderWithCairo(sheet, CairoFormat::kPng, title, bytes, reason);
        break;
    case OutputFormat::kCsv: bytes = PartsListCsv(sheet.parts); break;
    }
    if (rendered && WriteFileAtomically(path, bytes, reason)) return true;
    error = "cannot write " + path + ": " + reason;
    return false;
}
