// SPDX-License-Identifier: GPL-2.0-or-later
// One display item: a record of the display file as plain data, and its drawing.
#pragma once

#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "displayfile/recordscanner.h"
#include "displayfile/records.h"

#include <QRectF>

#include "toolkit/geometry.h"

class TClientDC;

// A record's y (upward) as the drawing context's logical y (downward), kept within int.
inline int LogicalY(int y) { return y == INT_MIN ? INT_MAX : -y; }

class phItem {
public:
    phItem() = default;
    // num_arg is cut to 0..5; the first num_arg integers of args are copied.
    phItem(int code, int count, const int* args, const char* text);
    phItem(const phItem& other);                 // copies the first num_arg arguments only
    phItem& operator=(const phItem& other);      // copies all five argument slots
    phItem(phItem&& other) noexcept;             // as the copy, taking over the text
    phItem& operator=(phItem&& other) noexcept;  // as the assignment, taking over the text
    // Equal codes and texts, and equal first num_arg arguments counted on this item.
    bool operator==(const phItem& other) const;
    // The three above differ on purpose, as the item was first designed; slots past num_arg
    // are never read, so no difference shows.

    int GetFunc() const { return func; }
    int ArgCount() const { return num_arg; }
    int Arg(int i) const { return args[i]; }
    const std::string& Text() const { return str; }
    const int* Args() const { return args; }
    // Takes the item as a display list kept it: count (0 to 5) arguments, the other slots 0.
    void Load(int code, int count, const int* values, std::string_view text);

    // Reads one integer field at buf into arg; the bytes up to its ending blank, or 0.
    static int readArg(char* buf, int* arg);
    // Parses the record at buf (NUL-terminated) into this item; bytes consumed, or 0.
    int Set(char* buf);
    // Takes what a record read carries; slots it does not carry keep their values.
    void Set(const displayfile::Record& record);
    // As Set, but every slot is written from the record, none read: for a list slot that an
    // earlier drawing left, where reading its old slots would wait on memory long unused.
    void SetAll(const displayfile::Record& record);

    void Display(TClientDC* winDC);  // draws the item and keeps the attribute state
    // True when the item draws and all it could touch lies outside area (logical units,
    // widened by margin); position is where the context's current position stands.
    bool DrawsOutside(const QRectF& area, double margin, TPoint position) const;
    // What Display does to the context without the drawing: the current position moves.
    void MoveOnly(TClientDC* winDC) const;

private:
    void SetText(const std::string& text);

    // The first count (0 to 5) of the five slots of from into to, the others left as they
    // are. Masks, not a branch per slot: the counts of a stream follow no pattern that the
    // processor could guess, and a library call per item costs more than the copy itself.
    static void CopyCountedArgs(const int (&from)[displayfile::kMaxArgs], int count,
                                int (&to)[displayfile::kMaxArgs]) {
        for (int i = 0; i < displayfile::kMaxArgs; ++i) {
            const int keep = -static_cast<int>(i >= count);
            to[i] = (from[i] & ~keep) | (to[i] & keep);
        }
    }

    int func = 0;
    int num_arg = 0;
    int args[displayfile::kMaxArgs] = {};
    std::string str;
};

// Inline, as the two run once for every record read.
inline phItem& phItem::operator=(phItem&& other) noexcept {
    if (this == &other) return *this;
    func = other.func;
    num_arg = other.num_arg;
    std::memcpy(args, other.args, sizeof args);
    str = std::move(other.str);
    return *this;
}

inline void phItem::Set(const displayfile::Record& record) {
    func = record.code;
    num_arg = record.count;
    CopyCountedArgs(record.args, num_arg, args);
    SetText(record.text);
}

inline void phItem::SetAll(const displayfile::Record& record) {
    func = record.code;
    num_arg = record.count;
    std::memcpy(args, record.args, sizeof args);
    SetText(record.text);
}

inline void phItem::Load(int code, int count, const int* values, std::string_view text) {
    func = code;
    num_arg = count;
    for (int i = 0; i < displayfile::kMaxArgs; ++i) args[i] = values[i];
    if (text.empty())
        str.clear();
    else
        str.assign(text);
}

inline void phItem::SetText(const std::string& text) {
    if (text.empty())
        str.clear();
    else
        str = text;
}
