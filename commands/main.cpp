// SPDX-License-Identifier: GPL-2.0-or-later
// boltdraw: draws DIN 2509 stud bolts chosen at the console through the libphfc library, or,
// given a command, writes their engineering drawings to files.
#include <iostream>
#include <string>
#include <vector>

#include "commands/commandline.h"
#include "commands/exportcommand.h"
#include "boltdraw/mainflow.h"
#include "outputfile/tempcleanup.h"
#include "server/serve.h"

namespace {

int Serve(const std::vector<std::string>& args) {
    const Result<ServeOptions> options = ParseServeArguments(args);
    if (!options) {
        std::cerr << "boltdraw: " << options.Reason() << "; " << kSeeHelp << "\n";
        return 2;
    }
    return RunServer(*options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc <= 1) RunBoltdraw(std::cin, std::cout);
    if (std::string(argv[1]) == "--serve")
        return Serve(std::vector<std::string>(argv + 2, argv + argc));
    const Result<Command> command =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!command) {
        std::cerr << "boltdraw: " << command.Reason() << "; " << kSeeHelp << "\n";
        return 2;
    }
    RemoveTemporariesOnSignals();
    const int status = RunCommand(*command, std::cout, std::cerr);
    if (!std::cout.flush()) {
        std::cerr << "boltdraw: cannot write standard output\n";
        return 1;
    }
    return status;
}
