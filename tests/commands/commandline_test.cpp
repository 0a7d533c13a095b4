// The command line's sizes, commands and usage errors.
#include <gtest/gtest.h>

#include "commands/commandline.h"

namespace {

TEST(ParseSize, NamesInAnyCaseAndNumbers) {
    const struct {
        const char* text;
        int choice;
    } cases[] = {
        {"M12", 1},  {"m12", 1},     {"M20", 3},
        {"m48", 12}, {"1", 1},       {"3", 3},
        {"12", 12},  {"01", 1},      {"0", 0},
        {"13", 0},   {"M13", 0},     {"M", 0},
        {"", 0},     {"M200", 0},    {"M20 ", 0},
        {" 3", 0},   {"-1", 0},      {"1e1", 0},
        {"3.0", 0},  {"M20.dat", 0}, {"999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSize(c.text), c.choice);
    }
}

TEST(ParseCommandLine, Commands) {
    std::string problem;
    auto drawing =
        ParseCommandLine({"--drawing", "m20", "a.pdf", "b.DXF", "dir/c.svg", "d.png"}, problem);
    ASSERT_TRUE(drawing) << problem;
    EXPECT_EQ(drawing->kind, CommandKind::kDrawing);
    EXPECT_EQ(drawing->size, 3);
    EXPECT_EQ(drawing->outputs, (std::vector<std::string>{"a.pdf", "b.DXF", "dir/c.svg", "d.png"}));
    auto sheet = ParseCommandLine({"--sheet", "s.png"}, problem);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->kind, CommandKind::kSheet);
    EXPECT_EQ(sheet->paper, "A3");
    auto larger = ParseCommandLine({"--sheet", "--paper", "a1", "s.pdf"}, problem);
    ASSERT_TRUE(larger) << problem;
    EXPECT_EQ(larger->paper, "A1");
    EXPECT_EQ(larger->outputs, (std::vector<std::string>{"s.pdf"}));
    EXPECT_EQ(ParseCommandLine({"--help"}, problem)->kind, CommandKind::kHelp);
    EXPECT_EQ(ParseCommandLine({"-h"}, problem)->kind, CommandKind::kHelp);
    EXPECT_EQ(ParseCommandLine({"--version"}, problem)->kind, CommandKind::kVersion);
}

TEST(ParseCommandLine, UsageErrorsSayWhatIsWrong) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* problem;
    } cases[] = {
        {"unknown option", {"--draw", "M20", "a.pdf"}, "unknown option --draw"},
        {"unknown size", {"--drawing", "M22", "a.pdf"}, "unknown size M22"},
        {"no size", {"--drawing"}, "--drawing needs a size"},
        {"no output", {"--drawing", "M20"}, "no output file"},
        {"no sheet output", {"--sheet"}, "no output file"},
        {"unknown extension", {"--sheet", "a.jpg"}, "unknown output format of a.jpg"},
        {"no extension", {"--sheet", "drawing"}, "unknown output format of drawing"},
        {"only an extension", {"--sheet", "dir/.pdf"}, "unknown output format of dir/.pdf"},
        {"dot in the folder", {"--sheet", "v1.2/drawing"}, "unknown output format of v1.2/drawing"},
        {"paper too small",
         {"--sheet", "--paper", "A4", "s.pdf"},
         "--paper needs A3, A2, A1 or A0"},
        {"paper unknown", {"--sheet", "--paper", "B4", "s.pdf"}, "--paper needs A3, A2, A1 or A0"},
        {"paper without name", {"--sheet", "--paper"}, "--paper needs A3, A2, A1 or A0"},
        {"paper after outputs", {"--sheet", "s.pdf", "--paper", "A2"}, "unknown option --paper"},
        {"option among outputs", {"--sheet", "a.pdf", "--drawing"}, "unknown option --drawing"},
        {"help with more", {"--help", "x"}, "--help takes no arguments"},
        {"version with more", {"--version", "--help"}, "--version takes no arguments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_FALSE(ParseCommandLine(c.args, problem));
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    }
}

}  // namespace
