// SPDX-License-Identifier: GPL-2.0-or-later
// Every writer of both programs, as real processes: zorvix --export (PNG, SVG, PDF), and
// boltdraw --drawing and --sheet (DXF, PDF, SVG, PNG, CSV). On a full disk each says so in one line
// naming the file, ends with status 1 and keeps the old file; and both follow one rule for an
// existing output: its mode kept, a symlink written through, a read-only file refused, the
// name's bytes kept as they are.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>

#include "common/programrun.h"
#include "common/readfile.h"
#include "common/records.h"
#include "common/scratchdir.h"
#include "common/smalltmpfs.h"
#include "sheet/output.h"
#include "zorvix/pictureformat.h"

namespace {

namespace fs = std::filesystem;
using namespace displayfile;

constexpr int kBoundMs = 60000;
constexpr char kOld[] = "an older file";
constexpr uid_t kNobody = 65534;

struct Writer {
    std::string name;
    std::vector<std::string> args;   // before the output's name
    std::vector<std::string> after;  // after it
    std::string extension;
    const char* failure;  // what comes before "PATH: reason"
};

void PrintTo(const Writer& w, std::ostream* out) { *out << w.name; }

// A display file with enough in it that every format's file is larger than a page.
std::string Drawing() {
    std::string records = FileRecord(OPEN, {});
    for (int i = 0; i < 300; ++i) records += Line(i * 2, 0, 799 - i, 599 - (i * 7) % 600);
    records += Text(100, 100, "a text on the drawing") + FileRecord(CLOSE, {});
    return records;
}

class Writers : public testing::TestWithParam<Writer> {
protected:
    void SetUp() override {
        ASSERT_EQ(chmod(inputs_.Path().c_str(), 0755), 0);
        std::ofstream(displayFile_, std::ios::binary) << Drawing();
        ASSERT_EQ(chmod(displayFile_.c_str(), 0644), 0);
    }

    std::string Out(const fs::path& dir, const std::string& stem = "k") const {
        return (dir / (stem + GetParam().extension)).string();
    }

