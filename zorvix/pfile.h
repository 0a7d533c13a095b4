// SPDX-License-Identifier: GPL-2.0-or-later
// The display file name, chosen by the program entry before the viewer window is made.
#pragma once

extern const char* pfile;  // null when the command line leaves the name unset
