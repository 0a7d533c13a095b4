// SPDX-License-Identifier: GPL-2.0-or-later
// Lettering to ISO 3098: the heights of its series, the face's extents, widths measured in the
// face that every back end draws with (Liberation Sans, metric-compatible with CAD's Arial), and
// texts wrapped to fit a box.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Capital heights of the ISO 3098 series that the sheets use, the least first.
inline constexpr double kLetteringHeights[] = {2.5, 3.5, 5.0, 7.0};
inline constexpr double kLeastLettering = 2.5;
inline constexpr int kMostLines = 2;

// Baseline to baseline of a text's lines (ISO 3098: 10/7 of the height).
double LineSpacing(double height);

// How far the face reaches above and below its baseline, at that capital height.
double AscentOf(double height);
double DescentOf(double height);

// The text as the face draws it: the diameter sign, which it lacks, as the letter Ø it resembles.
std::string FaceText(const std::string& text);

// The advance of a text at that capital height, in millimetres, as cairo lays out the face.
double TextWidth(const std::string& text, double height);

struct Lettered {
    double height;                   // capital height
    std::vector<std::string> lines;  // top first
};

// The height of a block of lines from the topmost ascent to the lowest descent.
double BlockHeight(const Lettered& lettered);

// The text at the largest height of the series, from preferred down to 2.5 mm, at which it takes
// one line of the width; failing that, at which it wraps at blanks into two lines that fit the
// width and the room's height. nullopt when not even two lines at 2.5 mm hold it. With
// wrapFirst, two lines at a height come before one line at a smaller one.
std::optional<Lettered> LetterText(const std::string& text, double preferred, double width,
                                   double room, bool wrapFirst = false);

// How many characters of the text fit into two lines of that width at 2.5 mm.
int CharactersThatFit(const std::string& text, double width);
