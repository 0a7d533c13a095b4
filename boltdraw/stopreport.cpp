// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/stopreport.h"

#include <cstdio>
#include <cstdlib>

void StopProgram(const char* text) {
    std::fflush(stdout);
    std::fprintf(stderr, "STOP %s statement executed\n", text);
    std::exit(0);
}

void InputError(ReadStatus status) {
    std::fflush(stdout);
    const char* text = status == ReadStatus::kEndOfInput ? " Konec vhodnih podatkov"
                                                         : " Napaka pri branju podatka";
    std::fprintf(stderr, "%s\n", text);
    std::exit(kInputErrorStatus);
}
