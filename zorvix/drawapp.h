// The viewer's application object: makes the viewer window and deletes the display file
// when that window closes.
#pragma once

#include "toolkit/application.h"

class TDrawApp : public TApplication {
public:
    TDrawApp();
    ~TDrawApp() override;
    // Saves the snapshot, deletes the display file (failure ignored) and always agrees.
    bool CanClose() override;

protected:
    void InitMainWindow() override;  // the viewer window "Zorvix daemon" as main window
};
