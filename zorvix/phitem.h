// One display item: a record of the display file as plain data, and its drawing.
#pragma once

#include <string>

#include "displayfile/records.h"

class TClientDC;

namespace displayfile {
struct Record;
}

class phItem {
public:
    phItem() = default;
    // num_arg is cut to 0..5; the first num_arg integers of args are copied.
    phItem(int code, int count, const int* args, const char* text);
    phItem(const phItem& other);             // copies the first num_arg arguments only
    phItem& operator=(const phItem& other);  // copies all five argument slots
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

    // Reads one integer field at buf into arg; the bytes up to its ending blank, or 0.
    static int readArg(char* buf, int* arg);
    // Parses the record at buf (NUL-terminated) into this item; bytes consumed, or 0.
    int Set(char* buf);
    // Takes what a record read carries; slots it does not carry keep their values.
    void Set(const displayfile::Record& record);

    void Display(TClientDC* winDC);  // draws the item and keeps the attribute state

private:
    int func = 0;
    int num_arg = 0;
    int args[displayfile::kMaxArgs] = {};
    std::string str;
};
