// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/pdfdate.h"

#include "outputfile/sourcedate.h"

namespace {

// The Info dictionary comes within Qt's first few hundred bytes; past this it is not there.
constexpr qsizetype kMostHeadBytes = 4096;
constexpr char kDateKey[] = "/CreationDate (D:";

}  // namespace

TPdfDateFilter::TPdfDateFilter(QIODevice& next, std::optional<std::time_t> date)
    : next_(next), date_(date), passing_(!date) {
    open(QIODevice::WriteOnly);
}

bool TPdfDateFilter::Pass(const QByteArray& bytes) {
    if (!failed_ && next_.write(bytes) != bytes.size()) failed_ = true;
    return !failed_;
}

qint64 TPdfDateFilter::writeData(const char* data, qint64 size) {
    if (passing_) return Pass(QByteArray::fromRawData(data, size)) ? size : -1;
    head_.append(data, size);
    const qsizetype key = head_.indexOf(kDateKey);
    const bool whole = key >= 0 && head_.indexOf(')', key) >= 0;
    if (!whole && head_.size() < kMostHeadBytes) return size;
    if (whole) {
        std::string bytes = head_.toStdString();
        SetPdfCreationDate(bytes, *date_);
        head_ = QByteArray::fromStdString(bytes);
    }
    passing_ = true;
    const bool passed = Pass(head_);
    head_.clear();
    return passed ? size : -1;
}

bool TPdfDateFilter::Finish() {
    passing_ = true;
    const bool passed = Pass(head_);
    head_.clear();
    return passed;
}
