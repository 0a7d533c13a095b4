// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of windows in this process, on Qt's offscreen platform, which needs no display.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

class OffscreenTest : public testing::Test {
protected:
    void SetUp() override { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
};
