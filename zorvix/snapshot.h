// Pictures of what a viewer showed, for runs that nobody watches: one per drawing, numbered.
#pragma once

#include <QImage>
#include <string>

class TSnapshotHistory {
public:
    // Reads ZORVIX_SNAPSHOT_DIR now; unset or empty, or without a display file, keeps nothing.
    explicit TSnapshotHistory(const char* displayFile);

    bool Enabled() const { return !stem_.empty(); }
    // Writes the next picture as FOLDER/FILE-01.png, FILE-02.png, ... (FILE the display
    // file's base name). A picture that cannot be written is skipped, with one line on
    // standard error naming the file and the reason (once while the reason stays the same).
    void Keep(const QImage& picture);

private:
    std::string stem_;  // FOLDER/FILE, or empty
    int count_ = 0;
    std::string lastError_;  // why the last picture failed; empty after a success
};
