// SPDX-License-Identifier: GPL-2.0-or-later
// The viewer's application object: makes the viewer window and deletes the display file
// when that window closes, if the file is still the viewer's own.
#pragma once

#include "toolkit/application.h"

class TPhigsWindow;

class TDrawApp : public TApplication {
public:
    TDrawApp();
    ~TDrawApp() override;
    // Keeps the last snapshot, deletes the display file when it is still the one the viewer
    // opened (failure ignored), and always agrees.
    bool CanClose() override;

protected:
    void InitMainWindow() override;  // the viewer window "Zorvix daemon" as main window

private:
    TPhigsWindow* viewer_ = nullptr;  // the main window, owned by the application
};
