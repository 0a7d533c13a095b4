// SPDX-License-Identifier: GPL-2.0-or-later
// The real boltdraw with the real zorvix first on PATH, headless, in a folder of its own: the
// dimension files, TMPDIR, a private runtime folder and a folder for the viewers' snapshots.
#pragma once

#include <QImage>
#include <string>
#include <sys/types.h>
#include <vector>

#include "common/programrun.h"
#include "common/scratchdir.h"

inline constexpr int kBoundMs = 20000;
inline constexpr char kOperationsMenuEnd[] = "5 (izhod iz programa)";
inline constexpr char kBoltMenuEnd[] = "12 (M48)";
inline constexpr char kStopQuit[] = "STOP  Program se je prekinil!  statement executed\n";

// "M12" ... "M48" for choices 1 to 12.
std::string SizeName(int choice);

// Answers a size at the size menu and waits for the operations menu: the bolt is drawn then.
bool LoadSize(RunningProgram& boltdraw, int choice);
// Answers 4 (back to the sizes) and waits for the size menu.
bool ReturnToSizes(RunningProgram& boltdraw);
// Answers one operation and its values, and waits for the operations menu after the redraw.
bool Operate(RunningProgram& boltdraw, const std::string& replies);

class BoltSession {
public:
    BoltSession();
    // Ends, by pid, any viewer still running on one of the session's display files.
    ~BoltSession();
    BoltSession(const BoltSession&) = delete;
    BoltSession& operator=(const BoltSession&) = delete;

    // boltdraw in the folder, with pipes on its standard input and output.
    ProgramStart Program() const;
    // Runs boltdraw on the whole input at once.
    RunResult Run(const std::string& input) const;

    std::string Folder() const { return dir_.Path().string(); }
    std::string TmpDir() const { return dir_.File("tmp"); }
    std::string SnapshotDir() const { return dir_.File("snapshots"); }
    std::string DataFile(int choice) const { return dir_.File(SizeName(choice) + ".dat"); }

    // Names of the entries of TMPDIR and of the snapshot folder, sorted.
    std::vector<std::string> DisplayFiles() const;
    std::vector<std::string> Snapshots() const;
    // Viewer processes whose command line names a file in TMPDIR.
    std::vector<pid_t> Viewers() const;
    bool WaitForViewersGone() const;
    // Waits until exactly count viewers run; false after the bound.
    bool WaitForViewerCount(size_t count) const;
    // A picture of the snapshot folder (a name Snapshots() lists), read once all viewers ended.
    QImage Snapshot(const std::string& name) const;

private:
    ScratchDir dir_{"boltdraw-system"};
};
