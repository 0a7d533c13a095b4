// SPDX-License-Identifier: LGPL-2.1-or-later
// Physical screen sizes of the workstation types, and text heights in pixels.
#pragma once

float ScreenWidthMm(int type);                      // visible width of the type's monitor
float ScreenHeightMm(float widthMm);                // three quarters of the width
int CharacterHeightPixels(int type, float metres);  // a height on the screen in pixel rows
