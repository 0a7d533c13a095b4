// SPDX-License-Identifier: GPL-2.0-or-later
// The filter in front of the SVG: what XML has no place for is dropped, however the writes
// that carry it are cut, and every other byte passes as it came.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <string>

#include "zorvix/svgtext.h"

namespace {

// bytes written through the filter in writes of at most step bytes; what comes out.
QByteArray Filtered(const QByteArray& bytes, qsizetype step) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    TXmlTextFilter filter(buffer);
    for (qsizetype at = 0; at < bytes.size(); at += step)
        EXPECT_EQ(filter.write(bytes.mid(at, step)), std::min(step, bytes.size() - at));
    return out;
}

TEST(XmlTextFilter, DropsWhatXmlHasNoPlaceForInWritesCutAnywhere) {
    const struct {
        const char* name;
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"control bytes", QByteArray("a\x01\x1b\tb\n\rc\x7f", 9), "a\tb\n\rc\x7f"},
        {"U+FFFE and U+FFFF",
         "<t>a\xef\xbf\xbe"
         "b\xef\xbf\xbf</t>",
         "<t>ab</t>"},
        {"their neighbours stay", "\xef\xbf\xbd\xef\xbe\xbf\xef\xbf\xbf\xef\xbf\xbe\xef\xbf\xbd",
         "\xef\xbf\xbd\xef\xbe\xbf\xef\xbf\xbd"},
        {"other characters", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x94\xa9 M20",
         "\xc3\xa9\xe2\x82\xac\xf0\x9f\x94\xa9 M20"},
    };
    for (const auto& c : cases)
        for (qsizetype step : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(1000)}) {
            SCOPED_TRACE(std::string(c.name) + ", writes of " + std::to_string(step));
            EXPECT_EQ(Filtered(c.in, step), c.out);
        }
}

}  // namespace
