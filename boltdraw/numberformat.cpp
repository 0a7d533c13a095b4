// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/numberformat.h"

#include <cmath>
#include <cstdio>

namespace {

// Adds the decimal point a mantissa lacks and drops a lone zero before it (0.5 becomes .5).
std::string ShapeMantissa(std::string mantissa) {
    if (mantissa.find('.') == std::string::npos) mantissa += '.';
    if (mantissa.size() > 2 && mantissa[0] == '0' && mantissa[1] == '.') mantissa.erase(0, 1);
    return mantissa;
}

}  // namespace

std::string FormatMappingValue(float value) {
    const std::string sign = value < 0.0f ? "-" : " ";
    char digits[32];
    // %G switches to the exponent form below 1E-4 and from 1E+9 on, and drops trailing zeros.
    std::snprintf(digits, sizeof digits, "%.9G", std::fabs(static_cast<double>(value)));
    const std::string magnitude = digits;
    if (!std::isfinite(value)) return sign + magnitude;
    const std::size_t e = magnitude.find('E');
    if (e == std::string::npos) return sign + ShapeMantissa(magnitude);
    return sign + ShapeMantissa(magnitude.substr(0, e)) + magnitude.substr(e);
}
