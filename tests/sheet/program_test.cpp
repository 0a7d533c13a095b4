// SPDX-License-Identifier: GPL-2.0-or-later
// The real boltdraw given commands: help, version, usage errors, the files it writes, and the
// failures it reports without touching what was there.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/programrun.h"
#include "common/scratchdir.h"
#include "series/series.h"
#include "version.h"

namespace {

constexpr int kBound = 30000;

// A folder with copies of the dimension files, where boltdraw runs.
class DataFolder {
public:
    DataFolder() {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(BOLTDRAW_SOURCE_DIR) + "/data")) {
            std::filesystem::copy(entry.path(), dir_.Path() / entry.path().filename());
        }
    }
    std::string File(const std::string& name) const { return dir_.File(name); }
    const std::filesystem::path& Path() const { return dir_.Path(); }
    const std::filesystem::path& TmpPath() const { return tmp_.Path(); }

    // TMPDIR is a folder of its own, where a display file would go.
    RunResult Run(std::vector<std::string> args) const {
        ProgramStart run;
        run.env["TMPDIR"] = tmp_.Path().string();
        run.program = BoltdrawPath();
        args.insert(args.begin(), "boltdraw");
        run.argv = args;
        run.withOutputPipe = true;
        run.workDir = dir_.Path().string();
        return RunProgram(run, kBound);
    }

