// SPDX-License-Identifier: GPL-2.0-or-later
// Where a dimension file named without a folder is looked for: the current folder first, so
// a folder of one's own files wins, then the folder BOLTDRAW_DATA names, then the data folder
// installed with the program.
#pragma once

#include <string>

struct DimensionFolders {
    std::string fromEnvironment;  // BOLTDRAW_DATA; empty when unset or empty
    std::string installed;        // the installed data folder; empty when it cannot be told
};

// The folders of this process: BOLTDRAW_DATA and the data folder beside the running program.
DimensionFolders CurrentDimensionFolders();

// The path to open for fileName: fileName itself when it holds a '/' or is a file (not a
// folder) in the current folder, else the first of the two folders that holds such a file (or
// that may not be searched, so that its reason is told), else fileName (which then fails).
std::string FindDimensionFile(const std::string& fileName, const DimensionFolders& folders);
