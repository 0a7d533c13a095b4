// SPDX-License-Identifier: GPL-2.0-or-later
// Console transcripts of the real boltdraw, fed on standard input in a sandbox folder, and the
// display files its loads produce.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/readfile.h"
#include "displayfile/records.h"
#include "displayrecords.h"
#include "sandbox.h"

namespace {

std::string Lines(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += " " + t + "\n";
    return out;
}

std::string Repeated(const std::string& text, int count) {
    return Lines(std::vector<std::string>(count, text));
}

const std::string kBanner = Lines({"Dobrodosli v programu TRELOK!!! ", "     "});
const std::string kBoltMenu =
    Lines({"UPORABNIK NAJ IZBERE ENEGA IZMED VIJAKOV: ", "     ", "1  (M12) ", "2  (M16) ",
           "3  (M20) ", "4  (M24) ", "5  (M27) ", "6  (M30) ", "7  (M33) ", "8  (M36) ",
           "9  (M39) ", "10 (M42) ", "11 (M45) ", "12 (M48) "});
const std::string kSpacing = Repeated("             ", 1) + Repeated(" ", 8);
const std::string kOperationsMenu =
    Repeated("   ", 20) +
    Lines({"UPORABNIK NAJ IZBERE ENO OD SPODAJ NAVEDENIH OPERACIJ ", "       ", "1 (skaliranje)",
           "2 (translacija)", "3 (rotacija okoli Z osi)", "4 (na zacetek programa)",
           "5 (izhod iz programa) "});
// M12: the largest magnitude is x = 82.8 (points 125, 127), so m = 28.98 and the scale 0.4 / m;
// the offset 0.5 comes out one unit low in single precision.
const std::string kM12Mapping = Lines({" .0138026215", " 0.", " .49999997", " 0.", " .0138026215",
                                       " .49999997", " 0.", " 0.", " 1."});

const std::string kStopQuit = "STOP  Program se je prekinil!  statement executed\n";
const std::string kStopBadBolt = "STOP Podatek je bil nepravilno vstavljen!  statement executed\n";
const std::string kStopBadOperation =
    "STOP  Podatek je bil nepravilno vstavljen!  statement executed\n";

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

TEST(Transcript, ChooseOneThenQuit) {
    Sandbox box;
    const RunResult run = box.Run("1\n5\n");
    const std::string expected = kBanner + kBoltMenu + kSpacing + kM12Mapping + kOperationsMenu;
    EXPECT_EQ(Split(run.out), Split(expected));
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, kStopQuit);
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(box.DisplayFiles().size(), 1u);
    EXPECT_EQ(ParseDisplayFile(box.DisplayFiles()[0]).back().code, displayfile::CLOSE);
}

