// SPDX-License-Identifier: GPL-2.0-or-later
#include "zorvix/commandline.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "toolkit/window.h"
#include "version.h"
#include "zorvix/fileexport.h"

namespace {

using Mode = TCommand::Mode;

constexpr char kDefaultFile[] = "c:/phigs.tmp";
constexpr int kMaxSide = kMaxClientSide;  // pixels, the same bound as the window's

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

TCommand OfMode(Mode mode) {
    TCommand command;
    command.mode = mode;
    return command;
}

TCommand UsageError(std::string error) {
    TCommand command = OfMode(Mode::kUsageError);
    command.error = std::move(error);
    return command;
}

// "WxH" with each side a whole number from 1 to kMaxSide.
bool ReadSize(std::string_view text, TSize& size) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto side = [](std::string_view digits, int& value) {
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size() && value >= 1 &&
               value <= kMaxSide;
    };
    return side(text.substr(0, x), size.cx) && side(text.substr(x + 1), size.cy);
}

// An option's value: what follows "=" in the same argument, or the next argument.
bool TakeValue(std::string_view arg, std::string_view name, int argc, char* argv[], int& i,
               std::string& value) {
    if (arg.size() > name.size()) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= argc) return false;
    value = argv[++i];
    return true;
}

bool IsOption(std::string_view arg, std::string_view name) {
    return arg == name || (StartsWith(arg, name) && arg[name.size()] == '=');
}

// [--size WxH] --export OUT FILE, options in any order before FILE; or --help, --version.
TCommand ReadOptions(int argc, char* argv[]) {
    TCommand command = OfMode(Mode::kExport);
    command.size = kExportDefaultSize;
    bool exporting = false, sized = false, lookSet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string value;
        if (arg == "--help") return OfMode(Mode::kHelp);
        if (arg == "--version") return OfMode(Mode::kVersion);
        if (IsOption(arg, "--export")) {
            if (!TakeValue(arg, "--export", argc, argv, i, command.out) || command.out.empty())
                return UsageError("--export needs the name of the picture file");
            exporting = true;
        } else if (IsOption(arg, "--size")) {
            if (!TakeValue(arg, "--size", argc, argv, i, value) || !ReadSize(value, command.size))
                return UsageError("--size needs WIDTHxHEIGHT, each from 1 to " +
                                  std::to_string(kMaxSide));
            sized = true;
        } else if (IsOption(arg, "--background")) {
            if (!TakeValue(arg, "--background", argc, argv, i, value) ||
                (value != "black" && value != "white"))
                return UsageError("--background needs black or white");
            command.background = value == "white" ? TBackground::kWhite : TBackground::kBlack;
            lookSet = true;
        } else if (StartsWith(arg, "-") && arg != "-") {
            return UsageError("unknown option '" + std::string(arg) + "'");
        } else if (i != argc - 1) {
            return UsageError("the display file comes last, once");
        } else {
            command.file = argv[i];
        }
    }
    if (!exporting && lookSet) return UsageError("--background goes with --export");
    if (!exporting) return UsageError(sized ? "--size goes with --export" : "nothing to do");
    if (!command.file) return UsageError("--export needs a display file to read");
    return command;
}

}  // namespace

TCommand ReadCommandLine(int argc, char* argv[]) {
    if (argc > 1 && std::strncmp(argv[1], "-d", 2) == 0) {
        // A lone "-d..." names no file: treating it as the file would start launchers without end.
        if (argc != 3) return UsageError("-d needs exactly one display file");
        TCommand command = OfMode(Mode::kLauncher);
        command.file = argv[2];
        return command;
    }
    for (int i = 1; i < argc; ++i)
        if (StartsWith(argv[i], "--")) return ReadOptions(argc, argv);
    if (argc == 2 && argv[1][0] == '-' && argv[1][1] != '\0')
        return UsageError("unknown option '" + std::string(argv[1]) + "'");
    TCommand command = OfMode(Mode::kViewer);
    if (argc <= 1) command.file = kDefaultFile;
    if (argc == 2) command.file = argv[1];
    return command;
}

void PrintUsage(std::FILE* to) {
    std::fputs(
        "usage: zorvix [FILE] | zorvix -d FILE | zorvix [--size WxH] [--background black|white] "
        "--export OUT FILE | "
        "zorvix --help | zorvix --version\n",
        to);
}

void PrintHelp(std::FILE* to) {
    PrintUsage(to);
    std::fputs(
        "\n"
        "Shows a display file and follows it as it grows, until its CLOSE record.\n"
        "\n"
        "  zorvix FILE            the viewer window on FILE; closing it deletes FILE when it\n"
        "                         is still the display file it opened and begins with OPEN\n"
        "  zorvix -d FILE         starts a detached viewer on FILE, returns once it is up\n"
        "  zorvix --export OUT FILE\n"
        "                         writes the picture a viewer shows of FILE at its CLOSE (or\n"
        "                         end) to OUT, without a window; FILE '-' is standard input,\n"
        "                         and FILE is only read. OUT's extension picks the format:\n"
        "                         .png (the viewer's pixels), .svg or .pdf (vector)\n"
        "  --size WxH             the client area to draw in, default 800x600\n"
        "  --background black|white\n"
        "                         the picture's background, default black; on white, white\n"
        "                         items are drawn black and light colours darkened\n"
        "  --help, --version      this text; the version\n"
        "\n"
        "With ZORVIX_SNAPSHOT_DIR set, a viewer keeps FILE-01.png, FILE-02.png, ... there:\n"
        "one picture of each drawing it showed.\n"
        "Exit status: 0 done, 1 a file could not be read or written, 2 a usage error.\n"
        "\n"
        "In the window: wheel zooms about the cursor, left or middle drag pans, Shift-drag\n"
        "measures (Esc ends it); + or = and - zoom, Ctrl+0 back to 1:1, F fits the drawing.\n",
        to);
}

void PrintVersion(std::FILE* to) { std::fprintf(to, "zorvix %s\n", kProjectVersion); }
