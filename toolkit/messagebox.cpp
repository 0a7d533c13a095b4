// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <memory>

#include "toolkit/messages.h"
#include "toolkit/platform.h"

namespace {

void WriteToStandardError(const char* text, const char* caption) {
    if (caption) std::fprintf(stderr, "%s: ", caption);
    std::fprintf(stderr, "%s\n", text ? text : "");
    std::fflush(stderr);
}

int ShowModal(QWidget* owner, const char* text, const char* caption, unsigned style) {
    QMessageBox box(owner);
    box.setIcon((style & 0xf0) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon);
    box.setText(QString::fromLocal8Bit(text ? text : ""));
    if (caption) box.setWindowTitle(QString::fromLocal8Bit(caption));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}

}  // namespace

int ShowMessageBox(QWidget* owner, const char* text, const char* caption, unsigned style) {
    // A box needs an application; a program without one (the launcher) gets one for the moment.
    static int argc = 1;
    static char name[] = "zorvix";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> temporary;
    if (!QApplication::instance()) {
        PreparePlatform();
        temporary = std::make_unique<QApplication>(argc, argv);
    }
    if (IsHeadless()) {
        WriteToStandardError(text, caption);
        return IDOK;
    }
    return ShowModal(owner, text, caption, style);
}
