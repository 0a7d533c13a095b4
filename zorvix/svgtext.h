// SPDX-License-Identifier: GPL-2.0-or-later
// The SVG stays XML whatever the texts hold: a device in front of the SVG's own that drops the
// control bytes XML 1.0 has no place for (all below 0x20 but tab, line feed and carriage
// return), which a TEXT's bytes or a font's name would otherwise carry into the document.
// The generator never writes them itself, so nothing else changes.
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
    QIODevice& next_;
};