    // The writer run on out, as an ordinary user when asUser (through setpriv), after other
    // outputs where the writer takes more.
    RunResult Run(const std::string& out, bool asUser = false,
                  const std::vector<std::string>& besides = {}) const {
        const Writer& w = GetParam();
        const bool zorvix = std::string(w.name).starts_with("zorvix");
        ProgramStart run;
        run.program = zorvix ? ZorvixPath() : BoltdrawPath();
        run.argv = {run.program};
        run.argv.insert(run.argv.end(), w.args.begin(), w.args.end());
        run.argv.insert(run.argv.end(), besides.begin(), besides.end());
        run.argv.push_back(out);
        for (const std::string& arg : w.after) run.argv.push_back(arg == "DF" ? displayFile_ : arg);
        run.env = HeadlessEnv();
        run.env["BOLTDRAW_DATA"] = std::string(BOLTDRAW_SOURCE_DIR) + "/data";
        run.workDir = inputs_.Path().string();
        if (asUser) {
            run.argv[0] = ReachableCopy(run.program);
            run.env["BOLTDRAW_DATA"] = ReachableCopy(BOLTDRAW_SOURCE_DIR "/data");
            if (const std::optional<std::string> options = ReachableLeakOptions())
                run.env["LSAN_OPTIONS"] = *options;
            run.argv.insert(run.argv.begin(),
                            {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
            run.program = FindOnPath("setpriv");
        }
        return RunProgram(run, kBoundMs);
    }

    // The sanitizer build's LSAN_OPTIONS with its suppressions file copied where the other
    // user may read it; nullopt when they name no file.
    std::optional<std::string> ReachableLeakOptions() const {
        const char* given = std::getenv("LSAN_OPTIONS");
        if (!given) return std::nullopt;
        std::string options = given;
        static constexpr std::string_view kKey = "suppressions=";
        const size_t at = options.find(kKey);
        if (at == std::string::npos) return std::nullopt;
        const size_t from = at + kKey.size();
        const size_t end = std::min(options.find(':', from), options.size());
        options.replace(from, end - from, ReachableCopy(options.substr(from, end - from)));
        return options;
    }

    // A copy of a program or a folder of the tree in the inputs' folder, for the other user:
    // a clone under a 0700 folder (a home on Debian) is out of that user's reach, and one made
    // under umask 077 has files only its owner may read.
    std::string ReachableCopy(const fs::path& from) const {
        const fs::path folder = inputs_.Path() / "for-other-user";
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms(0755));
        const fs::path to = folder / from.filename();
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const auto readable = [](const fs::path& path) {
            const bool searched =
                fs::is_directory(path) ||
                (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
            fs::permissions(path, fs::perms(searched ? 0755 : 0644));
        };
        readable(to);
        if (fs::is_directory(to))
            for (const auto& entry : fs::recursive_directory_iterator(to)) readable(entry.path());
        return to.string();
    }

    std::string Failure(const std::string& out, const std::string& reason) const {
        const Writer& w = GetParam();
        const bool zorvix = std::string(w.name).starts_with("zorvix");
        return std::string(zorvix ? "zorvix: " : "boltdraw: ") + w.failure + out + ": " + reason +
               "\n";
    }

    ScratchDir inputs_{"writers-test"};
    std::string displayFile_ = inputs_.File("drawing.df");
};

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_P(Writers, AFullDiskIsOneLineStatusOneAndTheOldFileKept) {
    SmallTmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
    const std::string out = Out(disk.Path());
    std::ofstream(out) << kOld;
    disk.Fill();
    const RunResult run = Run(out);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, Failure(out, "No space left on device"));
    EXPECT_EQ(ReadFile(out), kOld);
    EXPECT_EQ(Names(disk.Path()), (std::vector<std::string>{".filler", fs::path(out).filename()}));
}

TEST_P(Writers, SomeRoomButNotEnoughIsAFailureToo) {
    if (GetParam().extension == ".csv") GTEST_SKIP() << "a parts list fits in a page";
    SmallTmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
    const std::string out = Out(disk.Path());
    std::ofstream(out) << kOld;
    disk.Fill();
    // One page free: every format's file is larger.
    fs::resize_file(disk.File(".filler"), fs::file_size(disk.File(".filler")) - 4096);
    const RunResult run = Run(out);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, Failure(out, "No space left on device"));
    EXPECT_EQ(ReadFile(out), kOld);
}

TEST_P(Writers, KeepTheModeOfTheFileTheyReplace) {
    ScratchDir dir("writers-test");
    const std::string out = Out(dir.Path());
    std::ofstream(out) << kOld;
    ASSERT_EQ(chmod(out.c_str(), 0600), 0);
    const RunResult run = Run(out);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadFile(out), kOld);
    struct stat st {};
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_P(Writers, WriteThroughASymlink) {
    ScratchDir dir("writers-test");
    fs::create_directory(dir.Path() / "real");
    const std::string target = Out(dir.Path() / "real");
    std::ofstream(target) << kOld;
    const std::string link = Out(dir.Path(), "link");
    fs::create_symlink("real/" + fs::path(target).filename().string(), link);
    const RunResult run = Run(link);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(ReadFile(target), kOld);
    EXPECT_GT(ReadFile(target).size(), 100u);
    EXPECT_EQ(Names(dir.Path() / "real").size(), 1u);
}

TEST_P(Writers, RefuseAReadOnlyFileAsCpDoes) {
    ScratchDir dir("writers-test");
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    const std::string out = Out(dir.Path());
    std::ofstream(out) << kOld;
    ASSERT_EQ(chown(out.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(out.c_str(), 0444), 0);
    const RunResult run = Run(out, true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, Failure(out, "Permission denied"));
    EXPECT_EQ(ReadFile(out), kOld);
    EXPECT_EQ(Names(dir.Path()).size(), 1u);
}

TEST_P(Writers, KeepTheBytesOfTheName) {
    ScratchDir dir("writers-test");
    const std::string out = Out(dir.Path(), "\xff\xfe");
    const RunResult run = Run(out);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{fs::path(out).filename()});
}

// With SOURCE_DATE_EPOCH the same command gives the same bytes: a PDF dated by it (in UTC,
// whatever the zone), the drawing's date its day, and each file the same beside the other
// outputs of its command, which are drawn at the same time. Without it the date is today's; a
// value that is not whole seconds is refused.
TEST_P(Writers, TheSameSourceDateEpochGivesTheSameBytes) {
    const Writer& w = GetParam();
    const bool zorvix = std::string(w.name).starts_with("zorvix");
    ScratchDir dir("writers-test");
    const std::string out = Out(dir.Path());
    setenv("TZ", "Asia/Kolkata", 1);               // an offset of 5:30 that a date must not carry
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);  // 2023-11-14 22:13:20 UTC
    ASSERT_EQ(Run(out).status, 0);
    const std::string first = ReadFile(out);
    ASSERT_EQ(Run(out).status, 0);
    EXPECT_TRUE(ReadFile(out) == first) << "a second run differs";
    if (!zorvix) {
        const std::vector<std::string> besides = {dir.File("b.png"), dir.File("b.svg"),
                                                  dir.File("b.pdf"), dir.File("c.svg")};
        ASSERT_EQ(Run(out, false, besides).status, 0);
        EXPECT_TRUE(ReadFile(out) == first) << "beside other outputs it differs";
    }
    const std::string extension = w.extension;
    if (extension == ".pdf") {
        EXPECT_NE(first.find("/CreationDate (D:20231114221320"), std::string::npos);
    }
    if (extension == ".dxf") {
        EXPECT_NE(first.find("\n2023-11-14\n"), std::string::npos) << "the drawing's date";
    }
    setenv("SOURCE_DATE_EPOCH", "soon", 1);
    fs::remove(out);
    const RunResult refused = Run(out);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, std::string(zorvix ? "zorvix: " : "boltdraw: ") +
                               "SOURCE_DATE_EPOCH=soon: not a whole number of seconds since 1970 "
                               "(up to the year 9999)\n");
    EXPECT_FALSE(fs::exists(out));
    unsetenv("SOURCE_DATE_EPOCH");
    ASSERT_EQ(Run(out).status, 0);
    if (extension == ".pdf") {
        EXPECT_EQ(ReadFile(out).find("/CreationDate (D:20231114"), std::string::npos);
    }
}

