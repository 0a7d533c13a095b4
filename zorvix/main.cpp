// SPDX-License-Identifier: GPL-2.0-or-later
// The program entry of zorvix: the viewer window, the launcher, or an export without a window.
#include <cstdio>

#include "zorvix/commandline.h"
#include "zorvix/drawapp.h"
#include "zorvix/fileexport.h"
#include "zorvix/launcher.h"
#include "zorvix/pfile.h"
#include "toolkit/termination.h"

namespace {

int RunViewer(const char* file) {
    pfile = file;
    int status = 0;
    {
        TDrawApp app;
        status = app.Run();
    }
    EndByCaughtSignal();  // closed by a termination signal: end by it, as without a handler
    return status;
}

}  // namespace

int OwlMain(int argc, char* argv[]) {
    const TCommand command = ReadCommandLine(argc, argv);
    switch (command.mode) {
    case TCommand::Mode::kViewer: return RunViewer(command.file);
    case TCommand::Mode::kLauncher: return RunLauncher(argv[0], command.file);
    case TCommand::Mode::kExport:
        return ExportDisplayFile(command.file, command.out, command.size, command.background);
    case TCommand::Mode::kHelp: PrintHelp(stdout); return 0;
    case TCommand::Mode::kVersion: PrintVersion(stdout); return 0;
    case TCommand::Mode::kUsageError: break;
    }
    std::fprintf(stderr, "zorvix: %s\n", command.error.c_str());
    PrintUsage(stderr);
    return 2;
}

int main(int argc, char* argv[]) { return OwlMain(argc, argv); }
