// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/tolerances.h"

#include <cmath>
#include <iterator>

namespace {

// ISO 286-1 Table 1: over the previous row's size, up to and including this one.
struct GradeRow {
    double upTo;
    double it13;
    double it16;
};
constexpr GradeRow kGrades[] = {
    {3, 0.14, 0.6},    {6, 0.18, 0.75},   {10, 0.22, 0.9},   {18, 0.27, 1.1},  {30, 0.33, 1.3},
    {50, 0.39, 1.6},   {80, 0.46, 1.9},   {120, 0.54, 2.2},  {180, 0.63, 2.5}, {250, 0.72, 2.9},
    {315, 0.81, 3.2},  {400, 0.89, 3.6},  {500, 0.97, 4.0},  {630, 1.1, 4.4},  {800, 1.25, 5.0},
    {1000, 1.4, 5.6},  {1250, 1.65, 6.6}, {1600, 1.95, 7.8}, {2000, 2.3, 9.2}, {2500, 2.8, 11.0},
    {3150, 3.3, 13.5},
};

const GradeRow* RowOf(double nominal) {
    for (const GradeRow& row : kGrades) {
        if (nominal <= row.upTo + 1e-9) return &row;
    }
    return nullptr;
}

constexpr double kLengthStep = 5.0;

}  // namespace

double ToleranceGrade16(double nominal) {
    const GradeRow* row = RowOf(nominal);
    return row ? row->it16 : 0.0;
}

double ToleranceGrade13(double nominal) {
    const GradeRow* row = RowOf(nominal);
    return row ? row->it13 : 0.0;
}

bool IsStandardLength(double length) {
    return std::fabs(std::remainder(length, kLengthStep)) < 1e-9;
}
