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

int main(int argc, char** argv) {
    if (argc <= 1) RunBoltdraw(std::cin, std::cout);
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
