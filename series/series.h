// SPDX-License-Identifier: GPL-2.0-or-later
// The bolt series: each size's designation, dimension file and standard values, the
// standards' names and the rules every stud of the series keeps. The rows are sizes.def's.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct SeriesSize {
    const char* designation;  // "M20"
    const char* fileName;     // "M20.dat", in data/ and where the dimension files are found
    double diameter;          // d, nominal
    double pitch;             // P, ISO 261 coarse
    double acrossFlats;       // s of the ISO 4032 nut
};

inline constexpr SeriesSize kSeries[] = {
#define BOLT_SIZE(designation, fileName, d, pitch, s) {designation, fileName, d, pitch, s},
#include "series/sizes.def"
#undef BOLT_SIZE
};
inline constexpr int kSeriesSizes = static_cast<int>(std::size(kSeries));

// The standards of the series, as the drawings name them.
inline constexpr char kStudStandard[] = "DIN 2509";
inline constexpr char kNutStandard[] = "ISO 4032";
inline constexpr char kThreadStandard[] = "ISO 261";

// A stud is at most 15 d long (longer, it is a rod that bends before it clamps) and stands
// out 2 P beyond each nut.
inline constexpr double kLongestInDiameters = 15.0;
inline constexpr double kStandOutPitches = 2.0;

// The size of that designation; nullptr for none. Exact, for the tables of the code.
constexpr const SeriesSize* FindSeriesSize(std::string_view designation) {
    for (const SeriesSize& size : kSeries) {
        if (designation == size.designation) return &size;
    }
    return nullptr;
}

// The same in any case ("m20"), as users type it.
const SeriesSize* FindSeriesSizeNoCase(std::string_view designation);

// The size of that nominal diameter; nullptr for none.
const SeriesSize* SeriesSizeOf(double diameter);

// The first and the last designation with between them: "M12 to M48", "M12 ... M48".
std::string SeriesSpan(std::string_view between);

// The dimension files' span: "M12.dat ... M48.dat".
std::string SeriesFileSpan();

// Every designation as a list: "M12, M16, ... or M48".
std::string SeriesList();

// The whole millimetres a stud may be long: from both threads with both run-outs (2b + 2r,
// rounded up) to 15 d.
struct LengthRange {
    int least;
    int most;
};
LengthRange LengthRangeOf(double threadLength, double runout, double diameter);
