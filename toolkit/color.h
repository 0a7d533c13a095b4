// SPDX-License-Identifier: GPL-2.0-or-later
// A colour as the drawing system holds it: one value 0x00bbggrr.
#pragma once

#include <cstdint>

class TColor {
public:
    constexpr TColor() = default;
    // Each component counts by its low 8 bits, so 256 gives 0 and -1 gives 255.
    constexpr TColor(int red, int green, int blue)
        : value_(static_cast<uint32_t>(red & 0xff) | static_cast<uint32_t>(green & 0xff) << 8 |
                 static_cast<uint32_t>(blue & 0xff) << 16) {}
    explicit constexpr TColor(uint32_t value) : value_(value & 0xffffff) {}

    constexpr int Red() const { return static_cast<int>(value_ & 0xff); }
    constexpr int Green() const { return static_cast<int>((value_ >> 8) & 0xff); }
    constexpr int Blue() const { return static_cast<int>((value_ >> 16) & 0xff); }
    constexpr uint32_t Value() const { return value_; }

    constexpr bool operator==(const TColor&) const = default;

private:
    uint32_t value_ = 0;
};
