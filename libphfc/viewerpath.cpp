// SPDX-License-Identifier: LGPL-2.1-or-later
#include "libphfc/viewerpath.h"

#include <dlfcn.h>
#include <link.h>

#include <climits>
#include <cstdlib>
#include <string>

std::string InstalledViewer() {
    Dl_info info{};
    link_map* object = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&InstalledViewer), &info, reinterpret_cast<void**>(&object),
                RTLD_DL_LINKMAP) == 0 ||
        object == nullptr)
        return {};
    // The main program's entry has an empty name: this is the static library.
    if (object->l_name == nullptr || object->l_name[0] == '\0') return {};
    char real[PATH_MAX];
    if (realpath(object->l_name, real) == nullptr) return {};
    std::string folder(real);
    folder.erase(folder.find_last_of('/') + 1);
    return folder + PHFC_BIN_FROM_LIB "/zorvix";
}
