// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/svgtext.h"

#include <QByteArray>

namespace {

bool AllowedInXml(unsigned char c) { return c >= 0x20 || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

qint64 TXmlTextFilter::writeData(const char* data, qint64 size) {
    QByteArray kept;
    kept.reserve(size);
    for (qint64 i = 0; i < size; ++i)
        if (AllowedInXml(static_cast<unsigned char>(data[i]))) kept.append(data[i]);
    if (next_.write(kept) != kept.size()) return -1;
    return size;
}
