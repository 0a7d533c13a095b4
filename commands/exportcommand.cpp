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
#include "sheet/drawinglayout.h"
#include "sheet/output.h"
#include "sheet/sheetlayout.h"
#include "version.h"

namespace {

constexpr char kHelp[] =
    "Writes true-scale engineering drawings of the DIN 2509 stud bolts M12 to M48.\n"
    "\n"
    "  boltdraw                         the console dialogue that draws on the screen\n"
    "  boltdraw --drawing SIZE OUT...   one stud with its nut at 1:1 on the smallest A sheet\n"
    "  boltdraw --drawing M20x140 OUT...  the same at the length 140 mm\n"
    "  boltdraw --sheet OUT...          all twelve sizes on one A3 sheet, with their table\n"
    "  boltdraw --sheet --paper A2 OUT...  the same on A2 (or A1, A0), at the scale it allows\n"
    "  boltdraw --model SIZE OUT...     the 3D model of the stud and its nuts (STEP, glTF, STL)\n"
    "  boltdraw --help                  this text\n"
    "  boltdraw --version               the version\n"
    "\n"
    "SIZE is M12, M16, M20, M24, M27, M30, M33, M36, M39, M42, M45 or M48 (in any case), or\n"
    "its number 1 to 12, optionally with a length: M20x140, M20X140 or M20\u00D7140. The\n"
    "length L is whole millimetres, from 2b + 2r (both threads and both run-outs, rounded up)\n"
    "to 15 d; without one, the dimension file's L = 2b + n is drawn.\n"
    "\n"
    "Options, before the outputs (each takes a value; a field left out stays an empty box):\n"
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
    "  --thread plain|modelled  plain (default): the thread zones are the cylinder d, coloured\n"
    "                     apart, the nut bored to D1; modelled: ISO 68-1 threads, 60 degrees,\n"
    "                     right-hand, along b and fading out over r, the nut threaded to match\n"
    "Its OUT's extension picks the format: .step or .stp (an AP214 assembly in millimetres,\n"
    "with names, colours and materials), .glb (glTF 2.0 binary, metres, +Y up) or .stl (binary,\n"
    "millimetres, one closed mesh a solid).\n"
    "\n"
    "Each OUT's extension picks its format: .dxf (CAD, millimetres), .pdf, .svg, .png (10\n"
    "pixels a millimetre), or .csv (the parts list; the sheet's holds one set a size). The\n"
    "dimension files M12.dat ... M48.dat are found as the dialogue finds them. Each OUT is\n"
    "replaced only once it is written complete.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written, or its values cannot make a\n"
    "bolt, 2 a usage error (a length outside its range included).\n";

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

bool LoadSize(int choice, BoltSize& size, std::ostream& err) {
    const std::string fileName = DimensionFileName(choice);
    size.designation = fileName.substr(0, fileName.find('.'));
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

// The stud of a loaded size, weighed in its materials for the parts list; false, with the
// file, the value and the reason, when its values cannot make a bolt.
bool StudOf(const BoltSize& size, int length, int nuts, const DrawingDetails& details, Stud& stud,
            std::ostream& err) {
    std::string problem;
    const std::optional<Stud> made = MakeStud(size, length, nuts, problem);
    if (!made) {
        err << "boltdraw: cannot draw " << size.fileName << ": " << problem << "\n";
        return false;
    }
    stud = *made;
    const PartMasses masses = MassesOf(stud, details.material, details.nutClass);
    stud.studMass = masses.stud;
    stud.nutMass = masses.nut;
    return true;
}

// The stud the command names, at its length; 0, or the exit status after saying what is wrong.
int CommandStud(const Command& command, Stud& stud, std::ostream& err) {
    BoltSize size;
    if (!LoadSize(command.size, size, err)) return 1;
    if (!StudOf(size, command.length, command.nuts, command.details, stud, err)) return 1;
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
    Stud stud;
    if (const int status = CommandStud(command, stud, err)) return status;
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
    std::vector<Stud> studs(kBoltSizes);
    bool loaded = true;
    for (int choice = 1; choice <= kBoltSizes; ++choice) {
        BoltSize size;
        loaded = LoadSize(choice, size, err) &&
                 StudOf(size, 0, command.nuts, command.details, studs[choice - 1], err) && loaded;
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
    return WriteAll(sheet, command.outputs, "Stud bolts DIN 2509 M12 to M48", err);
}

}  // namespace

int RunCommand(const Command& command, std::ostream& out, std::ostream& err) {
    switch (command.kind) {
    case CommandKind::kHelp: out << kUsage << "\n\n" << kHelp; return 0;
    case CommandKind::kVersion: out << MadeBy() << "\n"; return 0;
    case CommandKind::kDrawing: return RunDrawing(command, err);
    case CommandKind::kSheet: return RunSheet(command, err);
    case CommandKind::kModel: return RunModel(command, err);
    }
    return 2;
}
