// SPDX-License-Identifier: GPL-2.0-or-later
// The command line's sizes, commands and usage errors.
#include <gtest/gtest.h>

#include "commands/commandline.h"
#include "series/series.h"
#include "sheet/output.h"
#include "sheet/paper.h"
#include "sheet/sheetlayout.h"
#include "sheet/sizes.h"

namespace {

TEST(ParseSize, NamesInAnyCaseAndNumbers) {
    const std::string pastTheLast = std::to_string(kSeriesSizes + 1);  // "13"
    const struct {
        std::string text;
        int choice;
    } cases[] = {
        {"M12", 1},       {"m12", 1},     {"M20", 3},
        {"m48", 12},      {"1", 1},       {"3", 3},
        {"12", 12},       {"01", 1},      {"0", 0},
        {pastTheLast, 0}, {"M13", 0},     {"M", 0},
        {"", 0},          {"M200", 0},    {"M20 ", 0},
        {" 3", 0},        {"-1", 0},      {"1e1", 0},
        {"3.0", 0},       {"M20.dat", 0}, {"999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseSize(c.text), c.choice);
    }
    // Every size of the series, by its designation and by its number.
    for (int number = 1; number <= kSeriesSizes; ++number) {
        SCOPED_TRACE(kSeries[number - 1].designation);
        EXPECT_EQ(ParseSize(kSeries[number - 1].designation), number);
        EXPECT_EQ(ParseSize(std::to_string(number)), number);
    }
}

TEST(ParseCommandLine, Commands) {
    auto drawing = ParseCommandLine({"--drawing", "m20", "a.pdf", "b.DXF", "dir/c.svg", "d.png"});
    ASSERT_TRUE(drawing) << drawing.Reason();
    EXPECT_EQ(drawing->kind, CommandKind::kDrawing);
    EXPECT_EQ(drawing->size, 3);
    EXPECT_EQ(drawing->outputs, (std::vector<std::string>{"a.pdf", "b.DXF", "dir/c.svg", "d.png"}));
    auto sheet = ParseCommandLine({"--sheet", "s.png"});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->kind, CommandKind::kSheet);
    EXPECT_EQ(sheet->paper, "A3");
    auto larger = ParseCommandLine({"--sheet", "--paper", "a1", "s.pdf"});
    ASSERT_TRUE(larger) << larger.Reason();
    EXPECT_EQ(larger->paper, "A1");
    EXPECT_EQ(larger->outputs, (std::vector<std::string>{"s.pdf"}));
    EXPECT_EQ(ParseCommandLine({"--help"})->kind, CommandKind::kHelp);
    EXPECT_EQ(ParseCommandLine({"-h"})->kind, CommandKind::kHelp);
    EXPECT_EQ(ParseCommandLine({"--version"})->kind, CommandKind::kVersion);
}

TEST(ParseSizeAndLength, ASizeWithALengthInAnyOfItsSpellings) {
    const struct {
        const char* text;
        int size;
        int length;  // -1: none
    } cases[] = {
        {"M20", 3, -1},
        {"M20x140", 3, 140},
        {"m20X140", 3, 140},
        {"M20\u00D7140", 3, 140},
        {"m48\u00D7720", 12, 720},
        {"3x140", 3, 140},
        {"M12x55", 1, 55},
        {"M20x0140", 3, 140},
        // Whether it suits the size is the size's file's to say, which names the range.
        {"M20x0", 3, 0},
        {"M20x100000", 3, 100000},
        {"M20x99999999999", 3, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int size = -1;
        std::optional<int> length = -2;
        std::string problem;
        EXPECT_TRUE(ParseSizeAndLength(c.text, size, length, problem)) << problem;
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(length.value_or(-1), c.length);
    }
}

TEST(ParseCommandLine, TheDrawingsOptionsFillTheirFields) {
    const auto command = ParseCommandLine(
        {"--drawing",  "M20x140",   "--nuts",      "2",          "--owner",   "Kovina d.o.o.",
         "--number",   "SB-1",      "--revision",  "B",          "--creator", "A. Novak",
         "--approved", "B. Kranjc", "--date",      "2024-02-29", "--status",  "Released",
         "--material", "8.8",       "--nut-class", "8",          "a.pdf",     "a.csv"});
    ASSERT_TRUE(command) << command.Reason();
    EXPECT_EQ(command->size, 3);
    EXPECT_EQ(command->length, 140);
    EXPECT_EQ(command->nuts, 2);
    const DrawingDetails& d = command->details;
    EXPECT_EQ(d.owner, "Kovina d.o.o.");
    EXPECT_EQ(d.number, "SB-1");
    EXPECT_EQ(d.revision, "B");
    EXPECT_EQ(d.creator, "A. Novak");
    EXPECT_EQ(d.approver, "B. Kranjc");
    EXPECT_EQ(d.date, "2024-02-29");
    EXPECT_EQ(d.status, "Released");
    EXPECT_EQ(d.material, "8.8");
    EXPECT_EQ(d.nutClass, "8");
    EXPECT_EQ(command->outputs, (std::vector<std::string>{"a.pdf", "a.csv"}));
    // Left out: one nut, the status Draft, the date today (filled in when the drawing is made).
    const auto plain = ParseCommandLine({"--sheet", "--owner", "", "s.pdf"});
    ASSERT_TRUE(plain) << plain.Reason();
    EXPECT_EQ(plain->nuts, 1);
    EXPECT_EQ(plain->details.status, "Draft");
    EXPECT_EQ(plain->details.date, "");
    EXPECT_EQ(plain->details.owner, "");
    const auto both = ParseCommandLine({"--sheet", "--material", "5.6", "--paper", "a2", "s.csv"});
    ASSERT_TRUE(both) << both.Reason();
    EXPECT_EQ(both->paper, "A2");
    EXPECT_EQ(both->details.material, "5.6");
}

TEST(IsIsoDate, RealDaysOnly) {
    for (const char* day : {"2026-12-25", "2024-02-29", "2000-02-29", "1999-01-31"})
        EXPECT_TRUE(IsIsoDate(day)) << day;
    for (const char* day : {"2026-02-29", "1900-02-29", "2026-13-01", "2026-00-10", "2026-04-31",
                            "2026-1-01", "20261225", "", "2026-12-2x"})
        EXPECT_FALSE(IsIsoDate(day)) << day;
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
        {"a second command without its size",
         {"--sheet", "a.pdf", "--drawing"},
         "--drawing needs a size"},
        {"two commands", {"--sheet", "a.pdf", "--drawing", "M20"}, "one command at a time"},
        {"the same command twice", {"--sheet", "--sheet", "a.pdf"}, "one command at a time"},
        {"no command", {"a.pdf"}, "no command: --drawing SIZE, --sheet or --model SIZE"},
        {"no command but options", {"--nuts", "2", "a.pdf"}, "no command"},
        {"help after a command", {"--sheet", "--help"}, "--help takes no arguments"},
        {"help with a value", {"--help=all"}, "--help takes no arguments"},
        {"a value for the sheet", {"--sheet=A2", "a.pdf"}, "--sheet takes no value"},
        {"an unknown option with a value",
         {"--sheet", "--bogus=1", "a.pdf"},
         "unknown option --bogus"},
        {"a short option", {"--sheet", "-x", "a.pdf"}, "unknown option -x"},
        {"a value after an equals sign checked",
         {"--sheet", "--nuts=3", "a.pdf"},
         "--nuts needs 0, 1 or 2, not 3"},
        {"standard output without its format",
         {"--sheet", "-"},
         "the output - (standard output) needs --format dxf, pdf, svg, png or csv"},
        {"a format without standard output",
         {"--sheet", "--format", "pdf", "a.pdf"},
         "--format names the format of the output -"},
        {"standard output twice",
         {"--sheet", "--format", "pdf", "-", "-"},
         "only one output may be -"},
        {"a format of no table",
         {"--sheet", "--format=jpg", "-"},
         "--format needs dxf, pdf, svg, png or csv, not jpg"},
        {"a format without its name", {"--sheet", "-", "--format"}, "--format needs a value"},
        {"an option after -- is an output",
         {"--sheet", "--", "--nuts"},
         "unknown output format of --nuts"},
        {"help with more", {"--help", "x"}, "--help takes no arguments"},
        {"version with more", {"--version", "--help"}, "--version takes no arguments"},
        {"length not a number",
         {"--drawing", "M20xL", "a.pdf"},
         "the length in M20xL must be a whole number of millimetres"},
        {"length in tenths",
         {"--drawing", "M20x140.5", "a.pdf"},
         "the length in M20x140.5 must be a whole number of millimetres"},
        {"length negative",
         {"--drawing", "M20x-140", "a.pdf"},
         "the length in M20x-140 must be a whole number of millimetres"},
        {"length empty",
         {"--drawing", "M20x", "a.pdf"},
         "the length in M20x must be a whole number of millimetres"},
        {"unknown size with a length", {"--drawing", "M22x140", "a.pdf"}, "unknown size M22"},
        {"three nuts", {"--drawing", "M20", "--nuts", "3", "a.pdf"}, "--nuts needs 0, 1 or 2"},
        {"nuts in words", {"--drawing", "M20", "--nuts", "one", "a.pdf"}, "--nuts needs 0, 1 or 2"},
        {"nuts without a value", {"--drawing", "M20", "--nuts"}, "--nuts needs a value"},
        {"owner without a value", {"--sheet", "--owner"}, "--owner needs a value"},
        {"date not a day",
         {"--drawing", "M20", "--date", "2026-02-30", "a.pdf"},
         "--date needs a day as YYYY-MM-DD"},
        {"date in another form",
         {"--drawing", "M20", "--date", "25.12.2026", "a.pdf"},
         "--date needs a day as YYYY-MM-DD"},
        {"paper for a drawing",
         {"--drawing", "M20", "--paper", "A2", "a.pdf"},
         "unknown option --paper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<Command> command = ParseCommandLine(c.args);
        EXPECT_FALSE(command);
        EXPECT_EQ(command.Reason().rfind(c.problem, 0), 0u) << command.Reason();
    }
}

TEST(ParseCommandLine, OptionsComeAnywhereWithTheirValueNextOrAfterAnEqualsSign) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> outputs;
        int nuts;
        const char* owner;
        const char* paper;
    } cases[] = {
        {"options after the outputs",
         {"--sheet", "a.pdf", "--nuts", "2", "--owner", "X"},
         {"a.pdf"},
         2,
         "X",
         "A3"},
        {"options among the outputs",
         {"--sheet", "a.pdf", "--paper", "a2", "b.svg"},
         {"a.pdf", "b.svg"},
         1,
         "",
         "A2"},
        {"the command after its outputs", {"a.pdf", "--nuts=0", "--sheet"}, {"a.pdf"}, 0, "", "A3"},
        {"values after equals signs",
         {"--sheet", "--paper=A1", "--owner=A = B", "a.pdf"},
         {"a.pdf"},
         1,
         "A = B",
         "A1"},
        {"an empty value after an equals sign",
         {"--sheet", "--owner=", "a.pdf"},
         {"a.pdf"},
         1,
         "",
         "A3"},
        {"a value that begins with a dash",
         {"--sheet", "--owner", "-X-", "a.pdf"},
         {"a.pdf"},
         1,
         "-X-",
         "A3"},
        {"outputs after -- that begin with a dash",
         {"--sheet", "--", "-a.pdf", "--b.svg"},
         {"-a.pdf", "--b.svg"},
         1,
         "",
         "A3"},
        {"standard output among files",
         {"--sheet", "-", "a.pdf", "--format", "svg"},
         {"-", "a.pdf"},
         1,
         "",
         "A3"},
        {"standard output after --", {"--sheet", "--format=PNG", "--", "-"}, {"-"}, 1, "", "A3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<Command> command = ParseCommandLine(c.args);
        ASSERT_TRUE(command) << command.Reason();
        EXPECT_EQ(command->kind, CommandKind::kSheet);
        EXPECT_EQ(command->outputs, c.outputs);
        EXPECT_EQ(command->nuts, c.nuts);
        EXPECT_EQ(command->details.owner, c.owner);
        EXPECT_EQ(command->paper, c.paper);
    }
    const Result<Command> drawing = ParseCommandLine({"--format=dxf", "-", "--drawing=m20x140"});
    ASSERT_TRUE(drawing) << drawing.Reason();
    EXPECT_EQ(drawing->size, 3);
    EXPECT_EQ(drawing->length, 140);
    EXPECT_EQ(drawing->standardOutputFormat, OutputFormat::kDxf);
}

TEST(ParsePaper, TakesEveryPaperTheSheetOfAllSizesFitsAndNoOther) {
    int count = 0;
    const Paper* papers = PaperSizes(count);
    for (int i = 0; i < count; ++i) {
        const std::string name = papers[i].name;
        SCOPED_TRACE(name);
        Sheet sheet;
        SheetScale scale{};
        std::string error;
        const bool fits =
            LayoutAllSizes(AllStuds(), papers[i], DrawingDetails{}, sheet, scale, error);
        EXPECT_EQ(ParsePaper(name), fits ? name : "");
        std::string lower = name;
        lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
        EXPECT_EQ(ParsePaper(lower), fits ? name : "");
    }
    for (const char* name : {"", "A", "A5", "B4", "A3 ", "Letter"}) EXPECT_EQ(ParsePaper(name), "");
}

TEST(ParseCommandLine, TakesAnOutputOfEveryFormatOfTheTableAndRefusesOthersNamingThem) {
    for (const FormatEntry<OutputFormat>& entry : kOutputFormats) {
        const std::string out = std::string("out.") + entry.extension;
        SCOPED_TRACE(out);
        const Result<Command> command = ParseCommandLine({"--sheet", out});
        EXPECT_TRUE(command) << command.Reason();
        EXPECT_EQ(FormatOf(out), entry.format);
    }
    EXPECT_EQ(ParseCommandLine({"--sheet", "out.jpg"}).Reason(),
              "unknown output format of out.jpg (.dxf, .pdf, .svg, .png or .csv)");
    EXPECT_FALSE(ParseCommandLine({"--sheet", ".pdf"}));  // only an extension
}

}  // namespace
