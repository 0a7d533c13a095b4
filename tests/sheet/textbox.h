// SPDX-License-Identifier: GPL-2.0-or-later
// A text's extent measured as cairo draws it, apart from the layout's own measuring: the advance
// of the face the back ends draw with, from its descent to its ascent.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

struct TextExtent {
    double width;    // x_advance, millimetres
    double ascent;   // above the baseline
    double descent;  // below it
};

inline TextExtent MeasureText(const std::string& text, double capHeight) {
    static const auto surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>(
        cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy);
    static const auto cr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>(
        cairo_create(surface.get()), cairo_destroy);
    cairo_select_font_face(cr.get(), "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr.get(), 100.0);
    cairo_text_extents_t h;
    cairo_text_extents(cr.get(), "H", &h);
    const double mmPerUnit = capHeight / h.height;
    // The face has no diameter sign; the drawings letter it as the Ø it resembles.
    std::string drawn = text;
    for (size_t at = drawn.find("\u2300"); at != std::string::npos; at = drawn.find("\u2300"))
        drawn.replace(at, 3, "\u00D8");
    cairo_text_extents_t extents;
    cairo_text_extents(cr.get(), drawn.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr.get(), &font);
    return TextExtent{extents.x_advance * mmPerUnit, font.ascent * mmPerUnit,
                      font.descent * mmPerUnit};
}
