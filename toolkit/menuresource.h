// SPDX-License-Identifier: GPL-2.0-or-later
// A menu as a resource table: named, a list of popups, each a list of items.
#pragma once

#include <vector>

// One menu item; a null text makes a separator.
struct TMenuItem {
    const char* text = nullptr;
    unsigned id = 0;
    // Key sequences such as "Ctrl+S", more than one apart by "; ", or none.
    const char* shortcut = nullptr;
    bool checkable = false;  // a check item, unchecked at first
};

struct TMenuPopup {
    const char* text = nullptr;
    std::vector<TMenuItem> items;
};

struct TMenuResource {
    const char* name = nullptr;
    std::vector<TMenuPopup> popups;
};
