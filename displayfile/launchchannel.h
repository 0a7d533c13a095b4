// SPDX-License-Identifier: LGPL-2.1-or-later
// The launch command's one side channel: "zorvix -d FILE" writes the process id of the
// viewer copy it started, in decimal and a line feed, to the pipe this variable names, so
// the library can end that copy when its own writes have failed.
#pragma once

namespace displayfile {

constexpr const char* kViewerPidFdVariable = "ZORVIX_PID_FD";

}  // namespace displayfile
