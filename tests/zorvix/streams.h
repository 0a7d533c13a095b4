// SPDX-License-Identifier: GPL-2.0-or-later
// Display-file streams for the tests: parsing byte strings and describing the items made.
#pragma once

#include <string>
#include <vector>

#include "zorvix/displaylist.h"
#include "zorvix/parse.h"

// Runs ParseBuffer over a NUL-terminated copy of bytes.
inline int ParseBytes(const std::string& bytes, TViewerSurface& window) {
    std::vector<char> buf(bytes.begin(), bytes.end());
    buf.push_back('\0');
    return ParseBuffer(buf.data(), window);
}

// "code(arg,...)" and the text in quotes for the two codes that carry one.
inline std::string Describe(const phItem& item) {
    std::string out = std::to_string(item.GetFunc()) + "(";
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on a chain of operator+.
    for (int i = 0; i < item.ArgCount(); ++i) {
        if (i) out += ',';
        out += std::to_string(item.Arg(i));
    }
    out += ')';
    if (!item.Text().empty()) {
        out += '\'';
        out += item.Text();
        out += '\'';
    }
    return out;
}

inline std::vector<std::string> ListedItems() {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < displayList.GetItemsInContainer(); ++i)
        items.push_back(Describe(displayList[i]));
    return items;
}

// The seven items that OPEN puts at the head of every drawing.
inline std::vector<std::string> DefaultAttributeItems() {
    return {"9(5)'Arial'", "8(12)", "5(255,255,255)", "10(1)", "4(255,255,255)", "6(1)", "7(1)"};
}

inline std::vector<std::string> Join(std::vector<std::string> a,
                                     const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The viewer's state as at program start, for a second delivery within one test.
inline void ResetViewerState() {
    displayList.Flush();
    clearDisplayList = 1;
    attributeState.Reset();
}
