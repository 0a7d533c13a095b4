// SPDX-License-Identifier: GPL-2.0-or-later
// A small tmpfs of a test's own, to run writers out of space: mounted on a scratch folder or
// over a folder the test names (root only, as CI runs), filled to the last byte on request,
// unmounted at the end.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/scratchdir.h"

class SmallTmpfs {
public:
    explicit SmallTmpfs(const std::string& size = "64k");
    // Over an existing folder, such as a session's TMPDIR, until the end.
    SmallTmpfs(std::filesystem::path over, const std::string& size);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    // Why it could not be mounted, for GTEST_SKIP.
    const std::string& Reason() const { return reason_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }
    // Fills the free space with a hidden file (".filler") until a write fails.
    void Fill() const;

private:
    void Mount(const std::string& size);

    std::optional<ScratchDir> own_;  // the folder it made, when it names none
    std::filesystem::path path_;
    bool mounted_ = false;
    std::string reason_;
};
