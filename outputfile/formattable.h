// SPDX-License-Identifier: GPL-2.0-or-later
// A family of output formats as one table, each format picked by its file name's extension:
// the drawings' (sheet/output.h), the viewer's pictures (zorvix/pictureformat.h), and any
// family added beside them. One rule reads the extension for all of them.
#pragma once

#include <optional>
#include <span>
#include <string>

// The extension of the path's last name, without its dot and in ASCII lower case: "pdf" for
// "out/M20.PDF". Empty when the name has none, or is only an extension (".pdf", "out/.pdf"),
// which names no file of its own.
std::string ExtensionOf(const std::string& path);

template <typename Format>
struct FormatEntry {
    Format format;
    const char* extension;  // lower case, without the dot: "pdf"
    const char* note;       // what the help says of it, or empty: "CAD, millimetres"
};

// The format of the family that the path's extension names; nullopt for none.
template <typename Format>
std::optional<Format> FindFormat(std::span<const FormatEntry<Format>> family,
                                 const std::string& path) {
    const std::string extension = ExtensionOf(path);
    for (const FormatEntry<Format>& entry : family) {
        if (extension == entry.extension) return entry.format;
    }
    return std::nullopt;
}

// The family's extensions as a list: ".dxf, .pdf, .svg, .png or .csv". With notes, each
// extension is followed by its note in parentheses and the last by ", or".
template <typename Format>
std::string ExtensionList(std::span<const FormatEntry<Format>> family, bool withNotes = false) {
    std::string list;
    for (size_t i = 0; i < family.size(); ++i) {
        if (i > 0) list += i + 1 < family.size() ? ", " : withNotes ? ", or " : " or ";
        list += std::string(".") + family[i].extension;
        if (withNotes && *family[i].note) list += std::string(" (") + family[i].note + ")";
    }
    return list;
}
