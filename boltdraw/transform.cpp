// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/transform.h"

#include <cmath>

void FillScaling(Matrix3& matrix, float factor) {
    matrix = Matrix3{};
    matrix.At(1, 1) = factor;
    matrix.At(2, 2) = factor;
    matrix.At(3, 3) = 1.0f;
}

void FillTranslation(Matrix3& matrix, float tx, float ty) {
    matrix = Matrix3{};
    matrix.At(1, 1) = 1.0f;
    matrix.At(2, 2) = 1.0f;
    matrix.At(3, 3) = 1.0f;
    matrix.At(3, 1) = tx;
    matrix.At(3, 2) = ty;
}

void rotz(Matrix3& matrix, float angle) {
    const float t = (angle * 3.1415926f) / 180.0f;
    const float c = static_cast<float>(std::cos(static_cast<double>(t)));
    const float s = static_cast<float>(std::sin(static_cast<double>(t)));
    matrix = Matrix3{};
    matrix.At(3, 3) = 1.0f;
    matrix.At(2, 2) = c;
    matrix.At(2, 1) = -s;
    matrix.At(1, 2) = s;
    matrix.At(1, 1) = c;
}

void vzm(float result[3], const Matrix3& matrix, const float vector[3]) {
    for (int i = 1; i <= 3; ++i) {
        float sum = 0.0f;
        for (int k = 1; k <= 3; ++k) sum = sum + vector[k - 1] * matrix.At(k, i);
        result[i - 1] = sum;
    }
}

int CoveredPoints(int pointcount) {
    if (pointcount < 0) return 0;
    return pointcount > kPointCapacity ? kPointCapacity : pointcount;
}

void ApplyMatrix(const Matrix3& matrix, BoltDrawing& drawing, int pointcount) {
    const int count = CoveredPoints(pointcount);
    for (int i = 0; i < count; ++i) {
        Point& p = drawing.points[i];
        const float v[3] = {p.x, p.y, 1.0f};
        float w[3];
        vzm(w, matrix, v);
        p = Point{w[0], w[1]};
    }
}
