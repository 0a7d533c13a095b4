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
enum Field { headerSize = 0, fileVersion = 1, pixmapFormat = 2, width = 4, height = 5, byteOrder = 7,
             bitsPerPixel = 11, bytesPerLine = 12, redMask = 14, greenMask = 15, blueMask = 16,
             colourCount = 19 };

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
    const uint32_t bytesEach = h[bitsPerPixel] / 8;
    const bool usable = h[fileVersion] == kVersion && h[pixmapFormat] == kZPixmap &&
                        (h[bitsPerPixel] == 24 || h[bitsPerPixel] == 32) && h[width] > 0 &&
                        h[height] > 0 && h[width] <= kLargestSide && h[height] <= kLargestSide &&
                        h[headerSize] >= kHeaderFields * 4 &&
                        uint64_t{h[bytesPerLine]} >= uint64_t{h[width]} * bytesEach;
    if (!usable) return {};
    const uint64_t pixelsAt = uint64_t{h[headerSize]} + uint64_t{h[colourCount]} * kColourEntryBytes;
    if (pixelsAt + uint64_t{h[bytesPerLine]} * h[height] > bytes.size()) return {};

    QImage image(static_cast<int>(h[width]), static_cast<int>(h[height]), QImage::Format_RGB32);
    const bool mostFirst = h[byteOrder] == kMostSignificantFirst;
    for (uint32_t y = 0; y < h[height]; ++y)
        for (uint32_t x = 0; x < h[width]; ++x) {
            const size_t at = static_cast<size_t>(pixelsAt + uint64_t{y} * h[bytesPerLine] + uint64_t{x} * bytesEach);
            const uint32_t pixel = PixelValue(bytes, at, bytesEach, mostFirst);
            image.setPixel(static_cast<int>(x), static_cast<int>(y),
                           qRgb(Channel(pixel, h[redMask]), Channel(pixel, h[greenMask]), Channel(pixel, h[blueMask])));
        }
    return image;
}
