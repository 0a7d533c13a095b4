// SPDX-License-Identifier: GPL-2.0-or-later
#include "server/products.h"

#include <algorithm>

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

// The media type of each model format (RFC 9401's model/step, glTF's own, and model/stl).
const char* MediaTypeOf(ModelFormat format) {
    switch (format) {
    case ModelFormat::kStep: return "model/step";
    case ModelFormat::kGlb: return "model/gltf-binary";
    case ModelFormat::kStl: return "model/stl";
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
                           entry.format, ModelFormat::kStep, entry.extension,
                           MediaTypeOf(entry.format)});
        }
        all.push_back({"/api/parts.json", ProductKind::kParts, OutputFormat::kCsv,
                       ModelFormat::kStep, "json", "application/json; charset=utf-8"});
        // Every model format under its first extension: /api/model.step, .glb, .stl.
        for (const FormatEntry<ModelFormat>& entry : kModelFormats) {
            const std::string path = std::string("/api/model.") + entry.extension;
            const bool named = std::any_of(all.begin(), all.end(), [&](const Product& p) {
                return p.kind == ProductKind::kModel && p.modelFormat == entry.format;
            });
            if (named) continue;
            all.push_back({path, ProductKind::kModel, OutputFormat::kCsv, entry.format,
                           entry.extension, MediaTypeOf(entry.format)});
        }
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
