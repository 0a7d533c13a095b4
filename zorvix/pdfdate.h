// SPDX-License-Identifier: GPL-2.0-or-later
// Qt dates a PDF with the present, in local time, and has no way to be told another date. With
// SOURCE_DATE_EPOCH set, this device in front of the PDF's own rewrites the creation date in the
// Info dictionary (Qt's first object, in the file's first bytes) to that time in UTC, in as many
// bytes, so that the cross-reference offsets stay true; without it the bytes pass as they are.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <ctime>
#include <optional>

class TPdfDateFilter : public QIODevice {
public:
    TPdfDateFilter(QIODevice& next, std::optional<std::time_t> date);
    bool isSequential() const override { return true; }
    // Passes on what is still held; false when a write to the next device failed.
    bool Finish();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool Pass(const QByteArray& bytes);

    QIODevice& next_;
    std::optional<std::time_t> date_;
    QByteArray head_;  // held until the date is found, or is plainly not there
    bool passing_ = false;
    bool failed_ = false;
};
