// SPDX-License-Identifier: GPL-2.0-or-later
// What the API hands out: each path with its format, content type and file extension.
#pragma once

#include <string>
#include <vector>

#include "model/modelformat.h"
#include "sheet/output.h"

enum class ProductKind { kDrawing, kParts, kModel };

struct Product {
    std::string path;  // "/api/drawing.pdf"
    ProductKind kind;
    OutputFormat format;      // of a drawing; kCsv for the others, unused
    ModelFormat modelFormat;  // of a model; kStep for the others, unused
    std::string extension;    // "pdf", as the download's file name ends
    std::string contentType;  // "application/pdf"
};

// Every product: the drawings, the parts list, the models.
const std::vector<Product>& Products();

// The product at path; nullptr for none.
const Product* FindProduct(const std::string& path);
