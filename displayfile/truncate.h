// SPDX-License-Identifier: LGPL-2.1-or-later
// Real to int conversion with a defined answer for every input, for every integer that
// goes into or comes out of a record.
#pragma once

namespace displayfile {

// Truncates toward zero; NaN gives 0, values beyond the int range give INT_MIN or INT_MAX.
int TruncateToInt(double value);

}  // namespace displayfile
