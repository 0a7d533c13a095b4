// SPDX-License-Identifier: GPL-2.0-or-later
// The SVG stays XML whatever the texts hold: a device in front of the SVG's own that drops the
// characters XML 1.0 has no place for, which a TEXT's bytes or a font's name would otherwise
// carry into the document: the control bytes (all below 0x20 but tab, line feed and carriage
// return) and U+FFFE and U+FFFF (UTF-8 EF BF BE and EF BF BF, which may come split over two
// writes). The generator never writes them itself, so nothing else changes.
#pragma once

#include <QIODevice>

class TXmlTextFilter : public QIODevice {
public:
    explicit TXmlTextFilter(QIODevice& next) : next_(next) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void Take(unsigned char c, QByteArray& kept);

    QIODevice& next_;
    // Bytes of EF BF held back, the start of what may be U+FFFE or U+FFFF; a document ends in
    // markup, so nothing stays held at its end.
    int held_ = 0;
};
