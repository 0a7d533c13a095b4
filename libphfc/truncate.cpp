#include "libphfc/truncate.h"

#include "displayfile/truncate.h"

int RoundToPixel(double value) { return displayfile::TruncateToInt(value + 0.5); }
