// SPDX-License-Identifier: GPL-2.0-or-later
// The 3D model of a stud and its nuts, built from the drawing's own stud, written as STEP, glTF
// binary or STL. This header is the folder's whole public face: no OCCT type shows here.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/modelformat.h"
#include "sheet/stud.h"

enum class ThreadKind { kPlain, kModelled };

// "plain" or "modelled"; nullopt for anything else.
std::optional<ThreadKind> ThreadKindOf(const std::string& text);

struct ModelRequest {
    Stud stud;
    ThreadKind thread = ThreadKind::kPlain;
    std::string material;  // the stud's material or property class, as --material gives it
    std::string nutClass;  // the nuts' property class, as --nut-class gives it
};

class StudAssembly {
public:
    // The solids of the request, each checked; nullptr, with the reason, when a solid fails
    // the check (nothing is then written).
    static std::unique_ptr<StudAssembly> Build(const ModelRequest& request, std::string& error);
    ~StudAssembly();
    StudAssembly(const StudAssembly&) = delete;
    StudAssembly& operator=(const StudAssembly&) = delete;

    // The whole file in that format; false, with the reason, on failure. Several threads may
    // write the same assembly at once.
    bool WriteBytes(ModelFormat format, std::string& bytes, std::string& error) const;
    // Writes path in the format of its extension through outputfile/: replaced whole or left
    // as it was; false, with "cannot write PATH: reason", on failure.
    bool WriteFile(const std::string& path, std::string& error) const;

    // The assembly's name: "Stud bolt DIN 2509 M20 × 140 with 2 × ISO 4032 M20".
    const std::string& Name() const;

    struct Parts;

private:
    explicit StudAssembly(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};
