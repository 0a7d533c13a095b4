// SPDX-License-Identifier: GPL-2.0-or-later
// Turning a display file into a picture file without a window: the records up to CLOSE or
// the end of the file, read and drawn exactly as a viewer reads and draws them.
#pragma once

#include <string>

#include "toolkit/geometry.h"
#include "zorvix/picture.h"

inline constexpr TSize kExportDefaultSize{800, 600};

// Reads file ("-": standard input, never deleted) and writes the picture that a viewer with a
// client area of that size shows at the end to out, its format chosen by out's extension.
// Returns 0, or 1 after one line on standard error naming the file and the reason.
// On a white background, colours are mapped as the viewer's Black on White maps them.
int ExportDisplayFile(const std::string& file, const std::string& out, TSize client,
                      TBackground background = TBackground::kBlack);
