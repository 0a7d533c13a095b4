// SPDX-License-Identifier: GPL-2.0-or-later
// One drawing through the real library: the display file it produces, read through the
// stand-in display server.
#include "boltdraw/drawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "boltdraw/view.h"
#include "common/standin.h"
#include "displayfile/records.h"
#include "displayrecords.h"
#include "libphfc/phigs.h"
#include "sandbox.h"
#include "testrecords.h"

namespace {

using namespace displayfile;

const std::vector<int> kCyan{0, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0},
    kYellow{255, 255, 0};

// The edge table's colour runs, written out here so that the drawing is checked against them
// and not against the function that draws it.
struct ColourRun {
    int first, last, colour;  // colour number, counted from 1
};
const ColourRun kColourRuns[] = {{1, 5, 5},    {6, 7, 2},     {8, 20, 5},
                                 {21, 22, 2},  {23, 78, 5},   {79, 95, 2},
                                 {96, 115, 5}, {116, 118, 6}, {119, 132, 4}};

// The line colour of each edge entry, taken from the runs; numbers 2 to 6 of the default table.
std::vector<std::vector<int>> ExpectedEdgeColours() {
    const std::vector<int>* colours[] = {&kRed, &kYellow, &kGreen, &kCyan, &kBlue};
    std::vector<std::vector<int>> expected;
    for (const ColourRun& run : kColourRuns) {
        for (int e = run.first; e <= run.last; ++e) expected.push_back(*colours[run.colour - 2]);
    }
    return expected;
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        const char* old = std::getenv(name);
        hadOld_ = old != nullptr;
        if (hadOld_) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (hadOld_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    bool hadOld_;
    std::string old_;
};

// Runs the library's open, one drawing of the example bolt and close; returns the records.
std::vector<DisplayRecord> DrawOnce(const Sandbox& box, float mapping[9]) {
    const ScopedVariable path("PATH", box.Dir() + "/bin:" + std::getenv("PATH"));
    const ScopedVariable tmp("TMPDIR", box.TmpDir());
    const ScopedVariable standin(kStandinDirVariable, box.Dir());
    popph_(1, 0);
    popwk_(1, "", 0, 5);
    OpenView(10.0f, mapping);
    DrawPicture(Built(ExampleRecord()));
    pclwk_(1);
    pclph_();
    const std::vector<std::string> files = box.DisplayFiles();
    return files.size() == 1 ? ParseDisplayFile(files[0]) : std::vector<DisplayRecord>{};
}

void ExpectLineTriple(const std::vector<DisplayRecord>& r, std::size_t at,
                      const std::vector<int>& colour) {
    ASSERT_LT(at + 2, r.size());
    EXPECT_EQ(r[at].code, LINE_COLOR);
    EXPECT_EQ(r[at].args, colour);
    EXPECT_EQ(r[at + 1].code, POLYLINE);
    EXPECT_EQ(r[at + 2].code, POLYVERTEX);
}

void ExpectLabels(const std::vector<DisplayRecord>& r, std::size_t at,
                  const std::vector<int>& colour, const char* first, const char* second) {
    ASSERT_LT(at + 4, r.size());
    EXPECT_EQ(r[at].code, TEXT_COLOR);
    EXPECT_EQ(r[at].args, colour);
    EXPECT_EQ(r[at + 1].code, TEXT_HEIGHT);
    EXPECT_EQ(r[at + 1].args, std::vector<int>{17});  // 0.006 m on the 15-inch screen
    EXPECT_EQ(r[at + 2].code, TEXT_ALIGNMENT);
    EXPECT_EQ(r[at + 2].args, std::vector<int>{0});
    EXPECT_EQ(r[at + 3].code, TEXT);
    EXPECT_EQ(r[at + 3].text, first);
    EXPECT_EQ(r[at + 4].code, TEXT);
    EXPECT_EQ(r[at + 4].text, second);
}

TEST(DrawPicture, DisplayFileHoldsEdgesLabelsAndAxesInOrder) {
    Sandbox box;
    float mapping[9] = {};
    const std::vector<DisplayRecord> r = DrawOnce(box, mapping);
    // OPEN, TEXT HEIGHT, 135 line triples, 2 label groups of 5, CLOSE.
    ASSERT_EQ(r.size(), 2u + 3u * 135u + 10u + 1u);
    EXPECT_EQ(r.front().code, OPEN);
    EXPECT_EQ(r.back().code, CLOSE);
    const std::vector<std::vector<int>> colours = ExpectedEdgeColours();
    ASSERT_EQ(colours.size(), static_cast<std::size_t>(kBoltEdges));
    for (int entry = 1; entry <= kBoltEdges; ++entry) {
        SCOPED_TRACE("edge " + std::to_string(entry));
        ExpectLineTriple(r, 2 + 3 * (entry - 1), colours[static_cast<std::size_t>(entry - 1)]);
    }
    ExpectLabels(r, 2 + 3 * 132, kGreen, "L", " d");
    for (int axis = 0; axis < 3; ++axis) ExpectLineTriple(r, 2 + 3 * 132 + 5 + 3 * axis, kYellow);
    ExpectLabels(r, 2 + 3 * 135 + 5, kYellow, " y", "x");
}

TEST(DrawPicture, ColourRunsOfTheEdges) {
    for (const ColourRun& run : kColourRuns) {
        for (int e = run.first; e <= run.last; ++e)
            EXPECT_EQ(EdgeColour(e), run.colour) << "edge " << e;
    }
}

// The origin lands in the middle of the 0.1 m viewport (144, 144): the axes start there, the
// bolt axis runs along it and the axis labels sit on the axes.
TEST(DrawPicture, WorldOriginLandsInTheViewportMiddle) {
    Sandbox box;
    float mapping[9] = {};
    const std::vector<DisplayRecord> r = DrawOnce(box, mapping);
    ASSERT_EQ(r.size(), 418u);
    const std::size_t boltAxis = 2 + 3 * 115;  // edge 116
    EXPECT_EQ(r[boltAxis + 1].args[1], 144);
    EXPECT_EQ(r[boltAxis + 2].args[1], 144);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(r[2 + 3 * 132 + 5 + 3 * axis + 1].args, (std::vector<int>{144, 144}));
    const std::size_t zeroAxis = 2 + 3 * 134 + 5;
    EXPECT_EQ(r[zeroAxis + 2].args,
              (std::vector<int>{144, 144}));  // the third axis has zero length
    EXPECT_EQ(r[r.size() - 3].args[0], 144);  // " y" at (0, 50)
    EXPECT_EQ(r[r.size() - 2].args[1], 144);  // "x" at (110, 0)
}

TEST(OpenView, HalfSizeTenGivesTheDocumentedMapping) {
    Sandbox box;
    float mapping[9] = {};
    DrawOnce(box, mapping);
    const float expected[9] = {0.04f, 0, 0, 0, 0.04f, 0, 0.5f, 0.5f, 1};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(mapping[i], expected[i], 1e-6f) << "e" << i + 1;
    std::ostringstream console;
    ConsoleWriter out(console);
    PrintViewMapping(out, mapping);
    std::istringstream lines(console.str());
    const float printed[9] = {0.04f, 0, 0.5f, 0, 0.04f, 0.5f, 0, 0, 1};
    for (float value : printed) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_NEAR(std::stof(line), value, 1e-6f) << line;
    }
}

}  // namespace
