// SPDX-License-Identifier: LGPL-2.1-or-later
// Where the viewer of the installed shared library lies when it is not on PATH.
#pragma once

#include <string>

// The zorvix in the bin/ folder of the prefix that holds the shared library this code was
// loaded from, found from the library's own file, so that a moved prefix still works. Empty
// in a program linked with the static library, which keeps to PATH.
std::string InstalledViewer();
