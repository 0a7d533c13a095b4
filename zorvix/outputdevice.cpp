// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/outputdevice.h"

qint64 TOutputDevice::writeData(const char* data, qint64 size) {
    // A short write would make libpng and the text streams print warnings of their own.
    file_.Write(data, static_cast<size_t>(size));
    return size;
}
