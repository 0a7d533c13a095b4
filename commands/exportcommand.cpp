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
#include "model/mass.h"
#include "model/model.h"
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
           "  boltdraw --model SIZE OUT...     the 3D model of the stud and its nuts\n"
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
           "Options, before the outputs (each takes a value; a field left out stays an empty "
           "box):\n"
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
           "\n"
           "--model takes --nuts, --material and --nut-class, and\n"
           "  --thread plain|modelled  plain (default): the thread zones are the cylinder d,\n"
           "                     coloured apart, the nut bored to D1; modelled: ISO 68-1 threads,\n"
           "                     60 degrees, right-hand, along b and fading out over r, the nut\n"
           "                     threaded to match\n" +
           WrapLine("Its OUT's extension picks the model's format: " +
                    ExtensionList<ModelFormat>(kModelFormats, true) + ".") +
           "\n\n" +
           WrapLine("Each OUT's extension picks its format: " +
                    ExtensionList<OutputFormat>(kOutputFormats, true) + ". The dimension files " +
                    SeriesFileSpan() +
                    " are found as the dialogue finds them. Each OUT is replaced only once it "
                    "is written complete.") +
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

// The size of the series with that number (from 1).
bool LoadSize(int number, BoltSize& size, std::ostream& err) {
    const SeriesSize& row = kSeries[number - 1];
    const std::string fileName = row.fileName;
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
    if (status == LoadStatus::kOk) return true;
    err << "boltdraw: cannot read " << found << ": " << LoadProblem(status, savedErrno) << "\n";
    return false;
}

// The failures of the outputs, in their order; the status says whether any failed.
int ReportFailures(const std::vector<std::string>& errors, std::ostream& err) {
    int status = 0;
    for (const std::string& error : errors) {
        if (error.empty()) continue;
        err << "boltdraw: " << error << "\n";
        status = 1;
    }
    return status;
}

// Every output is tried, a few at once (they share only the sheet, read-only); failures are
// reported in the order of the outputs, and the status says whether any failed.
int WriteAll(const Sheet& sheet, const std::vector<std::string>& outputs, const std::string& title,
             std::ostream& err) {
    const std::vector<std::string> errors =
        RunBounded(outputs.size(), JobsInFlight(), [&](size_t i) {
            std::string error;
            WriteSheet(sheet, *FormatOf(outputs[i]), outputs[i], title, error);
            return error;
        });
    return ReportFailures(errors, err);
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

// The stud of a loaded size; false, with the file, the value and the reason, when its values
// cannot make a bolt.
bool StudOf(const BoltSize& size, int length, int nuts, Stud& stud, std::ostream& err) {
    std::string problem;
    const std::optional<Stud> made = MakeStud(size, length, nuts, problem);
    if (!made) {
        err << "boltdraw: cannot draw " << size.fileName << ": " << problem << "\n";
        return false;
    }
    stud = *made;
    return true;
}

// Weighs the studs in their materials for the parts list, a few at once (each takes the 3D
// model's solids, some 60 ms).
void Weigh(std::vector<Stud>& studs, const DrawingDetails& details) {
    RunBounded(studs.size(), JobsInFlight(), [&](size_t i) {
        const PartMasses masses = MassesOf(studs[i], details.material, details.nutClass);
        studs[i].studMass = masses.stud;
        studs[i].nutMass = masses.nut;
        return std::string();
    });
}

// The stud the command names, at its length; 0, or the exit status after saying what is wrong.
int CommandStud(const Command& command, Stud& stud, std::ostream& err) {
    BoltSize size;
    if (!LoadSize(command.size, size, err)) return 1;
    if (!StudOf(size, command.length, command.nuts, stud, err)) return 1;
    if (command.length != 0) {
        const LengthRange range = LengthRangeOf(size.record);
        if (command.length < range.least || command.length > range.most) {
            err << "boltdraw: " << size.designation << " \u00D7 " << command.length
                << ": the length of an " << size.designation << " stud is " << range.least << " to "
                << range.most << " mm; " << kUsage << "\n";
            return 2;
        }
    }
    return 0;
}

int RunDrawing(const Command& command, std::ostream& err) {
    std::vector<Stud> studs(1);
    if (const int status = CommandStud(command, studs[0], err)) return status;
    Weigh(studs, command.details);
    const Stud& stud = studs[0];
    Sheet sheet;
    std::string error;
    if (!LayoutDrawing(stud, DetailsOf(command), sheet, error)) {
        err << "boltdraw: " << stud.designation << ": " << error << "\n";
        return 1;
    }
    return WriteAll(sheet, command.outputs, StudTitle(stud), err);
}

// The solids are built once and written to the outputs a few at once; a solid that fails its
// check writes nothing.
int RunModel(const Command& command, std::ostream& err) {
    ModelRequest request;
    if (const int status = CommandStud(command, request.stud, err)) return status;
    request.thread = command.thread;
    request.material = command.details.material;
    request.nutClass = command.details.nutClass;
    std::string error;
    const std::unique_ptr<StudAssembly> model = StudAssembly::Build(request, error);
    if (!model) {
        err << "boltdraw: cannot model " << FullDesignation(request.stud) << ": " << error << "\n";
        return 1;
    }
    const std::vector<std::string> errors =
        RunBounded(command.outputs.size(), JobsInFlight(), [&](size_t i) {
            std::string failure;
            model->WriteFile(command.outputs[i], failure);
            return failure;
        });
    return ReportFailures(errors, err);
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
    Weigh(studs, command.details);
    Sheet sheet;
    SheetScale scale{};
    std::string error;
    if (!LayoutAllSizes(studs, *FindPaper(command.paper.c_str()), DetailsOf(command), sheet, scale,
                        error)) {
        err << "boltdraw: " << error << "\n";
        return 1;
    }
    return WriteAll(sheet, command.outputs,
                    std::string("Stud bolts ") + kStudStandard + " " + SeriesSpan(" to "), err);
}

}  // namespace

int RunCommand(const Command& command, std::ostream& out, std::ostream& err) {
    switch (command.kind) {
    case CommandKind::kHelp: out << kUsage << "\n\n" << Help(); return 0;
    case CommandKind::kVersion: out << MadeBy() << "\n"; return 0;
    case CommandKind::kDrawing: return RunDrawing(command, err);
    case CommandKind::kSheet: return RunSheet(command, err);
    case CommandKind::kModel: return RunModel(command, err);
    }
    return 2;
}
