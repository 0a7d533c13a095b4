// SPDX-License-Identifier: GPL-2.0-or-later
// A small tmpfs of a test's own, to run writers out of space: mounted on a scratch folder
// (root only, as CI runs), filled to the last byte on request, unmounted at the end.
#pragma once

#include <string>

#include "common/scratchdir.h"

class SmallTmpfs {
public:
    explicit SmallTmpfs(const std::string& size = "64k");
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    // Why it could not be mounted, for GTEST_SKIP.
    const std::string& Reason() const { return reason_; }
    std::string File(const std::string& name) const { return dir_.File(name); }
    const std::filesystem::path& Path() const { return dir_.Path(); }
    // Fills the free space with a hidden file (".filler") until a write fails.
    void Fill() const;

private:
    ScratchDir dir_;
    bool mounted_ = false;
    std::string reason_;
};
