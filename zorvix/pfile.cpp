// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/pfile.h"

const char* pfile = nullptr;
