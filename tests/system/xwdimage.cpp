// SPDX-License-Identifier: GPL-2.0-or-later
#include "system/xwdimage.h"

#include <bit>
#include <cstdint>

namespace {

constexpr int kHeaderFields = 25;
constexpr uint32_t kVersion = 7;
constexpr uint32_t kZPixmap = 2;
constexpr uint32_t kMostSignificantFirst = 1;
constexpr uint32_t kLargestSide = 16384;  // bounds the picture before anything is allocated
constexpr uint64_t kColourEntryBytes = 12;

// Header fields by position.
enum Field {
    kHeaderSize = 0,
    kFileVersion = 1,
    kPixmapFormat = 2,
    kWidth = 4,
    kHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kColourCount = 19
};

uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// One pixel value of bytesEach bytes in the dump's byte order.
uint32_t PixelValue(const std::string& bytes, size_t at, uint32_t bytesEach, bool mostFirst) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < bytesEach; ++i) {
        const uint32_t byte = static_cast<unsigned char>(bytes[at + i]);
        value |= mostFirst ? byte << (8 * (bytesEach - 1 - i)) : byte << (8 * i);
    }
    return value;
}

// The channel under an 8-bit wide mask.
int Channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    return static_cast<int>((pixel & mask) >> std::countr_zero(mask)) & 0xff;
}

}  // namespace

QImage DecodeXwd(const std::string& bytes) {
    if (bytes.size() < kHeaderFields * 4) return {};
    uint32_t h[kHeaderFields];
    for (int i = 0; i < kHeaderFields; ++i) h[i] = BigEndian(bytes, static_cast<size_t>(i) * 4);
    const uint32_t bytesEach = h[kBitsPerPixel] / 8;
    const bool usable = h[kFileVersion] == kVersion && h[kPixmapFormat] == kZPixmap &&
                        (h[kBitsPerPixel] == 24 || h[kBitsPerPixel] == 32) && h[kWidth] > 0 &&
                        h[kHeight] > 0 && h[kWidth] <= kLargestSide && h[kHeight] <= kLargestSide &&
                        h[kHeaderSize] >= kHeaderFields * 4 &&
                        uint64_t{h[kBytesPerLine]} >= uint64_t{h[kWidth]} * bytesEach;
    if (!usable) return {};
    const uint64_t pixelsAt =
        uint64_t{h[kHeaderSize]} + uint64_t{h[kColourCount]} * kColourEntryBytes;
    if (pixelsAt + uint64_t{h[kBytesPerLine]} * h[kHeight] > bytes.size()) return {};

    QImage image(static_cast<int>(h[kWidth]), static_cast<int>(h[kHeight]), QImage::Format_RGB32);
    const bool mostFirst = h[kByteOrder] == kMostSignificantFirst;
    for (uint32_t y = 0; y < h[kHeight]; ++y)
        for (uint32_t x = 0; x < h[kWidth]; ++x) {
            const size_t at = static_cast<size_t>(pixelsAt + uint64_t{y} * h[kBytesPerLine] +
                                                  uint64_t{x} * bytesEach);
            const uint32_t pixel = PixelValue(bytes, at, bytesEach, mostFirst);
            image.setPixel(static_cast<int>(x), static_cast<int>(y),
                           qRgb(Channel(pixel, h[kRedMask]), Channel(pixel, h[kGreenMask]),
                                Channel(pixel, h[kBlueMask])));
        }
    return image;
}
