#include "zorvix/snapshot.h"

#include <cstdlib>
#include <filesystem>

#include "toolkit/window.h"

void SaveSnapshot(TWindow& window, const char* displayFile) {
    const char* folder = std::getenv("ZORVIX_SNAPSHOT_DIR");
    if (!folder || !*folder || !displayFile) return;
    const std::filesystem::path name = std::filesystem::path(displayFile).filename();
    if (name.empty()) return;
    window.SaveClientImage((std::filesystem::path(folder) / name).string() + ".png");
}
