// SPDX-License-Identifier: GPL-2.0-or-later
// Plane transformations as 3 x 3 matrices on row vectors (x, y, 1), applied in place.
#pragma once

#include "boltdraw/geometry.h"

// M(row, column), rows and columns 1 to 3, stored column by column.
struct Matrix3 {
    float m[9];

    float& At(int row, int column) { return m[(column - 1) * 3 + (row - 1)]; }
    float At(int row, int column) const { return m[(column - 1) * 3 + (row - 1)]; }
};

// Uniform scaling by factor about the origin.
void FillScaling(Matrix3& matrix, float factor);

// Translation by (tx, ty).
void FillTranslation(Matrix3& matrix, float tx, float ty);

// rotz: rotation about z. Counter-clockwise rotation about the Z axis by angle degrees.
void rotz(Matrix3& matrix, float angle);

// vzm: vector times matrix. result = vector x matrix, each element summed in single
// precision for k = 1, 2, 3.
void vzm(float result[3], const Matrix3& matrix, const float vector[3]);

// The number of leading point-table entries a count from a dimension file may cover.
int CoveredPoints(int pointcount);

// Moves point-table entries 1 to pointcount (held within the table) by the matrix.
void ApplyMatrix(const Matrix3& matrix, BoltDrawing& drawing, int pointcount);
