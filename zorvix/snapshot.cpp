// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/snapshot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "zorvix/pictureformat.h"

TSnapshotHistory::TSnapshotHistory(const char* displayFile) {
    const char* folder = std::getenv("ZORVIX_SNAPSHOT_DIR");
    if (!folder || !*folder || !displayFile) return;
    const std::filesystem::path name = std::filesystem::path(displayFile).filename();
    if (name.empty()) return;
    stem_ = (std::filesystem::path(folder) / name).string();
}

void TSnapshotHistory::Keep(const QImage& picture) {
    if (!Enabled()) return;
    char number[24];
    std::snprintf(number, sizeof number, "-%02d.png", ++count_);
    const std::string path = stem_ + number;
    // Made under its name exclusively: the names can be guessed, so in a shared folder another
    // user's link or file put there first must never be followed or replaced.
    const std::string error = SaveNewPng(path, picture);
    // One line for each new reason: a full disk says so once, not for every picture after.
    if (!error.empty() && error != lastError_)
        std::fprintf(stderr, "zorvix: cannot keep a snapshot: %s: %s\n", path.c_str(),
                     error.c_str());
    lastError_ = error;
}

void TSnapshotHistory::Queue(QImage picture) {
    if (!Enabled()) return;
    waitingBytes_ += picture.sizeInBytes();
    waiting_.push_back(std::move(picture));
}

bool TSnapshotHistory::WriteWaiting(Budget budget) {
    const auto start = std::chrono::steady_clock::now();
    while (!waiting_.empty()) {
        Keep(waiting_.front());
        waitingBytes_ -= waiting_.front().sizeInBytes();
        waiting_.pop_front();
        if (budget != Budget::max() && std::chrono::steady_clock::now() - start >= budget) break;
    }
    return !waiting_.empty();
}
