// SPDX-License-Identifier: GPL-2.0-or-later
// The grace period an offscreen viewer gives a writer that is gone, as ZORVIX_WRITER_GRACE_MS
// sets it: only a whole number of milliseconds in range replaces the default.
#include "zorvix/writerwatch.h"

#include <gtest/gtest.h>

namespace {

TEST(WriterGrace, OnlyAWholeNumberInRangeReplacesTheDefault) {
    const struct {
        const char* setting;
        std::chrono::milliseconds grace;
    } cases[] = {
        {nullptr, kDefaultGrace},
        {"1500", std::chrono::milliseconds(1500)},
        {"1", std::chrono::milliseconds(1)},
        {"3600000", kMaxGrace},
        {"3600001", kDefaultGrace},
        {"0", kDefaultGrace},
        {"-5", kDefaultGrace},
        {"", kDefaultGrace},
        {"2s", kDefaultGrace},
        {" 200", kDefaultGrace},
        {"99999999999999999999", kDefaultGrace},
    };
    EXPECT_EQ(kDefaultGrace, std::chrono::seconds(5));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting == nullptr ? "unset" : c.setting);
        EXPECT_EQ(GraceOf(c.setting), c.grace);
    }
}

}  // namespace
