// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/stud.h"

#include <cmath>

#include "series/series.h"
#include "sheet/isotables.h"
#include "sheet/text.h"

namespace {

std::string Value(double value) { return FormatValue(static_cast<float>(value)); }

bool AllFinite(const DimensionRecord& r) {
    for (const float value : {r.runout, r.threadlength, r.diameter, r.blockwidth, r.blockheight}) {
        if (!std::isfinite(value)) return false;
    }
    return true;
}

// The first value of the record that cannot make a bolt of that designation, with why; empty
// when all can.
std::string RecordProblem(const DimensionRecord& r, const std::string& designation) {
    if (!AllFinite(r)) return "a dimension value is not a finite number";
    const SeriesSize* iso = SeriesSizeOf(r.diameter);
    if (!iso) return "d = " + Value(r.diameter) + ": not a thread of " + SeriesSpan(" to ");
    // Another size's file under this size's name would be drawn and labelled as this size.
    const SeriesSize* named = FindSeriesSize(designation);
    if (named && r.diameter != named->diameter) {
        return "d = " + Value(r.diameter) + ": the diameter of an " + designation + " is " +
               Value(named->diameter);
    }
    if (r.threadlength <= 0.0f)
        return "b = " + Value(r.threadlength) + ": the thread length must be more than 0";
    if (r.runout < 0.0f) return "r = " + Value(r.runout) + ": the run-out cannot be negative";
    if (r.blockwidth <= 0.0f)
        return "w = " + Value(r.blockwidth) + ": the nut's height must be more than 0";
    const double carried = r.blockwidth + kStandOutPitches * iso->pitch;
    if (r.threadlength < carried) {
        return "b = " + Value(r.threadlength) + ": the thread must carry the nut and " +
               Value(kStandOutPitches * iso->pitch) + " beyond it (" + Value(carried) + ")";
    }
    if (r.shanklength < 2.0 * r.runout) {
        return "n = " + std::to_string(r.shanklength) +
               ": the shank must hold both run-outs (2r = " + Value(2.0 * r.runout) + ")";
    }
    const LengthRange range = LengthRangeOf(r);
    if (BoltLength(r) > kLongestInDiameters * r.diameter || range.least > range.most) {
        return "n = " + std::to_string(r.shanklength) + ": the stud would be longer than " +
               Value(kLongestInDiameters) + " d (" + Value(kLongestInDiameters * r.diameter) + ")";
    }
    return "";
}

}  // namespace

LengthRange LengthRangeOf(const DimensionRecord& r) {
    return LengthRangeOf(r.threadlength, r.runout, r.diameter);
}

double Stud::AcrossCorners() const { return 2.0 * acrossFlats / std::sqrt(3.0); }
double Stud::Protrusion() const { return kStandOutPitches * pitch; }

std::optional<Stud> MakeStud(const BoltSize& size, double length, int nuts, std::string& problem) {
    const DimensionRecord& r = size.record;
    problem = RecordProblem(r, size.designation);
    if (!problem.empty()) return std::nullopt;
    const SeriesSize& iso = *SeriesSizeOf(r.diameter);
    Stud stud;
    stud.designation = size.designation;
    stud.d = r.diameter;
    stud.pitch = iso.pitch;
    stud.minor = MinorDiameter(stud.d, stud.pitch);
    stud.b = r.threadlength;
    stud.runout = r.runout;
    stud.length = length > 0.0 ? length : BoltLength(r);
    stud.acrossFlats = iso.acrossFlats;
    stud.nutHeight = r.blockwidth;
    stud.nuts = nuts;
    return stud;
}

std::vector<double> NutFaces(const Stud& stud) {
    std::vector<double> faces;
    const double p = stud.Protrusion();
    if (stud.nuts == 2) faces.push_back(p);
    if (stud.nuts >= 1) faces.push_back(stud.length - p - stud.nutHeight);
    return faces;
}

std::string StudTitle(const Stud& stud) {
    return std::string("Stud bolt ") + kStudStandard + " " + FullDesignation(stud);
}

std::string FullDesignation(const Stud& stud) {
    return stud.designation + " \u00D7 " + Value(stud.length);
}
