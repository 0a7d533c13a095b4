// SPDX-License-Identifier: GPL-2.0-or-later
// A toolkit colour as Qt takes it.
#pragma once

#include <QColor>

#include "toolkit/color.h"

inline QColor ToQColor(TColor colour) {
    return QColor(colour.Red(), colour.Green(), colour.Blue());
}
