// SPDX-License-Identifier: GPL-2.0-or-later
// Where a dimension file named without a folder is found: the current folder, then
// BOLTDRAW_DATA, then the installed data folder, checked with real folders and files.
#include "boltdraw/dimensionsearch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "boltdraw/dimensions.h"
#include "common/scratchdir.h"

namespace fs = std::filesystem;

namespace {

// Runs the test with the current folder set to a folder of the test's own.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const fs::path& dir) : old_(fs::current_path()) {
        fs::current_path(dir);
    }
    ~ScopedCurrentDir() { fs::current_path(old_); }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    fs::path old_;
};

// Which folders hold M20.dat, and which one the search must pick.
struct SearchCase {
    const char* name;
    bool inCurrent;
    bool inEnvironment;
    bool inInstalled;
    bool environmentSet;   // false: BOLTDRAW_DATA unset (empty)
    const char* expected;  // "current", "environment", "installed" or "none"
};

const SearchCase kSearchCases[] = {
    {"own_file_wins_over_both", true, true, true, true, "current"},
    {"own_file_alone", true, false, false, true, "current"},
    {"environment_before_installed", false, true, true, true, "environment"},
    {"environment_alone", false, true, false, true, "environment"},
    {"installed_when_environment_lacks_it", false, false, true, true, "installed"},
    {"installed_when_environment_unset", false, false, true, false, "installed"},
    {"nowhere", false, false, false, true, "none"},
};

class DimensionSearch : public ::testing::Test {
protected:
    DimensionSearch() {
        for (const char* folder : {"current", "environment", "installed"})
            fs::create_directory(scratch_.File(folder));
    }
    std::string Folder(const std::string& name) const { return scratch_.File(name); }
    void Put(const std::string& folder, const std::string& name, const std::string& content) const {
        fs::create_directories(fs::path(Folder(folder) + "/" + name).parent_path());
        std::ofstream(Folder(folder) + "/" + name) << content;
    }

    ScratchDir scratch_{"boltdraw-search"};
};

TEST_F(DimensionSearch, FoldersAreSearchedInOrder) {
    for (const SearchCase& c : kSearchCases) {
        SCOPED_TRACE(c.name);
        // Each case has folders of its own; each file holds the name of its folder.
        const std::string base = std::string(c.name) + "/";
        const std::pair<const char*, bool> holds[] = {{"current", c.inCurrent},
                                                      {"environment", c.inEnvironment},
                                                      {"installed", c.inInstalled}};
        for (const auto& [folder, holdsIt] : holds) {
            fs::create_directories(Folder(base + folder));
            if (holdsIt) Put(base + folder, "M20.dat", folder);
        }
        const DimensionFolders folders{c.environmentSet ? Folder(base + "environment") : "",
                                       Folder(base + "installed")};

        const ScopedCurrentDir here(Folder(base + "current"));
        const std::string found = FindDimensionFile("M20.dat", folders);
        std::ifstream file(found);
        std::string content;
        std::getline(file, content);
        EXPECT_EQ(file.is_open() ? content : "none", c.expected) << found;
    }
}

TEST_F(DimensionSearch, NameWithAFolderIsUsedAsItIs) {
    Put("environment", "sub/M20.dat", "x");
    Put("installed", "sub/M20.dat", "x");
    const ScopedCurrentDir here(Folder("current"));
    EXPECT_EQ(FindDimensionFile("sub/M20.dat", {Folder("environment"), Folder("installed")}),
              "sub/M20.dat");
}

// The file in the current folder is the one read, even when it is broken and a good one
// waits in the next folder: a folder of one's own files is never second-guessed.
TEST_F(DimensionSearch, BrokenOwnFileIsNotPassedOver) {
    Put("current", "M20.dat", "M20\n130\nfour\n");
    fs::copy_file(BOLTDRAW_SOURCE_DIR "/data/M20.dat", Folder("installed") + "/M20.dat");
    const ScopedCurrentDir here(Folder("current"));
    const DimensionFolders folders{"", Folder("installed")};
    EXPECT_EQ(FindDimensionFile("M20.dat", folders), "M20.dat");
    DimensionRecord record{};
    EXPECT_EQ(LoadDimensions("M20.dat", record), LoadStatus::kMalformed);
}

// A folder named like the file is no file: it hides neither BOLTDRAW_DATA nor the installed one.
TEST_F(DimensionSearch, AFolderOfThatNameIsPassedOver) {
    fs::create_directory(Folder("current") + "/M20.dat");
    fs::create_directory(Folder("environment") + "/M20.dat");
    Put("installed", "M20.dat", "installed");
    const ScopedCurrentDir here(Folder("current"));
    EXPECT_EQ(FindDimensionFile("M20.dat", {Folder("environment"), Folder("installed")}),
              Folder("installed") + "/M20.dat");
}

TEST_F(DimensionSearch, LoaderReadsTheFileBoltdrawDataNames) {
    fs::copy_file(BOLTDRAW_SOURCE_DIR "/data/M36.dat", Folder("environment") + "/M20.dat");
    const ScopedCurrentDir here(Folder("current"));
    ASSERT_EQ(setenv("BOLTDRAW_DATA", Folder("environment").c_str(), 1), 0);
    DimensionRecord fromEnvironment{};
    const LoadStatus status = LoadDimensions("M20.dat", fromEnvironment);
    unsetenv("BOLTDRAW_DATA");
    ASSERT_EQ(status, LoadStatus::kOk);
    DimensionRecord m36{};
    ASSERT_EQ(LoadDimensions(BOLTDRAW_SOURCE_DIR "/data/M36.dat", m36), LoadStatus::kOk);
    EXPECT_EQ(fromEnvironment.diameter, m36.diameter);
    EXPECT_EQ(fromEnvironment.shanklength, m36.shanklength);
}

}  // namespace
