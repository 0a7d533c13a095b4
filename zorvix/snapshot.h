// Pictures of what a viewer showed, for runs that nobody watches: one per drawing, numbered.
#pragma once

#include <QImage>
#include <optional>
#include <string>

class TSnapshotHistory {
public:
    // Reads ZORVIX_SNAPSHOT_DIR now; unset or empty, or without a display file, keeps nothing.
    explicit TSnapshotHistory(const char* displayFile);

    bool Enabled() const { return !stem_.empty(); }
    // Writes the next picture as FOLDER/FILE-01.png, FILE-02.png, ... (FILE the display
    // file's base name); a picture that cannot be written is skipped.
    void Keep(const QImage& picture);
    // For a viewer behind its file: keeps picture to be written later, in place of one still
    // held, which is left out (counted in LeftOut()).
    void Hold(QImage picture);
    // Writes the picture held, if any, as the next one.
    void KeepHeld();
    int LeftOut() const { return leftOut_; }

private:
    std::string stem_;  // FOLDER/FILE, or empty
    int count_ = 0;
    std::optional<QImage> held_;
    int leftOut_ = 0;
};
