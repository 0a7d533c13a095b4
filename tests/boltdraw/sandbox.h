// SPDX-License-Identifier: GPL-2.0-or-later
// A temporary folder in which the real boltdraw runs: copies of the dimension files, the
// stand-in zorvix first on PATH and TMPDIR inside the folder, so display files stay there.
#pragma once

#include <string>
#include <vector>

#include "common/programrun.h"
#include "common/scratchdir.h"

class Sandbox {
public:
    Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::string& Dir() const { return dir_; }
    std::string TmpDir() const { return dir_ + "/tmp"; }

    // Runs boltdraw in the folder with input on its standard input; status is -1 when it
    // did not end in time.
    RunResult Run(const std::string& input) const;

    // The display files the stand-in kept, in launch order.
    std::vector<std::string> DisplayFiles() const;

    // Names of the folder's entries (and those of its tmp folder), sorted.
    std::vector<std::string> Listing() const;

    void WriteFile(const std::string& name, const std::string& content) const;

private:
    ScratchDir scratch_{"boltdraw-test"};
    std::string dir_;  // scratch_'s path
};
