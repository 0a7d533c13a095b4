// SPDX-License-Identifier: GPL-2.0-or-later
#include "outputfile/formattable.h"

std::string ExtensionOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= nameStart) return "";
    std::string extension = path.substr(dot + 1);
    // ASCII alone: a name's bytes need not be text in the locale's encoding.
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}
