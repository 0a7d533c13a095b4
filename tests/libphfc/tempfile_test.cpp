// SPDX-License-Identifier: GPL-2.0-or-later
// Display file creation and deletion, seen through the library's own module.
#include "libphfc/tempfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "harness.h"

namespace {

int pauses = 0;
void CountPause() { ++pauses; }

TEST_F(DisplayFileTest, CreatesAFreshPrivateAppendingFileInTmpdir) {
    std::string first, second;
    const int a = CreateDisplayFile(first);
    const int b = CreateDisplayFile(second);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(tmpDir_ + "/phigs-", 0), 0u) << first;
    struct stat info;
    ASSERT_EQ(fstat(a, &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(info.st_size, 0);
    EXPECT_TRUE(fcntl(a, F_GETFL) & O_APPEND);
    EXPECT_TRUE(fcntl(a, F_GETFD) & FD_CLOEXEC);
    close(a);
    close(b);
}

TEST_F(DisplayFileTest, WithoutTmpdirTheFileGoesToTmp) {
    for (const char* value : {"", static_cast<const char*>(nullptr)}) {
        if (value)
            setenv("TMPDIR", value, 1);
        else
            unsetenv("TMPDIR");
        std::string name;
        const int fd = CreateDisplayFile(name);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(name.rfind("/tmp/phigs-", 0), 0u) << name;
        close(fd);
        unlink(name.c_str());
    }
}

TEST_F(DisplayFileTest, DeletionRetriesFiveTimesThenLeavesTheFile) {
    const std::string undeletable = dir_ + "/directory";  // unlink refuses a directory
    std::filesystem::create_directory(undeletable);
    pauses = 0;
    RemoveDisplayFile(undeletable.c_str(), CountPause);
    EXPECT_EQ(pauses, 5);
    EXPECT_TRUE(std::filesystem::exists(undeletable));
}

TEST_F(DisplayFileTest, DeletionOfAFileOrAnAlreadyDeletedOneNeedsNoPause) {
    const std::string file = dir_ + "/file";
    close(open(file.c_str(), O_WRONLY | O_CREAT, 0600));
    pauses = 0;
    RemoveDisplayFile(file.c_str(), CountPause);
    EXPECT_FALSE(std::filesystem::exists(file));
    RemoveDisplayFile(file.c_str(), CountPause);  // the viewer may have deleted it first
    EXPECT_EQ(pauses, 0);
}

}  // namespace
