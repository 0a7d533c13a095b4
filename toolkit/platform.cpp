// SPDX-License-Identifier: GPL-2.0-or-later
#include "toolkit/platform.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QtMessageHandler previousHandler = nullptr;

// Offscreen windows cannot propagate size hints; Qt says so on every show.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("does not support propagateSizeHints()"))) return;
    if (previousHandler) {
        previousHandler(type, context, text);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt warns without XDG_RUNTIME_DIR; a folder of our own, made once per user, keeps it quiet.
void EnsureRuntimeDir() {
    if (IsSet("XDG_RUNTIME_DIR")) return;
    const char* tmp = std::getenv("TMPDIR");
    std::string dir =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/zorvix-runtime-" + std::to_string(getuid());
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return;
    struct stat st {};
    // Use it only when it is really ours and private, as Qt itself demands.
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return;
    if ((st.st_mode & 0077) != 0 && chmod(dir.c_str(), 0700) != 0) return;
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

}  // namespace

void PreparePlatform() {
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EnsureRuntimeDir();
    static bool installed = false;
    if (!installed) {
        previousHandler = qInstallMessageHandler(FilterMessages);
        installed = true;
    }
}

bool IsHeadless() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }
