// SPDX-License-Identifier: GPL-2.0-or-later
// The page's files as the build embeds them (server/embed.cmake writes the table).
#pragma once

#include <cstddef>

struct PageFileData {
    const char* path;  // "/", "/app.js"
    const unsigned char* bytes;
    size_t size;
};

extern const PageFileData kPageFiles[];
extern const size_t kPageFileCount;