// The whole stream of an M20 load, byte for byte as the dialogue has always written it: every
// edge's pair and place, the labels and the axes.
TEST(Transcript, LoadWritesTheDisplayFileItAlwaysHas) {
    Sandbox box;
    const RunResult run = box.Run("3\n5\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(box.DisplayFiles().size(), 1u);
    EXPECT_EQ(box.DisplayFiles()[0], ReadFile(BOLTDRAW_TEST_DIR "/fixtures/m20-load.df"));
}

TEST(Transcript, BoltRepliesOutsideTheMenuStopBeforeAnyFileOrGraphics) {
    for (const char* reply : {"0\n", "13\n", "-1\n", "12.9e5\n"}) {
        SCOPED_TRACE(reply);
        Sandbox box;
        const std::vector<std::string> before = box.Listing();
        const RunResult run = box.Run(reply);
        EXPECT_EQ(run.out, kBanner + kBoltMenu);
        EXPECT_EQ(run.err, kStopBadBolt);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(box.Listing(), before);
    }
}

TEST(Transcript, BoltReplyIsTruncatedAndLoneCommaLinesAreSkipped) {
    Sandbox box;
    const RunResult plain = box.Run("3\n5\n");
    for (const char* input :
         {"3.7\n5\n", ",\n3\n5\n", "\n  3 (M20) please\n5\n", "/\n3.0\n5.0\n"}) {
        SCOPED_TRACE(input);
        const RunResult run = box.Run(input);
        EXPECT_EQ(run.out, plain.out);
        EXPECT_EQ(run.err, kStopQuit);
    }
}

TEST(Transcript, OperationRepliesAreComparedExactly) {
    Sandbox box;
    const RunResult scaling = box.Run("1\n1.0\n2\n5\n");
    const std::string scalePrompt = Lines({" ", " ", "UPORABNIK NAJ VNESE FAKTOR SKALIRANJA "});
    EXPECT_EQ(scaling.out, kBanner + kBoltMenu + kSpacing + kM12Mapping + kOperationsMenu +
                               scalePrompt + kOperationsMenu);
    EXPECT_EQ(scaling.err, kStopQuit);

    for (const char* reply : {"1.5", "0", "6", "-5"}) {
        SCOPED_TRACE(reply);
        Sandbox fresh;
        const RunResult run = fresh.Run(std::string("1\n") + reply + "\n");
        EXPECT_EQ(run.out, kBanner + kBoltMenu + kSpacing + kM12Mapping + kOperationsMenu);
        EXPECT_EQ(run.err, kStopBadOperation);
        EXPECT_EQ(run.status, 0);
        // The workstation is left open: its display file has no closing record.
        ASSERT_EQ(fresh.DisplayFiles().size(), 1u);
        EXPECT_NE(ParseDisplayFile(fresh.DisplayFiles()[0]).back().code, displayfile::CLOSE);
    }
}

TEST(Transcript, TranslationOnOneLineOrTwoDrawsTheSame) {
    Sandbox box;
    const std::string prompt =
        Lines({" ", " ", "UPORABNIK NAJ VNESE FAKTORJE TRANSLACIJE V SMERI X,Y", " ", " "});
    for (const char* values : {"10,-5\n", "10 -5\n", "10\n-5\n"}) {
        SCOPED_TRACE(values);
        const RunResult run = box.Run(std::string("1\n2\n") + values + "5\n");
        EXPECT_EQ(run.out, kBanner + kBoltMenu + kSpacing + kM12Mapping + kOperationsMenu + prompt +
                               kOperationsMenu);
        EXPECT_EQ(run.err, kStopQuit);
    }
    const std::vector<std::string> files = box.DisplayFiles();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], files[1]);
    EXPECT_EQ(files[0], files[2]);
}

// The rotation prompt comes straight after the reply, without the blank lines of the other two
// prompts, and the operations menu follows the redraw.
TEST(Transcript, RotationAsksForTheAngleAboutZ) {
    Sandbox box;
    const std::string prompt = Lines({"UPORABNIK NAJ PODA KOT V STOPINJAH OKOLI Z-OSI"});
    for (const char* angle : {"90\n", "-45.5\n", "0\n"}) {
        SCOPED_TRACE(angle);
        const RunResult run = box.Run(std::string("1\n3\n") + angle + "5\n");
        EXPECT_EQ(run.out, kBanner + kBoltMenu + kSpacing + kM12Mapping + kOperationsMenu + prompt +
                               kOperationsMenu);
        EXPECT_EQ(run.err, kStopQuit);
        EXPECT_EQ(run.status, 0);
    }
}

TEST(Transcript, InputErrorsEndWithoutStopText) {
    const struct {
        const char* name;
        const char* input;
        const char* report;
    } cases[] = {
        {"empty input", "", " Konec vhodnih podatkov\n"},
        {"end at operations menu", "1\n", " Konec vhodnih podatkov\n"},
        {"end at angle", "1\n3\n", " Konec vhodnih podatkov\n"},
        {"end between translations", "1\n2\n10\n", " Konec vhodnih podatkov\n"},
        {"word at bolt menu", "M20\n", " Napaka pri branju podatka\n"},
        {"word at operations menu", "1\nskaliranje\n", " Napaka pri branju podatka\n"},
        {"bad factor", "1\n1\n2x\n", " Napaka pri branju podatka\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        const RunResult run = box.Run(c.input);
        EXPECT_EQ(run.err, c.report);
        EXPECT_EQ(run.status, 2);
    }
}

// A dimension file that is not there, or is no regular file (a pipe nobody writes, a device
// that never ends), cannot be opened: the dialogue stops as for a missing file, at once.
TEST(Transcript, MissingDimensionFileStopsAndCreatesNothing) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"missing", [](const std::string&) {}},
        {"named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"endless device",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        std::filesystem::remove(box.Dir() + "/M27.dat");
        c.make(box.Dir() + "/M27.dat");
        const std::vector<std::string> before = box.Listing();
        const RunResult run = box.Run("5\n");
        EXPECT_EQ(run.out, kBanner + kBoltMenu);
        EXPECT_EQ(run.err, "STOP napaka pri odpiranju datoteke statement executed\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(box.Listing(), before);
    }
}

