// SPDX-License-Identifier: GPL-2.0-or-later
// The program as `cmake --install` lays it out, in a prefix of the test's own: run from an
// empty folder it finds its dimension files in the installed data folder, after the current
// folder and BOLTDRAW_DATA.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "common/programrun.h"
#include "common/scratchdir.h"
#include "common/standin.h"
#include "sandbox.h"

namespace fs = std::filesystem;

namespace {

const std::string kStopQuit = "STOP  Program se je prekinil!  statement executed\n";
const std::string kStopNoFile = "STOP napaka pri odpiranju datoteke statement executed\n";

// A scratch prefix with the installed programs, an empty working folder, a folder for
// BOLTDRAW_DATA and the stand-in viewer first on PATH.
class InstalledTree {
public:
    InstalledTree() {
        for (const char* folder : {"empty", "data", "tmp", "standin"})
            fs::create_directory(scratch_.File(folder));
        InstallStandin(scratch_.File("standin"));
        ProgramStart install;
        install.program = BOLTDRAW_CMAKE;
        install.argv = {"cmake", "--install", BOLTDRAW_BUILD_DIR, "--prefix",
                        scratch_.File("prefix")};
        installed_ = RunProgram(install, 60000);
    }
    bool Installed() const { return installed_.ended && installed_.status == 0; }
    std::string InstallLog() const { return installed_.err; }
    std::string Folder(const std::string& name) const { return scratch_.File(name); }
    std::string DataFile(const char* size) const {
        return Folder("prefix/share/boltdraw/") + size + ".dat";
    }

    RunResult Run(const std::string& input, const std::optional<std::string>& boltdrawData) const {
        ProgramStart run;
        run.program = Folder("prefix/bin/boltdraw");
        run.argv = {"boltdraw"};
        run.env = {{"PATH", Folder("standin/bin") + ":" + Folder("prefix/bin") + ":/usr/bin:/bin"},
                   {"TMPDIR", Folder("tmp")},
                   {kStandinDirVariable, Folder("standin")},
                   {"BOLTDRAW_DATA", boltdrawData}};
        run.withInputPipe = true;
        run.withOutputPipe = true;
        run.workDir = Folder("empty");
        RunningProgram running = StartProgram(run);
        WriteInput(running, input);
        return FinishProgram(running, 20000);
    }

private:
    ScratchDir scratch_{"boltdraw-installed"};
    RunResult installed_;
};

// Which files each folder holds under the name M20.dat (the real file of that size), and the
// size whose values the run must show. M20 is chosen in every case.
struct FolderCase {
    const char* name;
    const char* ownFile;          // in the empty folder; nullptr: none
    const char* environmentFile;  // in the BOLTDRAW_DATA folder; nullptr: none
    bool environmentSet;
    bool installedKept;  // false: the installed M20.dat is removed
    const char* shown;   // the size whose transcript appears; nullptr: the file is missing
};

const FolderCase kFolderCases[] = {
    {"installed_data_from_an_empty_folder", nullptr, nullptr, false, true, "3"},
    {"boltdraw_data_before_installed", nullptr, "M12", true, true, "1"},
    {"own_file_before_both", "M16", "M12", true, true, "2"},
    {"boltdraw_data_without_the_file", nullptr, nullptr, true, true, "3"},
    {"boltdraw_data_alone", nullptr, "M48", true, false, "12"},
    {"nowhere", nullptr, nullptr, false, false, nullptr},
};

TEST(InstalledProgram, FindsDimensionFilesInTheCurrentFolderThenBoltdrawDataThenInstalled) {
    for (const FolderCase& c : kFolderCases) {
        SCOPED_TRACE(c.name);
        InstalledTree tree;
        ASSERT_TRUE(tree.Installed()) << tree.InstallLog();
        const std::string real = std::string(BOLTDRAW_SOURCE_DIR "/data/");
        if (c.ownFile) fs::copy_file(real + c.ownFile + ".dat", tree.Folder("empty/M20.dat"));
        if (c.environmentFile)
            fs::copy_file(real + c.environmentFile + ".dat", tree.Folder("data/M20.dat"));
        if (!c.installedKept) fs::remove(tree.DataFile("M20"));
        const std::optional<std::string> environment =
            c.environmentSet ? std::optional<std::string>(tree.Folder("data")) : std::nullopt;

        const RunResult run = tree.Run("3\n5\n", environment);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.status, 0);
        if (c.shown == nullptr) {
            EXPECT_EQ(run.err, kStopNoFile);
            continue;
        }
        // The build tree's program choosing that size in a folder of the real files prints the
        // same transcript: the dialogue's texts do not name the size.
        const RunResult reference = Sandbox().Run(std::string(c.shown) + "\n5\n");
        EXPECT_EQ(run.err, kStopQuit);
        EXPECT_EQ(run.out, reference.out);
    }
}

TEST(InstalledProgram, TreeMovedAsAWholeStillFindsItsData) {
    InstalledTree tree;
    ASSERT_TRUE(tree.Installed()) << tree.InstallLog();
    fs::rename(tree.Folder("prefix"), tree.Folder("moved"));
    fs::create_directory(tree.Folder("prefix"));
    fs::create_directory(tree.Folder("prefix/bin"));
    fs::create_symlink(tree.Folder("moved/bin/boltdraw"), tree.Folder("prefix/bin/boltdraw"));
    // Started through a link, the program finds the data beside the file it really is.
    const RunResult run = tree.Run("3\n5\n", std::nullopt);
    EXPECT_EQ(run.err, kStopQuit);
    EXPECT_EQ(run.out, Sandbox().Run("3\n5\n").out);
}

}  // namespace
