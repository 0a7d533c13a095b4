// SPDX-License-Identifier: GPL-2.0-or-later
// The command line of zorvix: which mode it runs in and on which files.
#pragma once

#include <cstdio>
#include <string>

#include "toolkit/geometry.h"
#include "zorvix/picture.h"

struct TCommand {
    enum class Mode { kViewer, kLauncher, kExport, kHelp, kVersion, kUsageError };
    Mode mode = Mode::kViewer;
    const char* file = nullptr;  // the display file; null when the arguments leave it unset
    std::string out;             // kExport: the picture file to write
    TSize size{};                // kExport: the client area to draw in
    TBackground background = TBackground::kBlack;  // kExport: the picture's background
    std::string error;                             // kUsageError: what is wrong, in a few words
};

// The viewer's own rules first: a first argument that starts with "-d" makes the launcher
// (its file the second of exactly two; other counts are a usage error), no argument names
// the default file, one plain
// argument names the file, more leave it unset. Our options take the room that leaves: any
// argument starting with "--", or a lone argument starting with "-" other than "-" itself.
TCommand ReadCommandLine(int argc, char* argv[]);

void PrintUsage(std::FILE* to);  // one line
void PrintHelp(std::FILE* to);
void PrintVersion(std::FILE* to);
