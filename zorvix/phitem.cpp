// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/phitem.h"

#include <algorithm>
#include <cstring>

#include "displayfile/recordscanner.h"

namespace {

int ClampCount(int count) { return std::clamp(count, 0, displayfile::kMaxArgs); }

}  // namespace

phItem::phItem(int code, int count, const int* values, const char* text)
    : func(code), num_arg(ClampCount(count)), str(text ? text : "") {
    std::copy_n(values, num_arg, args);
}

phItem::phItem(const phItem& other) : func(other.func), num_arg(other.num_arg), str(other.str) {
    CopyCountedArgs(other.args, num_arg, args);
}

phItem& phItem::operator=(const phItem& other) {
    if (this == &other) return *this;
    func = other.func;
    num_arg = other.num_arg;
    std::memcpy(args, other.args, sizeof args);
    str = other.str;
    return *this;
}

phItem::phItem(phItem&& other) noexcept
    : func(other.func), num_arg(other.num_arg), str(std::move(other.str)) {
    CopyCountedArgs(other.args, num_arg, args);
}

bool phItem::operator==(const phItem& other) const {
    return func == other.func && std::equal(args, args + num_arg, other.args) && str == other.str;
}

int phItem::readArg(char* buf, int* arg) {
    displayfile::FieldScanner field;
    const char* blank = field.Next(buf, buf + std::strlen(buf));
    if (!blank) return 0;
    *arg = field.Take();
    return static_cast<int>(blank - buf);
}

int phItem::Set(char* buf) {
    displayfile::RecordScanner scanner;
    const char* end = scanner.Next(buf, buf + std::strlen(buf));
    if (!end) return 0;
    Set(scanner.Current());
    return static_cast<int>(end - buf);
}
