#include "zorvix/phitem.h"

#include <algorithm>
#include <cstring>

#include "displayfile/recordscanner.h"

namespace {

constexpr int kMaxArgs = displayfile::kMaxArgs;

int ClampCount(int count) { return std::clamp(count, 0, kMaxArgs); }

// The first count (0 to 5) of the five slots of from into to, the others left as they are.
// Masks, not a branch per slot: the counts of a stream follow no pattern the processor
// could guess, and a library call per item costs more than the copy itself.
void CopyCounted(const int (&from)[kMaxArgs], int count, int (&to)[kMaxArgs]) {
    for (int i = 0; i < kMaxArgs; ++i) {
        const int keep = -static_cast<int>(i >= count);
        to[i] = (from[i] & ~keep) | (to[i] & keep);
    }
}

}  // namespace

phItem::phItem(int code, int count, const int* values, const char* text)
    : func(code), num_arg(ClampCount(count)), str(text ? text : "") {
    std::copy_n(values, num_arg, args);
}

phItem::phItem(const phItem& other) : func(other.func), num_arg(other.num_arg), str(other.str) {
    CopyCounted(other.args, num_arg, args);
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
    CopyCounted(other.args, num_arg, args);
}

phItem& phItem::operator=(phItem&& other) noexcept {
    if (this == &other) return *this;
    func = other.func;
    num_arg = other.num_arg;
    std::memcpy(args, other.args, sizeof args);
    str = std::move(other.str);
    return *this;
}

bool phItem::operator==(const phItem& other) const {
    return func == other.func && std::equal(args, args + num_arg, other.args) &&
           str == other.str;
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

void phItem::Set(const displayfile::Record& record) {
    func = record.code;
    num_arg = record.count;
    CopyCounted(record.args, num_arg, args);
    if (record.text.empty()) str.clear();
    else str = record.text;
}
