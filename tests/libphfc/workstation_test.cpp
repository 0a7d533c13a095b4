// SPDX-License-Identifier: GPL-2.0-or-later
// Opening and closing workstations: display files, the server launch, and identifiers.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "harness.h"
#include "libphfc/phigs.h"

namespace {

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

TEST_F(DisplayFileTest, OpenLaunchesServerOnceOnEmptyFileThenWritesOpenAndTextHeight) {
    popph_(0, 0);
    popwk_(1, "", 0, 5);
    const std::vector<LaunchRecord> launches = Launches();
    ASSERT_EQ(launches.size(), 1u);
    const std::string name = DisplayFileName();
    EXPECT_EQ(launches[0].args, "zorvix|-d|" + name);
    EXPECT_EQ(name.rfind(tmpDir_ + "/", 0), 0u) << name;
    EXPECT_EQ(launches[0].size, 0);  // the server starts before the first record
    EXPECT_EQ(launches[0].mode, "600");
    EXPECT_EQ(Stream(), "0 0 8 1 28 ");
}

TEST_F(DisplayFileTest, CloseWritesCloseThenDeletesTheFile) {
    popph_(0, 0);
    popwk_(1, "", 0, 5);
    const std::string name = DisplayFileName();
    ASSERT_TRUE(Exists(name));
    pclwk_(1);
    EXPECT_EQ(Stream(), "0 0 8 1 28 1 0 ");
    EXPECT_FALSE(Exists(name));
    pclph_();
}

TEST_F(DisplayFileTest, SeveralWorkstationsEachHaveTheirOwnFileAndServer) {
    popph_(0, 0);
    popwk_(1, "", 0, 5);
    popwk_(2, "", 0, 1);
    ASSERT_EQ(Launches().size(), 2u);
    EXPECT_NE(DisplayFileName(1), DisplayFileName(2));
    pclear_();  // workstation 2 is current after opening it
    psvwi_(1);
    psln_(3);
    pclwk_(2);  // closing 2 while 1 is current keeps 1 current
    psln_(4);
    EXPECT_EQ(Stream(1), "0 0 8 1 28 7 1 3 7 1 4 ");
    EXPECT_EQ(Stream(2), "0 0 8 1 24 12 0 1 0 ");  // 14 inches, 480 rows: 0.01 m is 24 pixels
    EXPECT_FALSE(Exists(DisplayFileName(2)));
    EXPECT_TRUE(Exists(DisplayFileName(1)));
}

TEST_F(DisplayFileTest, ServerInheritsNoDescriptorOfTheLibrary) {
    const std::set<int> before = OpenDescriptors();
    _hp_ISO_popen_phigs((dir_ + "/errors.txt").c_str());
    popen_ws(1, nullptr, 5);
    popen_ws(2, nullptr, 5);  // starts while the error file and the first display file are open
    for (const LaunchRecord& launch : Launches()) {
        for (int fd : launch.fds)
            EXPECT_TRUE(before.count(fd)) << "descriptor " << fd << " leaked into the server";
        EXPECT_TRUE(launch.pidPipe) << "the launch has its channel for the viewer's id";
    }
    EXPECT_EQ(Launches().size(), 2u);
}

// After close the entry is still current; a file that reuses the old descriptor number must
// not receive that workstation's output.
TEST_F(DisplayFileTest, OutputAfterCloseNeverReachesAFileThatReusesTheDescriptor) {
    popph_(0, 0);
    popwk_(1, "", 0, 5);
    pclwk_(1);
    const std::string other = dir_ + "/other";
    const int fd = open(other.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const float xs[] = {0, 1}, ys[] = {0, 1};
    const ChildResult result = RunInChild([&] {
        ppl_(2, xs, ys);
        ptx_(0, 0, "x", 1);
        pclear_();
        psplci_(1);
        pschh_(0.01f);
    });
    close(fd);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");  // dropped without a report
    EXPECT_EQ(ReadFile(other), "");
    EXPECT_EQ(Stream(), "0 0 8 1 28 1 0 ");
}

TEST_F(DisplayFileTest, ClosePhigsLeavesTheFileAndTheIdentifierCanBeOpenedAgain) {
    popph_(0, 0);
    popwk_(1, "", 0, 5);
    pclph_();
    const ChildResult reopened = RunInChild([] {
        popph_(0, 0);
        popwk_(1, "", 0, 5);
    });
    EXPECT_EQ(reopened.out, "");
    ASSERT_EQ(Launches().size(), 2u);
    EXPECT_TRUE(Exists(DisplayFileName(1)));
    EXPECT_EQ(Stream(1), "0 0 8 1 28 ");
    EXPECT_EQ(Stream(2), "0 0 8 1 28 ");
}

TEST_F(DisplayFileTest, OpeningAnOpenIdentifierReportsErrorEightAndWritesNothing) {
    popph_(0, 0);
    popwk_(1, "", 0, 5);
    const ChildResult result = RunInChild([] { popwk_(1, "", 0, 5); });
    EXPECT_EQ(result.out, "Error 8: Workstation ID is already in use\n");
    EXPECT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Stream(), "0 0 8 1 28 ");
}

TEST_F(DisplayFileTest, FreshProgramClosingAnyWorkstationReportsErrorFour) {
    const ChildResult result = RunInChild([] {
        popph_(0, 0);
        pclwk_(3);
    });
    EXPECT_EQ(result.out, "Error 4: Invalid workstation type\n");
}

TEST_F(DisplayFileTest, MakeCurrentRefusesZeroThirtyTwoAndClosedIdentifiers) {
    popph_(0, 0);
    popwk_(1, "", 0, 5);
    const ChildResult result = RunInChild([] {
        psvwi_(0);
        psvwi_(32);
        psvwi_(2);
        psvwi(-5);
        psln_(2);  // still goes to workstation 1
    });
    EXPECT_EQ(result.out,
              "Error 4: Invalid workstation type\nError 4: Invalid workstation type\n"
              "Error 4: Invalid workstation type\nError 4: Invalid workstation type\n");
    EXPECT_EQ(Stream(), "0 0 8 1 28 7 1 2 ");
}

// Identifiers outside 1 to 32 behave as workstations that are never open; opening one
// reports error 4 and changes nothing.
class OutsideIdentifier : public DisplayFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(OutsideIdentifier, TouchesNothingOutsideTheTable) {
    const int id = GetParam();
    popph_(0, 0);
    popwk_(1, "", 0, 5);
    const ChildResult result = RunInChild([id] {
        popwk_(id, "", 0, 5);
        pclwk_(id);
        pswkw_(id, 0, 1, 0, 1);
        pswkv_(id, 0, 0.1f, 0, 0.1f);
        psvwi_(id);
        psln_(1);  // workstation 1 is still current
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "Error 4: Invalid workstation type\n"
              "Error 1: Workstation is not opened\n"
              "Error 1: Workstation is not opened\n"
              "Error 1: Workstation is not opened\n"
              "Error 4: Invalid workstation type\n");
    EXPECT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Stream(), "0 0 8 1 28 7 1 1 ");
}

INSTANTIATE_TEST_SUITE_P(Ids, OutsideIdentifier, ::testing::Values(0, 33, -5, 1000),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param < 0 ? "minus" + std::to_string(-info.param)
                                                   : "id" + std::to_string(info.param);
                         });

