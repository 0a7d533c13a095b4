// SPDX-License-Identifier: GPL-2.0-or-later
// The stand-in viewer of the tests that start the library's viewer: standin_zorvix, first on
// PATH as "zorvix". In the folder that ZORVIX_STANDIN_DIR names it appends a line about each
// launch to "log" and keeps a hard link of the display file as "kept/N" (N from 1), so the
// whole stream can be read after the library has deleted the file's own name.
#pragma once

#include <string>

constexpr const char* kStandinDirVariable = "ZORVIX_STANDIN_DIR";

// Makes folder/bin/zorvix (a link to the stand-in) and folder/kept.
void InstallStandin(const std::string& folder);

// The display file of launch n as the stand-in kept it; empty when there was no such launch.
std::string KeptStream(const std::string& folder, int launch);

// How many launches kept a display file.
int KeptCount(const std::string& folder);
