// SPDX-License-Identifier: GPL-2.0-or-later
// Test harness for the library: a private temporary directory used as TMPDIR, the stand-in
// server first on PATH, the streams it kept, and running a piece of code in a child process.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/readfile.h"
#include "common/scratchdir.h"

struct LaunchRecord {
    std::string args;      // argv joined with '|'
    long long size;        // display file size at launch
    std::string mode;      // permission bits, octal
    std::set<int> fds;     // descriptors the server was started with, its id channel aside
    bool pidPipe = false;  // it was handed the pipe for the viewer's process id
};

struct ChildResult {
    int status;       // exit status, or 128 + signal
    std::string out;  // everything written to standard output
    std::string err;  // and to standard error
};

// Runs body in a forked child with standard output and error captured; the child ends with
// status 0 when body returns.
ChildResult RunInChild(const std::function<void()>& body);

std::set<int> OpenDescriptors();  // of this process

class DisplayFileTest : public ::testing::Test {
protected:
    void SetUp() override;

    std::string Stream(int launch = 1) const;    // whole stream of the n-th display file
    std::string NewBytes(int launch = 1);        // bytes appended since the last call
    std::vector<LaunchRecord> Launches() const;  // one per start of the server
    std::string DisplayFileName(int launch = 1) const;

    ScratchDir scratch_{"phfc-test"};
    std::string dir_;     // the test's own directory, scratch_'s path
    std::string tmpDir_;  // TMPDIR
private:
    std::map<int, std::size_t> seen_;  // bytes of each stream already returned by NewBytes
};

// Opens PHIGS and workstation 1 of type 5 (800 x 600 on 15 inches) and drops OPEN and
// TEXT HEIGHT from NewBytes.
class OpenWorkstationTest : public DisplayFileTest {
protected:
    void SetUp() override;
};
