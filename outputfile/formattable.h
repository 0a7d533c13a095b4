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

// The format of the family that a name such as an option's value gives: "pdf", "PDF" or
// ".pdf"; nullopt for none.
template <typename Format>
std::optional<Format> FindFormatNamed(std::span<const FormatEntry<Format>> family,
                                      const std::string& name) {
    const std::string bare = name.starts_with('.') ? name.substr(1) : name;
    if (bare.empty() || bare.find_first_of("./") != std::string::npos) return std::nullopt;
    return FindFormat(family, "file." + bare);
}

enum class ListStyle {
    kExtensions,  // ".dxf, .pdf, .svg, .png or .csv"
    kNames,       // "dxf, pdf, svg, png or csv"
    kWithNotes,   // ".dxf (CAD, millimetres), .pdf, ..., or .csv (the parts list)"
};

// The family's formats as a list, for the help and the usage errors.
template <typename Format>
std::string ExtensionList(std::span<const FormatEntry<Format>> family,
                          ListStyle style = ListStyle::kExtensions) {
    const bool notes = style == ListStyle::kWithNotes;
    std::string list;
    for (size_t i = 0; i < family.size(); ++i) {
        if (i > 0) list += i + 1 < family.size() ? ", " : notes ? ", or " : " or ";
        if (style != ListStyle::kNames) list += '.';
        list += family[i].extension;
        if (notes && *family[i].note) list += std::string(" (") + family[i].note + ")";
    }
    return list;
}