// A type outside 1 to 26 opens the workstation without a file; its output must reach no file,
// not even the descriptor numbers 0 to 2.
class NonDisplayType : public DisplayFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(NonDisplayType, OpensWithoutFileServerOrRecordsAndStaysOpen) {
    const int type = GetParam();
    const std::string input = dir_ + "/stdin";
    const ChildResult result = RunInChild([&] {
        const int fd = open(input.c_str(), O_RDWR | O_CREAT, 0600);
        dup2(fd, 0);
        popph_(0, 0);
        popwk_(1, "", 0, type);
        psvwi_(1);
        pswkw_(1, 0, 1, 0, 1);
        pswkv_(1, 0, 0.1f, 0, 0.1f);
        const float xs[] = {0, 1}, ys[] = {0, 1};
        ppl_(2, xs, ys);
        ptx_(0, 0, "text", 4);
        pclear_();
        pschh_(0.01f);
        pclwk_(1);            // stays open ...
        popwk_(1, "", 0, 5);  // ... so the identifier is in use
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Error 8: Workstation ID is already in use\n");
    EXPECT_TRUE(Launches().empty());
    EXPECT_TRUE(std::filesystem::is_empty(tmpDir_));
    EXPECT_EQ(ReadFile(input), "");
}

INSTANTIATE_TEST_SUITE_P(Types, NonDisplayType, ::testing::Values(0, 27, -1, 1000),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param < 0 ? "minus" + std::to_string(-info.param)
                                                   : "type" + std::to_string(info.param);
                         });

TEST_F(DisplayFileTest, UncreatableDisplayFileEndsTheProgramBeforeAnyLaunch) {
    setenv("TMPDIR", (dir_ + "/missing %s%n").c_str(), 1);  // the name is printed, never a format
    const ChildResult result = RunInChild([] {
        popph_(0, 0);
        popwk_(1, "", 0, 5);
    });
    EXPECT_EQ(result.status, 1);
    const std::string first = "Hmm, error opening/creating file " + dir_ + "/missing %s%n/phigs-";
    EXPECT_EQ(result.out.rfind(first, 0), 0u) << result.out;
    EXPECT_TRUE(result.out.ends_with("\nQuiting....\n")) << result.out;
    EXPECT_TRUE(Launches().empty());
}

TEST_F(DisplayFileTest, NameWithShellCharactersReachesTheServerAsOneArgument) {
    const std::string odd = dir_ + "/a b;touch pwned;$(touch pwned2)";
    std::filesystem::create_directory(odd);
    setenv("TMPDIR", odd.c_str(), 1);
    const ChildResult result = RunInChild([&] {
        chdir(dir_.c_str());
        popph_(0, 0);
        popwk_(1, "", 0, 5);
    });
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(Launches().size(), 1u);
    EXPECT_EQ(DisplayFileName().rfind(odd + "/phigs-", 0), 0u) << Launches()[0].args;
    EXPECT_EQ(Launches()[0].args, "zorvix|-d|" + DisplayFileName());
    EXPECT_FALSE(Exists(dir_ + "/pwned"));
    EXPECT_FALSE(Exists(dir_ + "/pwned2"));
    EXPECT_EQ(Stream(), "0 0 8 1 28 ");
}

// The library is linked statically here, so PATH is the only place it looks.
TEST_F(DisplayFileTest, MissingServerIsSaidOnceOnTheErrorStreamAndTheFileStillGrows) {
    std::filesystem::remove(dir_ + "/bin/zorvix");
    setenv("PATH", (dir_ + "/bin").c_str(), 1);
    const ChildResult result = RunInChild([] {
        popph_(0, 0);
        popwk_(1, "", 0, 5);
        pclear_();
        popwk_(2, "", 0, 5);  // a second workstation: nothing more is said
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "libphfc_test: cannot start the viewer: looked for zorvix on PATH (" +
                              dir_ + "/bin): No such file or directory\n");
    std::vector<std::string> streams;
    for (const auto& entry : std::filesystem::directory_iterator(tmpDir_))
        streams.push_back(ReadFile(entry.path()));
    std::sort(streams.begin(), streams.end());
    EXPECT_EQ(streams, (std::vector<std::string>{"0 0 8 1 28 ", "0 0 8 1 28 12 0 "}));
}

TEST_F(DisplayFileTest, UnsetPathNamesTheDefaultSearchPath) {
    char fallback[256] = {};
    confstr(_CS_PATH, fallback, sizeof fallback);
    std::string folders = fallback;
    for (std::size_t at = 0; at <= folders.size();) {
        const std::size_t colon = std::min(folders.find(':', at), folders.size());
        if (Exists(folders.substr(at, colon - at) + "/zorvix"))
            GTEST_SKIP() << "a zorvix is installed on the default path";
        at = colon + 1;
    }
    unsetenv("PATH");
    const ChildResult result = RunInChild([] {
        popph_(0, 0);
        popwk_(1, "", 0, 5);
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err,
              "libphfc_test: cannot start the viewer: looked for zorvix on the "
              "default PATH (" +
                  folders + "): No such file or directory\n");
}

TEST_F(DisplayFileTest, OpeningWithPhigsClosedLaunchesWritesOpenThenEnds) {
    const ChildResult result = RunInChild([] { popwk_(1, "", 0, 5); });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "Error 0: PHIGS is not opened\n");
    EXPECT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Stream(), "0 0 ");
}

}  // namespace