// A link in a folder that others may write is followed only where the kernel's
// fs.protected_symlinks rule would follow it: in a sticky folder anyone may write (such as
// /tmp), only a link of the writer or of the folder's owner. The other user is nobody, who
// plants its links through setpriv; only root may run a program as another user.
struct LinkCase {
    const char* name;
    mode_t folderMode;
    bool folderOfOther;   // the shared folder belongs to the other user
    bool linkOfOther;     // the other user made the link
    bool throughOwnLink;  // the writer is given a link of its own to the shared one
    bool followed;
};

const LinkCase kLinkCases[] = {
    {"another user's link in a sticky shared folder", 01777, false, true, false, false},
    {"that link reached through a link of the writer's own", 01777, false, true, true, false},
    {"the writer's own link in the sticky folder", 01777, false, false, false, true},
    {"a link of the sticky folder's owner", 01777, true, true, false, true},
    {"another user's link in a shared folder that is not sticky", 0777, false, true, false, true},
};

constexpr char kPlanted[] = "a symlink of another user in a shared sticky folder, not followed";

// Runs a program as nobody; false when this process may not.
bool RunAsNobody(const std::vector<std::string>& args) {
    ProgramStart run;
    run.program = FindOnPath("setpriv");
    run.argv = {run.program, "--reuid=65534", "--regid=65534", "--clear-groups"};
    run.argv.insert(run.argv.end(), args.begin(), args.end());
    const RunResult result = RunProgram(run, kBoundMs);
    return result.ended && result.status == 0;
}

TEST_P(Writers, FollowALinkOnlyWhereTheKernelWould) {
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(c.name);
        if ((c.linkOfOther || c.folderOfOther) && geteuid() != 0) {
            std::cout << "skipped " << c.name << ": another user's link needs root (setpriv)\n";
            continue;
        }
        ScratchDir dir("writers-test");
        ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
        fs::create_directory(dir.Path() / "own");
        const std::string victim = Out(dir.Path() / "own", "thesis");
        std::ofstream(victim) << kOld;
        const fs::path shared = dir.Path() / "shared";
        fs::create_directory(shared);
        ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
        if (c.folderOfOther) {
            ASSERT_EQ(chown(shared.c_str(), kNobody, kNobody), 0);
        }
        const std::string link = Out(shared);
        if (c.linkOfOther) {
            ASSERT_TRUE(RunAsNobody({"ln", "-s", victim, link}));
        } else {
            fs::create_symlink(victim, link);
        }
        const std::string out = c.throughOwnLink ? Out(dir.Path(), "mine") : link;
        if (c.throughOwnLink) fs::create_symlink(link, out);
        const RunResult run = Run(out);
        EXPECT_TRUE(fs::is_symlink(link));
        if (c.followed) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_GT(ReadFile(victim).size(), 100u);
            continue;
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, Failure(out, kPlanted));
        EXPECT_EQ(ReadFile(victim), kOld);
        EXPECT_EQ(Names(dir.Path() / "own").size(), 1u);
        EXPECT_EQ(Names(shared).size(), 1u);
    }
}

