// SPDX-License-Identifier: GPL-2.0-or-later
// The application: makes the Qt application, builds the main window, runs the message loop.
#pragma once

#include <memory>
#include <string>

#include "toolkit/framewindow.h"

class QApplication;

class TApplication {
public:
    explicit TApplication(const char* name);
    virtual ~TApplication();  // deletes the main window, then the Qt application

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Builds, creates and shows the main window and runs the loop until it is destroyed.
    int Run();
    // Asked when the main window is to close; by default the main window's own check.
    virtual bool CanClose();

    void SetMainWindow(TFrameWindow* window);  // takes ownership
    TFrameWindow* GetMainWindow() const { return mainWindow_.get(); }
    const char* GetName() const { return name_.c_str(); }

    static TApplication* Current();  // the application of this process, or null

protected:
    virtual void InitMainWindow();

private:
    std::string name_;
    int argc_ = 1;
    char* argv_[2] = {};
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<TFrameWindow> mainWindow_;
};
