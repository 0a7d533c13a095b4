// SPDX-License-Identifier: GPL-2.0-or-later
// A QIODevice that Qt's writers (QSvgGenerator, QPdfWriter, QImageWriter) write into, over an
// OutputFile: the first failed write is kept, and later bytes are dropped so that the writer
// runs to its end quietly; the file's commit then reports that failure.
#pragma once

#include <QIODevice>

#include "outputfile/outputfile.h"

class TOutputDevice : public QIODevice {
public:
    explicit TOutputDevice(OutputFile& file) : file_(file) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    OutputFile& file_;
};
