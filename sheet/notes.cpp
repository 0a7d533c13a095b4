// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/notes.h"

#include <algorithm>

#include "sheet/cell.h"
#include "sheet/lettering.h"
#include "sheet/text.h"

namespace {

// A note lettered at 3.5 mm, in one line or two, or at 2.5 mm in two.
std::optional<Lettered> LetterNote(const Note& note, double width) {
    const double room = BlockHeight(Lettered{kValueHeight, {"", ""}});
    return LetterText(CleanText(note.text), kValueHeight, width, room, true);
}

// Between two notes, so that a wrapped note reads as one.
constexpr double kNoteGap = 1.5;

// Each note's first baseline below the one before it: its lines' spacing and the gap.
double Advance(const Lettered& lettered) {
    return LineSpacing(lettered.height) * static_cast<double>(lettered.lines.size()) + kNoteGap;
}

// Each note's lettering and the top its ascent starts from, the first at 0, going down.
struct Placed {
    const Note* note;
    std::optional<Lettered> lettered;
    double top;
};

std::vector<Placed> Place(const std::vector<Note>& notes, double width) {
    std::vector<Placed> placed;
    double top = 0.0;
    for (const Note& note : notes) {
        placed.push_back(Placed{&note, LetterNote(note, width), top});
        if (placed.back().lettered) top -= Advance(*placed.back().lettered);
    }
    return placed;
}

}  // namespace

double NotesHeight(const std::vector<Note>& notes, double width) {
    double bottom = 0.0;
    for (const Placed& p : Place(notes, width)) {
        if (p.lettered) bottom = std::min(bottom, p.top - BlockHeight(*p.lettered));
    }
    return -bottom;
}

void AddNotes(SheetBuilder& builder, Vec2 topLeft, double width, const std::vector<Note>& notes) {
    for (const Placed& p : Place(notes, width)) {
        if (!p.lettered) {
            builder.Refuse(
                TooLong(CellText{"", p.note->text, kValueHeight, p.note->source}, width));
            continue;
        }
        const double h = p.lettered->height;
        double baseline = topLeft.y + p.top - AscentOf(h);
        for (const std::string& line : p.lettered->lines) {
            builder.AddText(LineClass::kRule, Vec2{topLeft.x, baseline}, h, HAlign::kLeft,
                            VAlign::kBaseline, line);
            baseline -= LineSpacing(h);
        }
    }
}
