// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/dxfwriter.h"

#include <cstdio>

namespace {

constexpr int kHandle = 5;
constexpr int kOwner = 330;
constexpr int kOwnedEntry = 350;  // a dictionary's soft-owner pointer to an entry
constexpr int kHardOwnedEntry = 360;

std::string Formatted(int gc, const std::string& value) {
    char code[8];
    std::snprintf(code, sizeof code, "%3d\n", gc);
    return code + value + '\n';
}

std::string Formatted(const std::vector<DxfWriter::Group>& groups) {
    std::string out;
    for (const auto& [gc, value] : groups) out += Formatted(gc, value);
    return out;
}

}  // namespace

// dxflib opens its own stream on the name given; nothing is written there.
DxfWriter::DxfWriter(DL_Codes::version version) : DL_WriterA("/dev/null", version) {}

std::string DxfWriter::Real(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", value);
    std::string s(text);
    // Trailing zeros say nothing; one digit stays after the point.
    while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    if (s == "-0.0") s = "0.0";
    return s;
}

void DxfWriter::dxfReal(int gc, double value) const { dxfString(gc, Real(value)); }

void DxfWriter::dxfInt(int gc, int value) const { dxfString(gc, std::to_string(value)); }

void DxfWriter::dxfHex(int gc, int value) const {
    char text[32];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    dxfString(gc, text);
}

void DxfWriter::dxfString(int gc, const char* value) const { dxfString(gc, std::string(value)); }

// Writes the group, and after an object's handle the owner its dictionary gave it.
void DxfWriter::dxfString(int gc, const std::string& value) const {
    out_ += Formatted(gc, value);
    if (!owningObjects_) return;
    if (gc == 0) currentHandle_.clear();
    if (gc == kHandle) {
        currentHandle_ = value;
        const auto owner = owners_.find(value);
        if (owner != owners_.end()) out_ += Formatted(kOwner, owner->second);
    }
    if ((gc == kOwnedEntry || gc == kHardOwnedEntry) && !currentHandle_.empty()) {
        owners_.emplace(value, currentHandle_);
    }
}

bool DxfWriter::InsertAfter(size_t from, int gc, const std::string& value,
                            const std::vector<Group>& groups) {
    const size_t at = Find(from, gc, value);
    if (at == std::string::npos) return false;
    out_.insert(at + Formatted(gc, value).size(), Formatted(groups));
    return true;
}

bool DxfWriter::InsertBefore(size_t from, int gc, const std::string& value,
                             const std::vector<Group>& groups) {
    const size_t at = Find(from, gc, value);
    if (at == std::string::npos) return false;
    out_.insert(at, Formatted(groups));
    return true;
}

bool DxfWriter::Replace(size_t from, int gc, const std::string& value,
                        const std::string& newValue) {
    const size_t at = Find(from, gc, value);
    if (at == std::string::npos) return false;
    const std::string group = Formatted(gc, value);
    out_.replace(at, group.size(), Formatted(gc, newValue));
    return true;
}

bool DxfWriter::Erase(size_t from, const std::vector<Group>& groups) {
    const std::string run = Formatted(groups);
    for (size_t at = out_.find(run, from); at != std::string::npos; at = out_.find(run, at + 1)) {
        if (at == 0 || out_[at - 1] == '\n') {
            out_.erase(at, run.size());
            return true;
        }
    }
    return false;
}

bool DxfWriter::EraseRecord(size_t from, int gc, const std::string& value) {
    const size_t at = Find(from, gc, value);
    if (at == std::string::npos) return false;
    const std::string start = Formatted(0, "");  // "  0\n\n" less its value: the code line
    const std::string code = start.substr(0, start.find('\n') + 1);
    const size_t begin = out_.rfind("\n" + code, at);
    if (begin == std::string::npos) return false;
    // The last record written ends where the bytes do.
    size_t end = out_.find("\n" + code, at + 1);
    if (end == std::string::npos) end = out_.size() - 1;
    out_.erase(begin + 1, end - begin);
    return true;
}

// The group's two lines at the start of a line: a code line holds a number, so no other pair of
// lines reads the same.
size_t DxfWriter::Find(size_t from, int gc, const std::string& value) const {
    const std::string group = Formatted(gc, value);
    for (size_t at = out_.find(group, from); at != std::string::npos;
         at = out_.find(group, at + 1)) {
        if (at == 0 || out_[at - 1] == '\n') return at;
    }
    return std::string::npos;
}