private:
    ScratchDir dir_{"sheet-test"};
    ScratchDir tmp_{"sheet-test-tmp"};
};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// --drawing M20 and --sheet each end with status 1 and the one line given, and leave an
// existing output as it was.
void ExpectBothCommandsRefused(const DataFolder& data, const std::string& line) {
    std::ofstream(data.File("old.pdf")) << "the old drawing";
    for (const char* command : {"--drawing", "--sheet"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args = {command};
        if (std::string(command) == "--drawing") args.emplace_back("M20");
        args.emplace_back("old.pdf");
        const RunResult run = data.Run(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, line + "\n");
        EXPECT_EQ(Read(data.File("old.pdf")), "the old drawing");
    }
}

TEST(Program, HelpAndVersionGoToStandardOutput) {
    DataFolder data;
    const RunResult help = data.Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: boltdraw", 0), 0u);
    EXPECT_NE(help.out.find("--drawing SIZE OUT..."), std::string::npos);
    for (const char* option :
         {"--nuts 0|1|2", "--material", "--nut-class", "--owner", "--number", "--revision",
          "--creator", "--approved", "--date", "--status", "M20x140", "2b + 2r", "15 d", ".csv"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(help.err, "");
    const RunResult version = data.Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("boltdraw ") + kProjectVersion + "\n");
}

TEST(Program, UsageErrorsPrintOneLineAndEndWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--drawing", "M21", "a.pdf"},
        {"--drawing", "M20", "a.txt"},
        {"--drawing", "M20"},
        {"--sheet"},
        {"-x"},
        {"--drawing", "M20x140", "--nuts", "3", "a.pdf"},
        {"--drawing", "M20x80", "a.pdf"},
        {"--drawing", "M20x301", "a.pdf"},
        {"--drawing", "M20", "--scale", "1:3", "a.pdf"},
        {"--sheet", "--scale=1:2", "a.pdf"},
        {"--drawing", "M20", "--owner", std::string(120, 'W'), "a.pdf"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        DataFolder data;
        const auto files = [&] {
            return std::distance(std::filesystem::directory_iterator(data.Path()), {});
        };
        const auto before = files();
        const RunResult run = data.Run(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("boltdraw: ", 0), 0u) << run.err;
        // Short: what is wrong, and where to read more.
        EXPECT_TRUE(run.err.ends_with("; see boltdraw --help\n")) << run.err;
        EXPECT_EQ(run.err.find("usage:"), std::string::npos) << run.err;
        EXPECT_EQ(files(), before);  // nothing written
    }
}

TEST(Program, WritesEveryFormatAtOnce) {
    DataFolder data;
    const RunResult run = data.Run({"--drawing", "7", "m33.dxf", "m33.PDF", "m33.svg", "m33.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string dxf = Read(data.File("m33.dxf"));
    EXPECT_NE(dxf.find("  0\nSECTION\n  2\nHEADER\n"), std::string::npos);
    EXPECT_EQ(dxf.substr(dxf.size() - 8), "  0\nEOF\n");
    EXPECT_EQ(Read(data.File("m33.PDF")).substr(0, 5), "%PDF-");
    EXPECT_NE(Read(data.File("m33.svg")).find("<svg"), std::string::npos);
    EXPECT_EQ(Read(data.File("m33.png")).substr(1, 3), "PNG");
    // No dialogue, no display file, no viewer.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.TmpPath()), {}), 0);
}

TEST(Program, AStandardOutputThatCannotBeWrittenIsAFailure) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    DataFolder data;
    ProgramStart run;
    run.program = "/bin/sh";
    run.argv = {"sh", "-c", "\"$0\" --help >/dev/full", BoltdrawPath()};
    const RunResult result = RunProgram(run, kBound);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "boltdraw: cannot write standard output\n");
}

TEST(Program, AnOutputThatCannotBeWrittenIsNamedAndTheOthersAreStillWritten) {
    DataFolder data;
    const std::string bad = data.File("nowhere/M20.pdf");
    const RunResult run = data.Run({"--drawing", "M20", bad, "ok.svg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "boltdraw: cannot write " + bad + ": No such file or directory\n");
    EXPECT_TRUE(std::filesystem::exists(data.File("ok.svg")));
}

TEST(Program, ALengthOutsideItsRangeIsAUsageErrorNamingTheRange) {
    const struct {
        const char* size;
        const char* message;
    } cases[] = {
        {"M20x80",
         "boltdraw: M20 \u00D7 80: the length of an M20 stud is 81 to 300 mm; see boltdraw "
         "--help\n"},
        {"m20\u00D7301",
         "boltdraw: M20 \u00D7 301: the length of an M20 stud is 81 to 300 mm; see boltdraw "
         "--help\n"},
        {"1x54",
         "boltdraw: M12 \u00D7 54: the length of an M12 stud is 55 to 180 mm; see boltdraw "
         "--help\n"},
        {"M48X721",
         "boltdraw: M48 \u00D7 721: the length of an M48 stud is 153 to 720 mm; see boltdraw "
         "--help\n"},
        {"M20x0",
         "boltdraw: M20 \u00D7 0: the length of an M20 stud is 81 to 300 mm; see boltdraw "
         "--help\n"},
        {"M20x100000",
         "boltdraw: M20 \u00D7 100000: the length of an M20 stud is 81 to 300 mm; see boltdraw "
         "--help\n"},
        {"M20x99999999999",
         "boltdraw: M20 \u00D7 2147483647: the length of an M20 stud is 81 to 300 mm; see "
         "boltdraw --help\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        DataFolder data;
        const RunResult run = data.Run({"--drawing", c.size, "a.pdf"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
        EXPECT_FALSE(std::filesystem::exists(data.File("a.pdf")));
    }
    // Both ends of the range are drawn.
    DataFolder data;
    EXPECT_EQ(data.Run({"--drawing", "M20x81", "a.pdf"}).status, 0);
    EXPECT_EQ(data.Run({"--drawing", "M20x300", "--nuts", "2", "b.pdf"}).status, 0);
}

TEST(Program, ValuesThatCannotMakeABoltAreRefusedNamingTheFileTheValueAndTheReason) {
    const std::string noThread = "d = 0: not a thread of " + SeriesSpan(" to ");  // M12 to M48
    const struct {
        const char* name;
        const char* content;
        std::string reason;
    } cases[] = {
        {"negative thread", "t\n130\n6.3\n42\n-5\n20\n18\n32.95\n",
         "b = -5: the thread length must be more than 0"},
        {"no diameter", "t\n130\n6.3\n42\n34\n0\n18\n32.95\n", noThread},
        {"all zeros", "t\n0\n0\n0\n0\n0\n0\n0\n", noThread},
        // M24's diameter in M20's file: a sound bolt, but not the size its name says.
        {"another size's diameter", "t\n130\n6.3\n42\n34\n24\n18\n32.95\n",
         "d = 24: the diameter of an M20 is 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder data;
        std::ofstream(data.File("M20.dat")) << c.content;
        ExpectBothCommandsRefused(data, "boltdraw: cannot draw M20.dat: " + c.reason);
        // A length on the command line does not make the values sound.
        EXPECT_EQ(data.Run({"--drawing", "M20x140", "old.pdf"}).status, 1);
    }
}

TEST(Program, WritesThePartsListAsCsv) {
    DataFolder data;
    const RunResult run = data.Run({"--drawing", "M20x140", "--nuts", "2", "--material", "8.8",
                                    "--nut-class", "8", "--finish", "tZn ISO 10684",
                                    "--certificate", "EN 10204 3.1", "--marking", "B7", "p.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read(data.File("p.csv")),
              "Item,Quantity,Unit,Designation,Standard,Material,Finish,Certificate,Marking,"
              "Mass (kg)\r\n"
              "1,1,pcs,\"Stud bolt M20 \u00D7 140, b = 34\",DIN 2509,8.8,tZn ISO 10684,EN 10204 "
              "3.1,B7,0.344\r\n"
              "2,2,pcs,Hexagon nut M20,ISO 4032,8,tZn ISO 10684,EN 10204 3.1,B7,0.0765\r\n");
}

TEST(Program, WhatTheStandardsDoNotBackIsDrawnWithOneWarningLineEach) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> warnings;  // the start of each line, in order
    } cases[] = {
        {"classes within ISO 898",
         {"--drawing", "M39", "--material", "8.8", "--nut-class", "8"},
         {}},
        {"a material, not a class", {"--drawing", "M48", "--material", "25CrMo4 +QT"}, {}},
        {"stud and nut classes beyond M39",
         {"--drawing", "M42", "--material", "8.8 ISO 898-1", "--nut-class", "8"},
         {"boltdraw: warning: property class 8.8 ISO 898-1 is defined by ISO 898-1 up to M39 "
          "only; for M42 it is as agreed",
          "boltdraw: warning: nut property class 8 is defined by ISO 898-2 up to M39 only; for "
          "M42 it is as agreed"}},
        {"the sheet holds M48",
         {"--sheet", "--material", "10.9"},
         {"boltdraw: warning: property class 10.9 is defined by ISO 898-1 up to M39 only; for "
          "M48"}},
        {"Released without an approver",
         {"--drawing", "M20", "--status", "released"},
         {"boltdraw: warning: the status is Released but no approver is named (--approved)"}},
        {"Released and approved",
         {"--drawing", "M20", "--status", "Released", "--approved", "B"},
         {}},
        {"a special length",
         {"--drawing", "M20x141"},
         {"boltdraw: warning: M20 \u00D7 141 is a special length: DIN 2509 lists L in steps of 5 "
          "mm"}},
    };
    DataFolder data;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.emplace_back("w.pdf");
        std::filesystem::remove(data.File("w.pdf"));
        const RunResult run = data.Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(data.File("w.pdf")));
        std::istringstream lines(run.err);
        std::vector<std::string> got;
        for (std::string line; std::getline(lines, line);) got.push_back(line);
        ASSERT_EQ(got.size(), c.warnings.size()) << run.err;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].rfind(c.warnings[i], 0), 0u) << got[i];
    }
}

TEST(Program, ATextTooLongForTwoLinesOfItsBoxIsAUsageErrorNamingTheOption) {
    DataFolder data;
    std::ofstream(data.File("old.pdf")) << "the old drawing";
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--drawing", "M20", "--owner", std::string(120, 'W')}, "--owner is too long"},
        {{"--drawing", "M20", "--marking", std::string(300, 'x')}, "--marking is too long"},
        // The sheet names the material in its designation alone.
        {{"--sheet", "--material", std::string(250, 'M')}, "the designation (--material"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        std::vector<std::string> args = c.args;
        args.emplace_back("old.pdf");
        const RunResult run = data.Run(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind(std::string("boltdraw: ") + c.named, 0), 0u) << run.err;
        EXPECT_NE(run.err.find(" fit in two lines; see boltdraw --help"), std::string::npos)
            << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
        EXPECT_EQ(Read(data.File("old.pdf")), "the old drawing");
    }
}

TEST(Program, AnUnreadableDimensionFileIsNamedAndNothingIsReplaced) {
    // What stands in the file's place instead of a file.
    enum Kind { kMissing, kText, kPipe, kDevice };
    const struct {
        const char* name;
        Kind kind;
        const char* content;
        const char* reason;
    } cases[] = {
        {"missing", kMissing, nullptr, "No such file or directory"},
        {"not a number", kText, "title\n130\nsix\n", "r = six: not a number"},
        {"beyond single precision", kText, "t\n130\n6.3\n42\n34\n1e308\n18\n32.95\n",
         "d = 1e308: out of the range a number may have"},
        {"beyond every number", kText, "t\n1e999\n",
         "the point count = 1e999: out of the range a number may have"},
        {"cut short", kText, "title\n130\n6.3\n42\n", "the file ends before its last value"},
        // Neither waits for a writer nor reads without end.
        {"named pipe", kPipe, nullptr, "not a regular file"},
        {"endless device", kDevice, nullptr, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder data;
        const std::string file = data.File("M20.dat");
        std::filesystem::remove(file);
        if (c.kind == kText) std::ofstream(file) << c.content;
        if (c.kind == kPipe) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        }
        if (c.kind == kDevice) std::filesystem::create_symlink("/dev/zero", file);
        ExpectBothCommandsRefused(data, std::string("boltdraw: cannot read M20.dat: ") + c.reason);
    }
}

}  // namespace
