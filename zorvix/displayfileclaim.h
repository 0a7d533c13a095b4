// SPDX-License-Identifier: GPL-2.0-or-later
// What makes the viewer's display file its own to delete when it closes: a regular file,
// still the very file it opened, that begins with the OPEN record as the library writes it.
// Given a symlink, the file it led to is deleted and the link left.
#pragma once

#include <string>
#include <sys/types.h>

class TDisplayFileClaim {
public:
    // Notes what fd, just opened from path, is.
    TDisplayFileClaim(const char* path, int fd);

    // Deletes path when it is still ours (failure to delete is ignored); otherwise leaves it
    // and returns why, in a few words. Empty when deleted, or when the path is already gone.
    std::string DeleteIfOurs() const;

private:
    std::string path_;
    std::string file_;  // the file path led to when opened, its symlinks followed
    int fd_ = -1;
    bool regular_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// Opens path read-only, never creating it, as the viewer's display file; a folder is refused.
// Returns the descriptor, or -1 with the reason in a few words.
int OpenDisplayFile(const char* path, std::string& reason);
