// SPDX-License-Identifier: GPL-2.0-or-later
#include "commands/exportcommand.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "boltdraw/dimensionsearch.h"
#include "commands/boundedwork.h"
#include "series/series.h"
#include "sheet/drawinglayout.h"
#include "sheet/output.h"
#include "sheet/sheetlayout.h"
#include "version.h"

namespace {

// "twelve" for the help's sentence on the sheet; digits past twenty.
std::string CountInWords(int count) {
    static const char* const kWords[] = {
        "no",       "one",     "two",     "three",     "four",     "five",     "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    return count >= 0 && count < static_cast<int>(std::size(kWords)) ? kWords[count]
                                                                     : std::to_string(count);
}

// The text broken at blanks into lines of at most the help's 88 columns.
std::string WrapLine(const std::string& line) {
    constexpr size_t kColumns = 88;
    std::string wrapped;
    size_t start = 0;
    while (line.size() - start > kColumns) {
        size_t cut = line.rfind(' ', start + kColumns);
        if (cut == std::string::npos || cut <= start) cut = line.find(' ', start + kColumns);
        if (cut == std::string::npos) break;
        wrapped += line.substr(start, cut - start) + "\n";
        start = cut + 1;
    }
    return wrapped + line.substr(start);
}

// The help, with the sizes and the standard taken from the series.
std::string Help() {
    return std::string("Writes true-scale engineering drawings of the ") + kStudStandard +
           " stud bolts " + SeriesSpan(" to ") +
           ".\n"
           "\n"
           "  boltdraw                         the console dialogue that draws on the screen\n"
           "  boltdraw --drawing SIZE OUT...   one stud with its nut at 1:1 on the smallest A "
           "sheet\n"
           "  boltdraw --drawing M20x140 OUT...  the same at the length 140 mm\n"
           "  boltdraw --sheet OUT...          all " +
           CountInWords(kSeriesSizes) +
           " sizes on one A3 sheet, with their table\n"
           "  boltdraw --sheet --paper A2 OUT...  the same on A2 (or A1, A0), at the scale it "
           "allows\n"
           "  boltdraw --help                  this text\n"
           "  boltdraw --version               the version\n"
           "\n" +
           WrapLine("SIZE is " + SeriesList() + " (in any case), or its number 1 to " +
                    std::to_string(kSeriesSizes)) +
           ", optionally with a length: M20x140, M20X140 or M20\u00D7140. The\n"
           "length L is whole millimetres, from 2b + 2r (both threads and both run-outs, rounded "
           "up)\n"
           "to 15 d; without one, the dimension file's L = 2b + n is drawn.\n"
           "\n"
           "Options, before or after the outputs, each with a value (--owner X or --owner=X; a\n"
           "field left out stays an empty box):\n"
           "  --nuts 0|1|2       nuts on the stud (default 1; 2: one at each end)\n"
           "  --material TEXT    the stud's material or property class (5.6, 8.8, 25CrMo4)\n"
           "  --nut-class TEXT   the nuts' property class (8, 10)\n"
           "  --owner TEXT       the legal owner\n"
           "  --number TEXT      the drawing's identification number\n"
           "  --revision TEXT    its revision\n"
           "  --creator TEXT     who made it\n"
           "  --approved TEXT    who approved it\n"
           "  --date YYYY-MM-DD  the date of issue (default today)\n"
           "  --status TEXT      the document status (default Draft)\n"
           "  --format FORMAT    the format of the output - (" +
           ExtensionList<OutputFormat>(kOutputFormats, ListStyle::kNames) +
           ")\n"
           "\n" +
           WrapLine("Each OUT's extension picks its format: " +
                    ExtensionList<OutputFormat>(kOutputFormats, ListStyle::kWithNotes) +
                    ". The dimension files " + SeriesFileSpan() +
                    " are found as the dialogue finds them. Each OUT is replaced only once it "
                    "is written complete. An OUT of - writes to standard output, in the format "
                    "--format names; after --, every argument is an OUT, even one that begins "
                    "with -.") +
           "\n"
           "\n"
           "Exit status: 0 done, 1 a file could not be read or written, or its values cannot make "
           "a\n"
           "bolt, 2 a usage error (a length outside its range included).\n";
}

std::string MadeBy() { return std::string("boltdraw ") + kProjectVersion; }

std::string LoadProblem(LoadStatus status, int savedErrno) {
    switch (status) {
    case LoadStatus::kOk: break;
    case LoadStatus::kCannotOpen:
        return savedErrno ? std::strerror(savedErrno) : "cannot be opened";
    case LoadStatus::kMalformed: return "a value is not a number";
    case LoadStatus::kEndOfInput: return "the file ends before its last value";
    }
    return "";
}

bool LoadSize(int number, BoltSize& size, std::ostream& err) {
    Result<BoltSize> loaded = ::LoadSize(number);
    if (loaded) {
        size = *std::move(loaded);
        return true;
    }
    err << "boltdraw: " << loaded.Reason() << "\n";
    return false;
}

// Every output is tried, a few at once (they share only the sheet, read-only); failures are
// reported in the order of the outputs, and the status says whether any failed.
int WriteAll(const Sheet& sheet, const Command& command, const std::string& title,
             std::ostream& err) {
    const std::vector<std::string>& outputs = command.outputs;
    const std::optional<OutputFormat> standardFormat = command.standardOutputFormat;
    const std::vector<std::string> errors =
        RunBounded(outputs.size(), JobsInFlight(), [&](size_t i) {
            std::string error;
            const std::string& out = outputs[i];
            const OutputFormat format = out == kStandardOutput ? *standardFormat : *FormatOf(out);
            WriteSheet(sheet, format, out, title, error);
            return error;
        });
    int status = 0;
    for (const std::string& error : errors) {
        if (error.empty()) continue;
        err << "boltdraw: " << error << "\n";
        status = 1;
    }
    return status;
}

// Today in the local time zone, as YYYY-MM-DD.
std::string Today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

DrawingDetails DetailsOf(const Command& command) {
    DrawingDetails details = command.details;
    if (details.date.empty()) details.date = Today();
    return details;
}

bool StudOf(const BoltSize& size, int length, int nuts, Stud& stud, std::ostream& err) {
    Result<Stud> made = ::StudOf(size, length, nuts);
    if (made) {
        stud = *std::move(made);
        return true;
    }
    err << "boltdraw: " << made.Reason() << "\n";
    return false;
}

int RunDrawing(const Command& command, std::ostream& err) {
    BoltSize size;
    if (!LoadSize(command.size, size, err)) return 1;
    Stud stud;
    if (!StudOf(size, command.length, command.nuts, stud, err)) return 1;
    if (const Status length = CheckLength(size, command.length); !length) {
        err << "boltdraw: " << length.Reason() << "; " << kSeeHelp << "\n";
        return 2;
    }
    const Result<Sheet> sheet = LayOutDrawingOf(stud, DetailsOf(command));
    if (!sheet) {
        err << "boltdraw: " << sheet.Reason() << "\n";
        return 1;
    }
    return WriteAll(*sheet, command, StudTitle(stud), err);
}

int RunSheet(const Command& command, std::ostream& err) {
    std::vector<Stud> studs(kSeriesSizes);
    bool loaded = true;
    for (int number = 1; number <= kSeriesSizes; ++number) {
        BoltSize size;
        loaded = LoadSize(number, size, err) &&
                 StudOf(size, 0, command.nuts, studs[number - 1], err) && loaded;
    }
    if (!loaded) return 1;
    Sheet sheet;
    SheetScale scale{};
    std::string error;
    if (!LayoutAllSizes(studs, *FindPaper(command.paper.c_str()), DetailsOf(command), sheet, scale,
                        error)) {
        err << "boltdraw: " << error << "\n";
        return 1;
    }
    return WriteAll(sheet, command,
                    std::string("Stud bolts ") + kStudStandard + " " + SeriesSpan(" to "), err);
}

}  // namespace

Result<BoltSize> LoadSize(int number) {
    const SeriesSize& row = kSeries[number - 1];
    const std::string fileName = row.fileName;
    BoltSize size;
    size.designation = row.designation;
    // Errors name the file where it was found, and a folder is no file to read.
    const std::string found = FindDimensionFile(fileName, CurrentDimensionFolders());
    std::error_code ignored;
    LoadStatus status = LoadStatus::kCannotOpen;
    int savedErrno = EISDIR;
    size.fileName = found;
    if (!std::filesystem::is_directory(found, ignored)) {
        errno = 0;
        status = LoadDimensions(found.c_str(), size.record);
        savedErrno = errno;
    }
    if (status != LoadStatus::kOk)
        return Failure{"cannot read " + found + ": " + LoadProblem(status, savedErrno)};
    return size;
}

Result<Stud> StudOf(const BoltSize& size, int length, int nuts) {
    std::string problem;
    std::optional<Stud> made = MakeStud(size, length, nuts, problem);
    if (!made) return Failure{"cannot draw " + size.fileName + ": " + problem};
    return *std::move(made);
}

Status CheckLength(const BoltSize& size, int length) {
    const LengthRange range = LengthRangeOf(size.record);
    if (length == 0 || (length >= range.least && length <= range.most)) return Done{};
    return Failure{size.designation + " \u00D7 " + std::to_string(length) + ": the length of an " +
                   size.designation + " stud is " + std::to_string(range.least) + " to " +
                   std::to_string(range.most) + " mm"};
}

Result<Sheet> LayOutDrawingOf(const Stud& stud, const DrawingDetails& details) {
    Sheet sheet;
    std::string error;
    if (!LayoutDrawing(stud, details, sheet, error))
        return Failure{stud.designation + ": " + error};
    return sheet;
}

int RunCommand(const Command& command, std::ostream& out, std::ostream& err) {
    switch (command.kind) {
    case CommandKind::kHelp: out << kUsage << "\n\n" << Help(); return 0;
    case CommandKind::kVersion: out << MadeBy() << "\n"; return 0;
    case CommandKind::kDrawing: return RunDrawing(command, err);
    case CommandKind::kSheet: return RunSheet(command, err);
    }
    return 2;
}