// The viewer's snapshots: a folder that cannot take them is one line on standard error
// (once for the same reason, not once a picture), and the viewer goes on to its close.
TEST(Snapshots, AFailingFolderIsNamedOnceAndTheViewerGoesOn) {
    SmallTmpfs disk;
    if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
    disk.Fill();
    ScratchDir dir("writers-test");
    std::ofstream(dir.File("plain")) << "a file";
    fs::create_directory(dir.Path() / "fine");
    const struct {
        const char* name;
        std::string folder;
        const char* reason;
    } cases[] = {
        {"a folder that takes them", dir.File("fine"), nullptr},
        {"full disk", disk.Path().string(), "No space left on device"},
        {"missing folder", dir.File("none"), "No such file or directory"},
        {"folder is a file", dir.File("plain"), "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.File("viewer.df");
        // Two drawings: two pictures, both failing alike.
        std::ofstream(file, std::ios::binary) << FileRecord(OPEN, {}) + Line(0, 0, 799, 599) +
                                                     FileRecord(CLEAR, {}) + Line(0, 599, 799, 0) +
                                                     FileRecord(CLOSE, {});
        const RunResult run = RunProgram(
            ProgramStart{ZorvixPath(), {ZorvixPath(), file}, HeadlessEnv(c.folder)}, kBoundMs);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.status, 0);
        if (!c.reason) {
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(Names(c.folder),
                      (std::vector<std::string>{"viewer.df-01.png", "viewer.df-02.png"}));
            continue;
        }
        EXPECT_EQ(run.err, "zorvix: cannot keep a snapshot: " + c.folder +
                               "/viewer.df-01.png: " + c.reason + "\n");
    }
}

// Snapshot names can be guessed from the display file's, so a snapshot is only ever made under
// a name that nothing holds: a link or a file put there first is neither followed nor replaced,
// that one picture is not kept (and said so), and the next ones are.
TEST(Snapshots, NeverFollowOrReplaceWhatHoldsTheirName) {
    enum Holder { kOthersLink, kOwnLink, kOwnDanglingLink, kOwnFile };
    const struct {
        const char* name;
        Holder holder;
    } cases[] = {
        {"another user's link in a sticky shared folder", kOthersLink},
        {"a link of the viewer's own user", kOwnLink},
        {"a link to a file not there yet", kOwnDanglingLink},
        {"a file of an earlier viewer", kOwnFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.holder == kOthersLink && geteuid() != 0) {
            std::cout << "skipped: planting a link as another user needs root (setpriv)\n";
            continue;
        }
        ScratchDir dir("writers-test");
        ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
        fs::create_directory(dir.Path() / "own");
        const std::string victim = dir.File("own/thesis.png");
        std::ofstream(victim) << kOld;
        const fs::path shared = dir.Path() / "shared";
        fs::create_directory(shared);
        ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
        const std::string taken = (shared / "viewer.df-01.png").string();
        const std::string missing = dir.File("own/new.png");
        if (c.holder == kOthersLink) {
            ASSERT_TRUE(RunAsNobody({"ln", "-s", victim, taken}));
        }
        if (c.holder == kOwnLink) fs::create_symlink(victim, taken);
        if (c.holder == kOwnDanglingLink) fs::create_symlink(missing, taken);
        if (c.holder == kOwnFile) std::ofstream(taken) << kOld;
        const std::string file = dir.File("viewer.df");
        std::ofstream(file, std::ios::binary) << FileRecord(OPEN, {}) + Line(0, 0, 799, 599) +
                                                     FileRecord(CLEAR, {}) + Line(0, 599, 799, 0) +
                                                     FileRecord(CLOSE, {});
        const RunResult run = RunProgram(
            ProgramStart{ZorvixPath(), {ZorvixPath(), file}, HeadlessEnv(shared.string())},
            kBoundMs);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "zorvix: cannot keep a snapshot: " + taken + ": File exists\n");
        EXPECT_EQ(ReadFile(victim), kOld);
        EXPECT_FALSE(fs::exists(missing));
        EXPECT_EQ(fs::is_symlink(taken), c.holder != kOwnFile);
        if (c.holder == kOwnFile) {
            EXPECT_EQ(ReadFile(taken), kOld);
        }
        EXPECT_EQ(ReadFile((shared / "viewer.df-02.png").string()).substr(1, 3), "PNG");
    }
}

// Every writer of both programs: each picture format of the viewer's export, and each format
// of the drawings' table for a drawing and for the sheet.
std::vector<Writer> AllWriters() {
    std::vector<Writer> writers;
    for (const FormatEntry<PictureFormat>& f : kPictureFormats) {
        writers.push_back({std::string("zorvix_") + f.extension,
                           {"--export"},
                           {"DF"},
                           std::string(".") + f.extension,
                           ""});
    }
    for (const char* command : {"drawing", "sheet"}) {
        for (const FormatEntry<OutputFormat>& f : kOutputFormats) {
            Writer writer{std::string(command) + "_" + f.extension,
                          {std::string("--") + command},
                          {},
                          std::string(".") + f.extension,
                          "cannot write "};
            if (writer.args[0] == "--drawing") writer.args.emplace_back("M20");
            writers.push_back(writer);
        }
    }
    return writers;
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, Writers, testing::ValuesIn(AllWriters()),
                         [](const testing::TestParamInfo<Writer>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
