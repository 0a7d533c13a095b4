// SPDX-License-Identifier: GPL-2.0-or-later
#include "server/products.h"

const std::vector<Product>& Products() {
    static const std::vector<Product> products = {
        {"/api/drawing.pdf", ProductKind::kDrawing, OutputFormat::kPdf, "pdf", "application/pdf"},
        {"/api/drawing.dxf", ProductKind::kDrawing, OutputFormat::kDxf, "dxf", "image/vnd.dxf"},
        {"/api/drawing.svg", ProductKind::kDrawing, OutputFormat::kSvg, "svg", "image/svg+xml"},
        {"/api/drawing.png", ProductKind::kDrawing, OutputFormat::kPng, "png", "image/png"},
        {"/api/drawing.csv", ProductKind::kDrawing, OutputFormat::kCsv, "csv",
         "text/csv; charset=utf-8; header=present"},
        {"/api/parts.json", ProductKind::kParts, OutputFormat::kCsv, "json",
         "application/json; charset=utf-8"},
    };
    return products;
}

const Product* FindProduct(const std::string& path) {
    for (const Product& product : Products()) {
        if (product.path == path) return &product;
    }
    return nullptr;
}
