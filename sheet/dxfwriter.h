// SPDX-License-Identifier: GPL-2.0-or-later
// dxflib's ASCII writer collecting the groups in memory, so that the file is written in one
// piece, beside its target, by the caller. It adds what dxflib's own writers leave out: each
// object's owner, and groups an entity writer has no parameter for.
#pragma once

#include <dxflib/dl_writer_ascii.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class DxfWriter : public DL_WriterA {
public:
    using Group = std::pair<int, std::string>;

    explicit DxfWriter(DL_Codes::version version);

    // A real as written: nine decimals at most, trailing zeros dropped.
    static std::string Real(double value);

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;

    // From here on, each object's handle is followed by its owner: the dictionary that names it.
    // dxflib's objects section lists each object in its dictionary before the object itself.
    void OwnObjectsByTheirDictionaries() { owningObjects_ = true; }

    // Where the next group will be written.
    size_t Position() const { return out_.size(); }
    // Puts the groups right after, or right before, the first group of this code and value
    // written since the position; false when there is none.
    bool InsertAfter(size_t from, int gc, const std::string& value,
                     const std::vector<Group>& groups);
    bool InsertBefore(size_t from, int gc, const std::string& value,
                      const std::vector<Group>& groups);

    // Gives the first group of this code and value written since the position a new value;
    // false when there is none.
    bool Replace(size_t from, int gc, const std::string& value, const std::string& newValue);
    // Takes out the groups, written in a row since the position; false when they are not there.
    bool Erase(size_t from, const std::vector<Group>& groups);
    // Takes out the whole record (from its group 0 to the next) that holds the first group of
    // this code and value written since the position; false when there is none.
    bool EraseRecord(size_t from, int gc, const std::string& value);

    // Where the first group of this code and value written since the position is; npos if none.
    size_t Find(size_t from, int gc, const std::string& value) const;

    std::string& Bytes() { return out_; }

private:
    mutable std::string out_;
    bool owningObjects_ = false;
    mutable std::string currentHandle_;
    mutable std::map<std::string, std::string> owners_;  // object handle -> dictionary handle
};
