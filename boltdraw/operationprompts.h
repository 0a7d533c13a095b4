// SPDX-License-Identifier: GPL-2.0-or-later
// The operations that ask the user for their own values: scaling, translation and rotation.
#pragma once

#include <istream>

#include "boltdraw/consolewriter.h"
#include "boltdraw/replyreader.h"
#include "boltdraw/transform.h"

// skalirna: Slovenian for "scaling (matrix)". Asks for the scaling factor and fills the
// scaling matrix; the matrix is untouched on failure.
ReadStatus skalirna(Matrix3& matrix, ConsoleWriter& out, std::istream& in);

// translacijska: Slovenian for "translation (matrix)". Asks for the two translations (one
// read) and fills the translation matrix.
ReadStatus translacijska(Matrix3& matrix, ConsoleWriter& out, std::istream& in);

// Asks for the angle in degrees about the Z axis and fills the rotation matrix.
ReadStatus AskRotation(Matrix3& matrix, ConsoleWriter& out, std::istream& in);
