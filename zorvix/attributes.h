// SPDX-License-Identifier: GPL-2.0-or-later
// Translating the attribute values of records into drawing-context values and back.
#pragma once

// Record line type 1 to 4 as a pen style; any other value keeps current.
int PenStyleFromRecord(int type, int current);
int RecordFromPenStyle(int style);  // pen style back to its record value 1 to 4

// Record alignment 1 to 3 as text-alignment flags; any other value keeps current.
unsigned AlignFromRecord(int alig, unsigned current);
int RecordFromAlign(unsigned flags);  // alignment flags back to the record value 1 to 3
