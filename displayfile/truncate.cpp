// SPDX-License-Identifier: LGPL-2.1-or-later
#include "displayfile/truncate.h"

#include <climits>

namespace displayfile {

int TruncateToInt(double value) {
    if (value != value) return 0;  // NaN
    // Everything in (INT_MIN - 1, INT_MAX + 1) truncates into the int range.
    if (value >= 2147483648.0) return INT_MAX;
    if (value <= -2147483649.0) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace displayfile
