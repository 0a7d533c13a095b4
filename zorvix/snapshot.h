// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures of what a viewer showed, for runs that nobody watches: one per drawing, numbered.
#pragma once

#include <QImage>
#include <chrono>
#include <deque>
#include <string>

class TSnapshotHistory {
public:
    // Reads ZORVIX_SNAPSHOT_DIR now; unset or empty, or without a display file, keeps nothing.
    explicit TSnapshotHistory(const char* displayFile);

    bool Enabled() const { return !stem_.empty(); }
    // Writes the next picture as FOLDER/FILE-01.png, FILE-02.png, ... (FILE the display
    // file's base name), never over anything that holds the name ("File exists"). A picture
    // that cannot be written is skipped, with one line on standard error naming the file and
    // the reason (once while the reason stays the same).
    void Keep(const QImage& picture);

    // Pictures of drawings that end while the viewer reads wait here to be written between
    // its slices of reading, so writing them never holds the viewer from its events. When
    // kMostWaitingBytes of them already wait (17 of 800 x 600), the viewer is far behind its
    // file: the drawing is left out (counted), and the caller need not draw its picture.
    static constexpr qsizetype kMostWaitingBytes = qsizetype(32) << 20;
    bool Full() const { return waitingBytes_ >= kMostWaitingBytes; }
    void LeaveOut() { ++leftOut_; }
    void Queue(QImage picture);
    // Writes waiting pictures, in order, until budget has passed (one at least); true when
    // some still wait. Budget::max() writes them all.
    using Budget = std::chrono::steady_clock::duration;
    bool WriteWaiting(Budget budget);
    bool Waiting() const { return !waiting_.empty(); }
    int LeftOut() const { return leftOut_; }

private:
    std::string stem_;  // FOLDER/FILE, or empty
    int count_ = 0;
    std::string lastError_;  // why the last picture failed; empty after a success
    std::deque<QImage> waiting_;
    qsizetype waitingBytes_ = 0;
    int leftOut_ = 0;
};
