#include "commands/exportcommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "boltdraw/dimensionsearch.h"
#include "commands/boundedwork.h"
#include "sheet/drawinglayout.h"
#include "sheet/output.h"
#include "sheet/sheetlayout.h"
#include "version.h"

namespace {

constexpr char kHelp[] =
    "Writes true-scale engineering drawings of the DIN 2509 stud bolts M12 to M48.\n"
    "\n"
    "  boltdraw                         the console dialogue that draws on the screen\n"
    "  boltdraw --drawing SIZE OUT...   one size at 1:1 on the smallest A sheet that holds it\n"
    "  boltdraw --sheet OUT...          all twelve sizes on one A3 sheet, with their table\n"
    "  boltdraw --sheet --paper A2 OUT...  the same on A2 (or A1, A0), at the scale it allows\n"
    "  boltdraw --help                  this text\n"
    "  boltdraw --version               the version\n"
    "\n"
    "SIZE is M12, M16, M20, M24, M27, M30, M33, M36, M39, M42, M45 or M48 (in any case), or\n"
    "its number 1 to 12. Each OUT's extension picks its format: .dxf (CAD, millimetres),\n"
    ".pdf, .svg, or .png (10 pixels a millimetre). The dimension files M12.dat ... M48.dat are\n"
    "found as the dialogue finds them. Each OUT is replaced only once it is written complete.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 a usage error.\n";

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
    if (!std::filesystem::is_directory(found, ignored)) {
        errno = 0;
        status = LoadDimensions(found.c_str(), size.record);
        savedErrno = errno;
    }
    if (status == LoadStatus::kOk) return true;
    err << "boltdraw: cannot read " << found << ": " << LoadProblem(status, savedErrno) << "\n";
    return false;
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
    int status = 0;
    for (const std::string& error : errors) {
        if (error.empty()) continue;
        err << "boltdraw: " << error << "\n";
        status = 1;
    }
    return status;
}

int RunDrawing(const Command& command, std::ostream& err) {
    BoltSize size;
    if (!LoadSize(command.size, size, err)) return 1;
    Sheet sheet;
    std::string error;
    if (!LayoutDrawing(size, MadeBy(), sheet, error)) {
        err << "boltdraw: " << size.designation << ": " << error << "\n";
        return 1;
    }
    return WriteAll(sheet, command.outputs, "Stud bolt DIN 2509 " + FullDesignation(size), err);
}

int RunSheet(const Command& command, std::ostream& err) {
    std::vector<BoltSize> sizes(kBoltSizes);
    bool loaded = true;
    for (int choice = 1; choice <= kBoltSizes; ++choice)
        loaded = LoadSize(choice, sizes[choice - 1], err) && loaded;
    if (!loaded) return 1;
    Sheet sheet;
    SheetScale scale{};
    std::string error;
    if (!LayoutAllSizes(sizes, *FindPaper(command.paper.c_str()), MadeBy(), sheet, scale, error)) {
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
    }
    return 2;
}
