// SPDX-License-Identifier: LGPL-2.1-or-later
// Numbered library errors with fixed messages, and the checks that output operations share.
#pragma once

constexpr int kErrorCount = 9;

enum ErrorNumber : int {
    kPhigsNotOpen = 0,
    kWsNotOpen = 1,
    kWsCannotOpen = 2,
    kWrongState = 3,
    kInvalidWsType = 4,
    kPhigsAlreadyOpen = 5,
    kBadColourIndex = 6,
    kBadFontIndex = 7,
    kWsIdInUse = 8,
};

const char* ErrorMessage(int number);  // fixed message, empty for an unknown number

// Common start of output and attribute operations: PHIGS closed ends the program with
// error 0; no current workstation reports error 4 and answers false.
bool ReadyForOutput();
