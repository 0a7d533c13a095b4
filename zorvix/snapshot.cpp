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
    SavePng(stem_ + number, picture);
}

void TSnapshotHistory::Hold(QImage picture) {
    if (!Enabled()) return;
    if (held_) ++leftOut_;
    held_ = std::move(picture);
}

void TSnapshotHistory::KeepHeld() {
    if (!held_) return;
    const QImage picture = std::move(*held_);
    held_.reset();
    Keep(picture);
}
