// SPDX-License-Identifier: LGPL-2.1-or-later
#include "libphfc/errors.h"

#include <cstdio>
#include <cstdlib>

#include "libphfc/phigs.h"
#include "libphfc/state.h"

namespace {

const char kMessages[kErrorCount][100] = {
    "PHIGS is not opened",
    "Workstation is not opened",
    "Workstation could not be opened. Open PHIGS first",
    "PHIGS not in proper state (PHCL, WSCL, ... )",
    "Invalid workstation type",
    "PHIGS already opened",
    "The color index is not correct",
    "The font index is not correct",
    "Workstation ID is already in use",
};

}  // namespace

const char* ErrorMessage(int number) {
    if (number < 0 || number >= kErrorCount) return "";
    return kMessages[number];
}

void dispError(int number) {
    std::printf("Error %d: %s\n", number, ErrorMessage(number));
    std::fflush(stdout);  // keeps the report in order with the program's other output
    if (errFile != 0) phigserror(number, ErrorMessage(number));
}

void phigserror(int number, const char* message) {
    if (message == nullptr) message = "";
    std::printf("Napaka %d: %s\n", number, message);
    std::fflush(stdout);
    if (fperr != nullptr) std::fprintf(fperr, "Napaka %d: %s\n", number, message);
}

bool ReadyForOutput() {
    if (openPhigs == 0) {
        dispError(kPhigsNotOpen);
        std::exit(1);
    }
    if (curWS == -1) {
        dispError(kInvalidWsType);
        return false;
    }
    return true;
}