TEST(Transcript, DimensionFileWithoutItsLastValueIsAnInputError) {
    Sandbox box;
    box.WriteFile("M12.dat", "M12\n130\n4.3\n19\n23\n12\n10.8\n");
    const RunResult run = box.Run("1\n5\n");
    EXPECT_EQ(run.out, kBanner + kBoltMenu);
    EXPECT_EQ(run.err, " Konec vhodnih podatkov\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(box.DisplayFiles().empty());
}

// Option 4 closes the load's display file; loading the same size again draws the bolt
// untransformed into a new one, and the banner is not repeated.
TEST(Transcript, StartAgainRedrawsUntransformedInANewDisplayFile) {
    Sandbox box;
    const RunResult run = box.Run("3\n1\n2\n4\n3\n5\n");
    EXPECT_EQ(run.err, kStopQuit);
    EXPECT_EQ(run.out.find(kBanner, 1), std::string::npos);
    const std::vector<std::string> files = box.DisplayFiles();
    ASSERT_EQ(files.size(), 2u);
    const Sandbox once;
    once.Run("3\n5\n");
    ASSERT_EQ(once.DisplayFiles().size(), 1u);
    EXPECT_EQ(files[1], once.DisplayFiles()[0]);
    EXPECT_NE(files[0], files[1]);
}

// A scaling by 2 redraws after CLEAR with the window of the load: every bolt vertex moves
// twice as far from the viewport middle (144, 144) and the axes stay. Pixels are rounded by
// adding 0.5 and truncating toward zero, up to 1.5 off below 0, so doubling allows 4.
TEST(Transcript, ScalingRedrawKeepsTheWindow) {
    Sandbox box;
    box.Run("3\n1\n2\n5\n");
    ASSERT_EQ(box.DisplayFiles().size(), 1u);
    const std::vector<DisplayRecord> r = ParseDisplayFile(box.DisplayFiles()[0]);
    const std::size_t drawing = 3 * 135 + 10;
    ASSERT_EQ(r.size(), 2 + drawing + 1 + drawing + 1);
    EXPECT_EQ(r[2 + drawing].code, displayfile::CLEAR);
    const std::size_t boltRecords = 2 + 3 * 132 + 5;  // edges, then the labels at bolt points
    for (std::size_t i = 2; i < boltRecords; ++i) {
        if (r[i].code != displayfile::TEXT && r[i].code != displayfile::POLYLINE &&
            r[i].code != displayfile::POLYVERTEX)
            continue;
        const DisplayRecord& later = r[i + drawing + 1];
        for (int k = 0; k < 2; ++k)
            EXPECT_NEAR(later.args[k] - 144, 2 * (r[i].args[k] - 144), 4.0) << "record " << i;
    }
    for (std::size_t i = boltRecords; i < 2 + drawing; ++i)
        EXPECT_EQ(r[i].args, r[i + drawing + 1].args);
}

// Dimension files whose point count leaves the table, or gives no window, still draw.
TEST(Transcript, PointCountOutsideTheTableAndEmptyWindow) {
    const struct {
        const char* pointcount;
        const char* scale;  // first view-mapping line: 0.4 / m, with m = 1 for no window
    } cases[] = {{"1000", " .0138026215"}, {"0", " .399999976"}, {"-3", " .399999976"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointcount);
        Sandbox box;
        box.WriteFile("M12.dat",
                      std::string("M12\n") + c.pointcount + "\n4.3\n19\n23\n12\n10.8\n20.03\n");
        const RunResult run = box.Run("1\n2\n1,1\n5\n");
        EXPECT_EQ(run.err, kStopQuit);
        const std::vector<std::string> out = Split(run.out);
        ASSERT_GT(out.size(), 25u);
        EXPECT_EQ(out[25], std::string(" ") + c.scale);
        ASSERT_EQ(box.DisplayFiles().size(), 1u);
        EXPECT_EQ(ParseDisplayFile(box.DisplayFiles()[0]).size(), 2u + 2 * (3 * 135 + 10) + 2);
    }
}

}  // namespace
