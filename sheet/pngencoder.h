// SPDX-License-Identifier: GPL-2.0-or-later
// An 8-bit grey PNG of a one-byte-a-pixel raster, encoded for speed over the last byte of size.
#pragma once

#include <string>

class OutputFile;

struct GreyRaster {
    const unsigned char* pixels;  // one byte a pixel, the grey: 0 black, 255 white
    int width;
    int height;
    int stride;  // bytes a row
};

// Writes the PNG to out; false when encoding or a write fails, with libpng's reason for the
// former (out keeps the reason for the latter).
bool EncodeGreyPng(const GreyRaster& raster, double pixelsPerMetre, OutputFile& out,
                   std::string& error);
