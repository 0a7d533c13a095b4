// Float to int conversion with a defined answer for every input.
#pragma once

// Truncates toward zero; NaN gives 0, values beyond the int range give INT_MIN or INT_MAX.
int TruncateToInt(double value);

// Device rounding: add 0.5, then truncate toward zero as above.
int RoundToPixel(double value);
