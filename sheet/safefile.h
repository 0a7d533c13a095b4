// Writing a whole file so that its target is either left as it was or replaced complete.
#pragma once

#include <string>

// Writes bytes to a new temporary file in path's folder, flushes it to disk and renames it
// over path. False, with the system's reason, on any failure; the temporary file is removed.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& reason);
