// SPDX-License-Identifier: GPL-2.0-or-later
#include "server/products.h"

namespace {

// The media type of each drawing format (the CSV with its header row, as RFC 4180 allows).
const char* MediaTypeOf(OutputFormat format) {
    switch (format) {
    case OutputFormat::kDxf: return "image/vnd.dxf";
    case OutputFormat::kPdf: return "application/pdf";
    case OutputFormat::kSvg: return "image/svg+xml";
    case OutputFormat::kPng: return "image/png";
    case OutputFormat::kCsv: return "text/csv; charset=utf-8; header=present";
    }
    return "application/octet-stream";
}

}  // namespace

const std::vector<Product>& Products() {
    static const std::vector<Product> products = [] {
        // Every drawing format of the command line, at /api/drawing.EXTENSION.
        std::vector<Product> all;
        for (const FormatEntry<OutputFormat>& entry : kOutputFormats) {
            all.push_back({std::string("/api/drawing.") + entry.extension, ProductKind::kDrawing,
                           entry.format, entry.extension, MediaTypeOf(entry.format)});
        }
        all.push_back({"/api/parts.json", ProductKind::kParts, OutputFormat::kCsv, "json",
                       "application/json; charset=utf-8"});
        return all;
    }();
    return products;
}

const Product* FindProduct(const std::string& path) {
    for (const Product& product : Products()) {
        if (product.path == path) return &product;
    }
    return nullptr;
}
