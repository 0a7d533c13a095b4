// An 8-bit grey PNG of a one-byte-a-pixel raster, encoded for speed over the last byte of size.
#pragma once

#include <string>

struct GreyRaster {
    const unsigned char* pixels;  // one byte a pixel, the grey: 0 black, 255 white
    int width;
    int height;
    int stride;  // bytes a row
};

// Appends the PNG to bytes; false, with libpng's reason, when encoding fails.
bool EncodeGreyPng(const GreyRaster& raster, double pixelsPerMetre, std::string& bytes,
                   std::string& error);
