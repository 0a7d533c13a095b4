// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/svgtext.h"

#include <QByteArray>

namespace {

bool AllowedInXml(unsigned char c) { return c >= 0x20 || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

void TXmlTextFilter::Take(unsigned char c, QByteArray& kept) {
    constexpr unsigned char kLead = 0xef, kSecond = 0xbf;
    if (held_ == 2 && (c == 0xbe || c == 0xbf)) {
        held_ = 0;  // U+FFFE or U+FFFF: all three bytes dropped
        return;
    }
    if (held_ == 1 && c == kSecond) {
        held_ = 2;
        return;
    }
    // What was held is some other character's start: it goes out as it came.
    if (held_ >= 1) kept.append(char(kLead));
    if (held_ == 2) kept.append(char(kSecond));
    held_ = 0;
    if (c == kLead)
        held_ = 1;
    else if (AllowedInXml(c))
        kept.append(char(c));
}

qint64 TXmlTextFilter::writeData(const char* data, qint64 size) {
    // Runs of plain bytes are copied whole; most writes hold nothing else and go on as they are.
    QByteArray kept;
    qint64 plain = 0;  // where the run of plain bytes before i starts
    for (qint64 i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (held_ == 0 && c >= 0x20 && c != 0xef) continue;
        if (kept.isEmpty()) kept.reserve(size + 2);
        kept.append(data + plain, i - plain);
        Take(c, kept);
        plain = i + 1;
    }
    if (plain == 0) return next_.write(data, size) == size ? size : -1;
    kept.append(data + plain, size - plain);
    if (next_.write(kept) != kept.size()) return -1;
    return size;
}
