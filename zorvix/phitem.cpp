#include "zorvix/phitem.h"

#include <algorithm>
#include <cstring>

#include "displayfile/records.h"

namespace {

constexpr int kMaxKeptText = displayfile::kMaxTextLength;

// Blank, tab, line feed, vertical tab, form feed, carriage return.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int ClampCount(int count) { return std::clamp(count, 0, phItem::kMaxArgs); }

}  // namespace

phItem::phItem(int code, int count, const int* values, const char* text)
    : func(code), num_arg(ClampCount(count)), str(text ? text : "") {
    std::copy_n(values, num_arg, args);
}

phItem::phItem(const phItem& other) : func(other.func), num_arg(other.num_arg), str(other.str) {
    std::copy_n(other.args, num_arg, args);
}

phItem& phItem::operator=(const phItem& other) {
    func = other.func;
    num_arg = other.num_arg;
    std::copy_n(other.args, kMaxArgs, args);
    str = other.str;
    return *this;
}

phItem::phItem(phItem&& other) noexcept
    : func(other.func), num_arg(other.num_arg), str(std::move(other.str)) {
    std::copy_n(other.args, num_arg, args);
}

phItem& phItem::operator=(phItem&& other) noexcept {
    func = other.func;
    num_arg = other.num_arg;
    std::copy_n(other.args, kMaxArgs, args);
    str = std::move(other.str);
    return *this;
}

bool phItem::operator==(const phItem& other) const {
    return func == other.func && std::equal(args, args + num_arg, other.args) &&
           str == other.str;
}

int phItem::readArg(char* buf, int* arg) {
    const char* p = buf;
    while (IsWhite(*p)) ++p;
    // One pass: the sign and digits give the value, then on to the blank that ends the field,
    // since the field counts only once that blank has arrived. Overflow wraps around.
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    unsigned value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10u + unsigned(*p - '0');
    while (*p != ' ' && *p != '\0') ++p;
    if (*p != ' ') return 0;
    *arg = static_cast<int>(negative ? 0u - value : value);
    return static_cast<int>(p - buf);
}

// Code, count and the integer arguments; the position after the last of them, or 0.
int phItem::ReadFields(char* buf) {
    int pos = readArg(buf, &func);
    if (pos == 0) return 0;
    const int used = readArg(buf + pos, &num_arg);
    if (used == 0) return 0;
    pos += used;
    num_arg = ClampCount(num_arg);
    // The text counts as one argument; a text record without room for its length has none.
    if (displayfile::HasText(func) && num_arg > 0) --num_arg;
    for (int i = 0; i < num_arg; ++i) {
        const int got = readArg(buf + pos, &args[i]);
        if (got == 0) return 0;
        pos += got;
    }
    return pos;
}

// The last integer argument of a text record; a negative length counts as none.
int phItem::TextLength() const { return std::max(args[num_arg - 1], 0); }

int phItem::Set(char* buf) {
    int pos = ReadFields(buf);
    if (pos == 0) return 0;
    if (!displayfile::HasText(func) || num_arg == 0) {
        // No text in this record: an earlier record's text must not cling to the item.
        str.clear();
        return pos;
    }
    const int length = TextLength();
    ++pos;  // the blank after the length field
    // Every text byte must have arrived; beyond the first 255 they are read and dropped.
    if (strnlen(buf + pos, static_cast<size_t>(length)) < static_cast<size_t>(length)) return 0;
    str.assign(buf + pos, static_cast<size_t>(std::min(length, kMaxKeptText)));
    return pos + length;
}

long long phItem::RecordLength(char* buf) {
    phItem scratch;
    const int pos = scratch.ReadFields(buf);
    if (pos == 0 || !displayfile::HasText(scratch.func) || scratch.num_arg == 0) return pos;
    return pos + 1LL + scratch.TextLength();
}
