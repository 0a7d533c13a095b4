// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the viewer's window in this process, offscreen: a scratch folder holding the
// display file the window opens (pfile) and the folder its snapshots go to.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/offscreen.h"
#include "common/scratchdir.h"
#include "zorvix/pfile.h"

class OffscreenViewerTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        std::filesystem::create_directory(pictures_);
        setenv("ZORVIX_SNAPSHOT_DIR", pictures_.c_str(), 1);
        pfile = file_.c_str();
    }

    ScratchDir dir_;
    std::string file_ = dir_.File("phigs.tmp");
    std::string pictures_ = dir_.File("pictures");
};
