// One display item: a record of the display file as plain data, and its drawing.
#pragma once

#include <string>

class TClientDC;

class phItem {
public:
    static constexpr int kMaxArgs = 5;

    phItem() = default;
    // num_arg is cut to 0..5; the first num_arg integers of args are copied.
    phItem(int code, int count, const int* args, const char* text);
    phItem(const phItem& other);             // copies the first num_arg arguments only
    phItem& operator=(const phItem& other);  // copies all five argument slots
    phItem(phItem&& other) noexcept;             // as the copy, taking over the text
    phItem& operator=(phItem&& other) noexcept;  // as the assignment, taking over the text
    bool operator==(const phItem& other) const;

    int GetFunc() const { return func; }
    int ArgCount() const { return num_arg; }
    int Arg(int i) const { return args[i]; }
    const std::string& Text() const { return str; }

    // Reads one integer field at buf into arg; the bytes up to its ending blank, or 0.
    static int readArg(char* buf, int* arg);
    // Parses the record at buf (NUL-terminated) into this item; bytes consumed, or 0.
    int Set(char* buf);
    // Length in bytes of the record at buf, text included, or 0 while its integer fields
    // have not all arrived.
    static long long RecordLength(char* buf);

    void Display(TClientDC* winDC);  // draws the item and keeps the attribute state

private:
    int ReadFields(char* buf);
    int TextLength() const;

    int func = 0;
    int num_arg = 0;
    int args[kMaxArgs] = {};
    std::string str;
};
