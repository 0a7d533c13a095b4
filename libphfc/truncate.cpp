// SPDX-License-Identifier: LGPL-2.1-or-later
#include "libphfc/truncate.h"

#include "displayfile/truncate.h"

int RoundToPixel(double value) { return displayfile::TruncateToInt(value + 0.5); }
