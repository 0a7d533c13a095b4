// SPDX-License-Identifier: GPL-2.0-or-later
#include "series/series.h"

#include <cctype>
#include <cmath>

const SeriesSize* FindSeriesSizeNoCase(std::string_view designation) {
    for (const SeriesSize& size : kSeries) {
        const std::string_view name = size.designation;
        if (name.size() != designation.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size(); ++i) {
            same = same && std::toupper(static_cast<unsigned char>(designation[i])) ==
                               std::toupper(static_cast<unsigned char>(name[i]));
        }
        if (same) return &size;
    }
    return nullptr;
}

const SeriesSize* SeriesSizeOf(double diameter) {
    for (const SeriesSize& size : kSeries) {
        if (std::fabs(size.diameter - diameter) < 1e-6) return &size;
    }
    return nullptr;
}

std::string SeriesSpan(std::string_view between) {
    return std::string(kSeries[0].designation) + std::string(between) +
           kSeries[kSeriesSizes - 1].designation;
}

std::string SeriesFileSpan() {
    return std::string(kSeries[0].fileName) + " ... " + kSeries[kSeriesSizes - 1].fileName;
}

std::string SeriesList() {
    std::string list;
    for (int i = 0; i < kSeriesSizes; ++i) {
        if (i > 0) list += i + 1 == kSeriesSizes ? " or " : ", ";
        list += kSeries[i].designation;
    }
    return list;
}

LengthRange LengthRangeOf(double threadLength, double runout, double diameter) {
    const double least = 2.0 * threadLength + 2.0 * runout;
    return LengthRange{static_cast<int>(std::ceil(least - 1e-6)),
                       static_cast<int>(std::floor(kLongestInDiameters * diameter + 1e-6))};
}
