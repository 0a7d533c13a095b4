// SPDX-License-Identifier: LGPL-2.1-or-later
#include "libphfc/screen.h"

#include "displayfile/truncate.h"
#include "libphfc/state.h"

namespace {

constexpr double kBezelInches = 1.3;  // the diagonal less the part the case hides
constexpr double kMmPerInch = 25.4;

}  // namespace

float ScreenWidthMm(int type) {
    return static_cast<float>((TypeRow(type).diagonal - kBezelInches) * kMmPerInch * 4 / 5);
}

float ScreenHeightMm(float widthMm) { return 3 * widthMm / 4; }

int CharacterHeightPixels(int type, float metres) {
    const float mm = metres * 1000;
    const float screenMm =
        static_cast<float>((TypeRow(type).diagonal - kBezelInches) * kMmPerInch * 3 / 5);
    // A screen without a size (no type) gives height 0 instead of an infinite one.
    const float pixels = screenMm == 0.0f ? 0.0f : ResolutionOf(type).height / screenMm * mm;
    return displayfile::TruncateToInt(pixels);
}
