// An 8-bit grey PNG, black ink on white paper, of an ink coverage mask; encoded for speed over
// the last byte of size.
#pragma once

#include <string>

struct GreyRaster {
    const unsigned char* pixels;  // one byte a pixel: 0 paper, 255 ink
    int width;
    int height;
    int stride;  // bytes a row
};

// Appends the PNG to bytes; false, with libpng's reason, when encoding fails.
bool EncodeGreyPng(const GreyRaster& raster, double pixelsPerMetre, std::string& bytes, std::string& error);
