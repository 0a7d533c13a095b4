// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/pngencoder.h"

#include <png.h>
#include <zlib.h>

#include <cmath>
#include <csetjmp>
#include <cstring>

#include "outputfile/outputfile.h"

namespace {

struct Sink {
    OutputFile* out;
    char message[128];
};

void Write(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    // The file keeps the reason of a failed write; encoding stops there.
    if (!sink->out->Write(data, length)) png_error(png, "cannot write the file");
}

void Flush(png_structp) {}

void Fail(png_structp png, png_const_charp message) {
    auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
    std::strncpy(sink->message, message, sizeof sink->message - 1);
    png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp) {}

// The setjmp frame holds no object with a destructor.
bool Encode(const GreyRaster& raster, png_uint_32 ppm, Sink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, Fail, Warn);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, Write, Flush);
    // Rows of a line drawing are long runs of white: run-length deflate alone does well, fast.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, raster.width, raster.height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, ppm, ppm, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < raster.height; ++y) {
        png_write_row(png, raster.pixels + static_cast<size_t>(y) * raster.stride);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool EncodeGreyPng(const GreyRaster& raster, double pixelsPerMetre, OutputFile& out,
                   std::string& error) {
    Sink sink{&out, "cannot encode the picture"};
    if (Encode(raster, static_cast<png_uint_32>(std::lround(pixelsPerMetre)), sink)) return true;
    error = sink.message;
    return false;
}
