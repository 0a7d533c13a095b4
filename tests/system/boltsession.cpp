// SPDX-License-Identifier: GPL-2.0-or-later
#include "system/boltsession.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "common/processscan.h"

namespace {

std::vector<std::string> EntryNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string SizeName(int choice) {
    static const char* const kNames[] = {"M12", "M16", "M20", "M24", "M27", "M30",
                                         "M33", "M36", "M39", "M42", "M45", "M48"};
    return choice >= 1 && choice <= 12 ? kNames[choice - 1] : "";
}

bool LoadSize(RunningProgram& boltdraw, int choice) {
    return WriteInput(boltdraw, std::to_string(choice) + "\n") &&
           ReadOutputUntil(boltdraw, kOperationsMenuEnd, kBoundMs);
}

bool ReturnToSizes(RunningProgram& boltdraw) {
    return WriteInput(boltdraw, "4\n") && ReadOutputUntil(boltdraw, kBoltMenuEnd, kBoundMs);
}

bool Operate(RunningProgram& boltdraw, const std::string& replies) {
    return WriteInput(boltdraw, replies) && ReadOutputUntil(boltdraw, kOperationsMenuEnd, kBoundMs);
}

BoltSession::BoltSession() {
    namespace fs = std::filesystem;
    for (int choice = 1; choice <= 12; ++choice)
        fs::copy_file(fs::path(BOLTDRAW_SOURCE_DIR) / "data" / (SizeName(choice) + ".dat"),
                      DataFile(choice));
    fs::create_directory(TmpDir());
    fs::create_directory(SnapshotDir());
    fs::create_directory(dir_.File("runtime"));
    fs::permissions(dir_.File("runtime"), fs::perms::owner_all, fs::perm_options::replace);
}

BoltSession::~BoltSession() {
    for (const pid_t viewer : Viewers()) kill(viewer, SIGKILL);
    WaitForViewersGone();
}

ProgramStart BoltSession::Program() const {
    ProgramStart run{BoltdrawPath(), {BoltdrawPath()}, HeadlessEnv(SnapshotDir())};
    run.env["QT_QPA_PLATFORM"] = std::nullopt;  // the viewer picks offscreen by itself
    run.env["TMPDIR"] = TmpDir();
    run.env["BOLTDRAW_DATA"] = std::nullopt;  // only the session folder's files are found
    run.env["XDG_RUNTIME_DIR"] = dir_.File("runtime");
    const char* path = std::getenv("PATH");
    run.env["PATH"] = std::string(BOLTDRAW_BIN_DIR) + (path ? std::string(":") + path : "");
    run.withInputPipe = true;
    run.withOutputPipe = true;
    run.workDir = Folder();
    return run;
}

RunResult BoltSession::Run(const std::string& input) const {
    RunningProgram running = StartProgram(Program());
    WriteInput(running, input);
    return FinishProgram(running, kBoundMs);
}

std::vector<std::string> BoltSession::DisplayFiles() const { return EntryNames(TmpDir()); }

std::vector<std::string> BoltSession::Snapshots() const { return EntryNames(SnapshotDir()); }

std::vector<pid_t> BoltSession::Viewers() const { return ProcessesMentioning(TmpDir() + "/"); }

bool BoltSession::WaitForViewersGone() const {
    return WaitForNoProcessMentioning(TmpDir() + "/", kBoundMs);
}

bool BoltSession::WaitForViewerCount(size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
    while (Viewers().size() != count) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

QImage BoltSession::Snapshot(const std::string& name) const {
    WaitForViewersGone();  // a viewer writes its snapshot as it closes
    const std::string path = SnapshotDir() + "/" + name;
    return QImage(QString::fromStdString(path));
}
