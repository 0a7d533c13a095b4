// SPDX-License-Identifier: GPL-2.0-or-later
// The real boltdraw's command-line habits: - as an output writes to standard output in the
// format --format names, --opt=value and options after the outputs mean what they mean before
// them, and -- lets an output begin with a dash.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/programrun.h"
#include "common/readfile.h"
#include "common/scratchdir.h"
#include "sheet/output.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBoundMs = 30000;

RunResult Boltdraw(const ScratchDir& dir, const std::vector<std::string>& args) {
    ProgramStart run;
    run.program = BoltdrawPath();
    run.argv = {"boltdraw"};
    run.argv.insert(run.argv.end(), args.begin(), args.end());
    run.env["BOLTDRAW_DATA"] = BOLTDRAW_SOURCE_DIR "/data";
    run.workDir = dir.Path().string();
    run.withOutputPipe = true;
    return RunProgram(run, kBoundMs);
}

// Bytes without every span that starts with start and ends at the first end after it.
std::string Without(std::string bytes, const std::string& start, const std::string& end) {
    for (std::size_t at; (at = bytes.find(start)) != std::string::npos;) {
        const std::size_t stop = bytes.find(end, at + start.size());
        bytes.erase(at, stop == std::string::npos ? std::string::npos : stop + end.size() - at);
    }
    return bytes;
}

// What differs between two runs of the same drawing: the PDF's dates, cairo's SVG ids.
std::string Steady(const std::string& bytes) {
    return Without(Without(bytes, "/CreationDate (", ")"), "id=\"surface", "\"");
}

TEST(StandardOutput, CarriesEveryFormatAsTheFileOfItsExtensionHoldsIt) {
    for (const FormatEntry<OutputFormat>& format : kOutputFormats) {
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"--drawing", "M20x140"}, {"--sheet"}}) {
            SCOPED_TRACE(command[0] + " " + format.extension);
            ScratchDir dir("habits-test");
            const std::string file = std::string("file.") + format.extension;
            std::vector<std::string> toFile = command;
            toFile.push_back(file);
            std::vector<std::string> toOut = command;
            toOut.insert(toOut.end(), {"--format", format.extension, "-"});
            const RunResult written = Boltdraw(dir, toFile);
            const RunResult out = Boltdraw(dir, toOut);
            ASSERT_EQ(written.status, 0) << written.err;
            ASSERT_EQ(out.status, 0) << out.err;
            EXPECT_EQ(out.err, "");
            EXPECT_FALSE(out.out.empty());
            EXPECT_EQ(Steady(out.out), Steady(ReadFile(dir.File(file))));
            EXPECT_FALSE(fs::exists(dir.File("-")));
        }
    }
}

TEST(CommandLine, SpellingsOfTheSameCommandWriteTheSameFile) {
    const std::vector<std::string> plain = {"--drawing",   "M20x140",    "--nuts",
                                            "2",           "--material", "8.8",
                                            "--nut-class", "-8-",        "out.csv"};
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* written;
    } cases[] = {
        {"values after equals signs",
         {"--drawing=M20x140", "--nuts=2", "--material=8.8", "--nut-class=-8-", "out.csv"},
         "out.csv"},
        {"options after the output",
         {"out.csv", "--nuts", "2", "--drawing", "M20x140", "--material", "8.8", "--nut-class",
          "-8-"},
         "out.csv"},
        {"an output that begins with a dash, after --",
         {"--drawing", "M20x140", "--nuts=2", "--material", "8.8", "--nut-class=-8-", "--",
          "-out.csv"},
         "-out.csv"},
        {"standard output among the options",
         {"--format", "csv", "--drawing", "M20x140", "-", "--nuts", "2", "--material=8.8",
          "--nut-class", "-8-"},
         nullptr},
    };
    ScratchDir reference("habits-test");
    ASSERT_EQ(Boltdraw(reference, plain).status, 0);
    const std::string expected = ReadFile(reference.File("out.csv"));
    ASSERT_NE(expected.find("-8-"), std::string::npos);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir("habits-test");
        const RunResult run = Boltdraw(dir, c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(c.written ? ReadFile(dir.File(c.written)) : run.out, expected);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), c.written ? 1 : 0);
    }
}

TEST(StandardOutput, AFailedWriteIsNamedAndFailsTheCommand) {
    const struct {
        const char* name;
        const char* redirect;
        const char* err;
    } cases[] = {
        {"a full device", ">/dev/full",
         "boltdraw: cannot write standard output: No space left on device\n"},
        {"a closed descriptor", ">&-",
         "boltdraw: cannot write standard output: Bad file descriptor\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramStart run;
        run.program = "/bin/sh";
        run.argv = {"sh", "-c", std::string("\"$0\" --drawing M20 --format dxf - ") + c.redirect,
                    BoltdrawPath()};
        run.env["BOLTDRAW_DATA"] = BOLTDRAW_SOURCE_DIR "/data";
        const RunResult result = RunProgram(run, kBoundMs);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.err);
    }
}

}  // namespace
