// SPDX-License-Identifier: GPL-2.0-or-later
// The real boltdraw's --drawing and --sheet on dimension files that cannot be read: each error
// names the file as it was found (the folder it came from included), and a folder that has
// the file's name is reported as one, or passed over for the file found after it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/programrun.h"
#include "common/scratchdir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBoundMs = 30000;

RunResult Boltdraw(const fs::path& workDir, const std::string& data,
                   const std::vector<std::string>& args) {
    ProgramStart run;
    run.program = BoltdrawPath();
    run.argv = {"boltdraw"};
    run.argv.insert(run.argv.end(), args.begin(), args.end());
    run.env["BOLTDRAW_DATA"] = data;
    run.workDir = workDir.string();
    return RunProgram(run, kBoundMs);
}

TEST(LoadErrors, NameTheFileWhereItWasFound) {
    ScratchDir dir("loaderrors-test");
    const fs::path here = dir.Path() / "here";
    const fs::path data = dir.Path() / "data";
    fs::create_directories(here);
    fs::create_directories(data);
    for (const auto& entry : fs::directory_iterator(BOLTDRAW_SOURCE_DIR "/data"))
        fs::copy(entry.path(), data / entry.path().filename());
    const std::string good = data.string();
    const std::string broken = (dir.Path() / "broken").string();
    fs::create_directories(broken);
    std::ofstream(broken + "/M20.dat") << "title\n130\n6.3\n42\n";
    const struct {
        const char* name;
        bool folderHere;  // a folder named M20.dat in the current folder
        std::string data;
        std::string err;  // empty: the drawing is written
    } cases[] = {
        {"a folder hides nothing", true, good, ""},
        {"a folder and nothing else", true, "", "boltdraw: cannot read M20.dat: Is a directory\n"},
        {"a broken file found in BOLTDRAW_DATA", false, broken,
         "boltdraw: cannot read " + broken + "/M20.dat: the file ends before its last value\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(here / "M20.dat");
        if (c.folderHere) fs::create_directory(here / "M20.dat");
        const RunResult run = Boltdraw(here, c.data, {"--drawing", "M20", "m20.dxf"});
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.err.empty() ? 0 : 1);
        EXPECT_EQ(fs::exists(here / "m20.dxf"), c.err.empty());
        fs::remove(here / "m20.dxf");
    }
}

// A dimension file in a folder the user may not enter is not "missing": the search stops at it
// and the error gives the reason. As root, who may enter any folder, boltdraw runs as nobody.
TEST(LoadErrors, AFolderThatMayNotBeEnteredIsNamedWithItsReason) {
    ScratchDir dir("loaderrors-test");
    ScratchDir here("loaderrors-test");
    ASSERT_EQ(chmod(here.Path().c_str(), 0755), 0);
    const fs::path data = dir.Path() / "data";
    fs::create_directories(data);
    fs::copy(BOLTDRAW_SOURCE_DIR "/data/M20.dat", data / "M20.dat");
    const bool root = geteuid() == 0;
    // Root's scratch folder is 0700 already; a user shuts out itself.
    if (!root) {
        ASSERT_EQ(chmod(dir.Path().c_str(), 0), 0);
    }
    // nobody runs a copy in its reach: the build may lie in a folder only its owner may enter.
    const fs::path program = here.Path() / "boltdraw";
    fs::copy_file(BoltdrawPath(), program);
    ProgramStart run;
    run.program = root ? FindOnPath("setpriv") : program.string();
    run.argv = {run.program};
    if (root)
        run.argv.insert(run.argv.end(),
                        {"--reuid=65534", "--regid=65534", "--clear-groups", program.string()});
    run.argv.insert(run.argv.end(), {"--drawing", "M20", "m20.dxf"});
    run.env["BOLTDRAW_DATA"] = data.string();
    run.workDir = here.Path().string();
    const RunResult result = RunProgram(run, kBoundMs);
    chmod(dir.Path().c_str(), 0700);
    EXPECT_EQ(result.err,
              "boltdraw: cannot read " + (data / "M20.dat").string() + ": Permission denied\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(fs::exists(here.Path() / "m20.dxf"));
}

}  // namespace
