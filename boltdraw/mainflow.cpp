// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/mainflow.h"

#include <string>

#include "boltdraw/consolewriter.h"
#include "boltdraw/dimensions.h"
#include "boltdraw/drawing.h"
#include "boltdraw/geometry.h"
#include "boltdraw/operationprompts.h"
#include "boltdraw/stopreport.h"
#include "boltdraw/transform.h"
#include "boltdraw/view.h"
#include "libphfc/phigs.h"

namespace {

const char* const kOperationsMenu[5] = {
    "1 (skaliranje)",          "2 (translacija)",        "3 (rotacija okoli Z osi)",
    "4 (na zacetek programa)", "5 (izhod iz programa) ",
};

// Everything one load owns: the record, the tables, the matrix and the window half-size.
struct LoadedBolt {
    DimensionRecord record;
    BoltDrawing drawing;
    Matrix3 matrix;
    float halfSize;
};

void Require(ReadStatus status) {
    if (status != ReadStatus::kOk) InputError(status);
}

int AskBoltChoice(ConsoleWriter& out, std::istream& in) {
    out.Line("UPORABNIK NAJ IZBERE ENEGA IZMED VIJAKOV: ");
    out.Line("     ");
    for (int entry = 1; entry <= kBoltSizes; ++entry) {
        // "1  (M12) " ... "12 (M48) ": the number in three columns, then the size.
        std::string line = std::to_string(entry);
        line.resize(3, ' ');
        out.Line(line + "(" + DialogueSize(entry) + ") ");
    }
    int choice = 0;
    Require(ReadInteger(in, choice));
    if (DimensionFileName(choice) == nullptr) StopProgram("Podatek je bil nepravilno vstavljen! ");
    return choice;
}

void Load(int choice, LoadedBolt& bolt) {
    switch (LoadDimensions(DimensionFileName(choice), bolt.record)) {
    case LoadStatus::kOk: return;
    case LoadStatus::kCannotOpen: StopProgram("napaka pri odpiranju datoteke");
    case LoadStatus::kMalformed: InputError(ReadStatus::kMalformed);
    case LoadStatus::kEndOfInput: InputError(ReadStatus::kEndOfInput);
    }
}

void Build(ConsoleWriter& out, LoadedBolt& bolt) {
    out.Line("             ");
    BuildBolt(bolt.record, bolt.drawing);
    out.Lines(" ", 4);
    out.Lines(" ", 4);
}

// First drawing after a load: the window is sized before the library is opened.
void OpenGraphics(ConsoleWriter& out, LoadedBolt& bolt) {
    bolt.halfSize = WindowHalfSize(bolt.drawing, bolt.record.pointcount);
    popph_(1, 0);
    popwk_(1, "", 0, 5);
    float mapping[9] = {};
    OpenView(bolt.halfSize, mapping);
    PrintViewMapping(out, mapping);
}

float AskOperation(ConsoleWriter& out, std::istream& in) {
    out.Lines("   ", 20);
    out.Line("UPORABNIK NAJ IZBERE ENO OD SPODAJ NAVEDENIH OPERACIJ ");
    out.Line("       ");
    for (const char* entry : kOperationsMenu) out.Line(entry);
    float reply = 0.0f;
    Require(ReadReal(in, reply));
    return reply;
}

void CloseGraphics() {
    pclwk_(1);
    pclph_();
}

// Draws, then runs operations and redraws until option 4 closes the load's graphics.
void Operate(ConsoleWriter& out, std::istream& in, LoadedBolt& bolt) {
    for (;;) {
        DrawPicture(bolt.drawing);
        const float reply = AskOperation(out, in);
        if (reply == 1.0f) {
            Require(skalirna(bolt.matrix, out, in));
        } else if (reply == 2.0f) {
            Require(translacijska(bolt.matrix, out, in));
        } else if (reply == 3.0f) {
            Require(AskRotation(bolt.matrix, out, in));
        } else if (reply == 4.0f) {
            CloseGraphics();
            return;
        } else if (reply == 5.0f) {
            CloseGraphics();
            StopProgram(" Program se je prekinil! ");
        } else {
            StopProgram(" Podatek je bil nepravilno vstavljen! ");
        }
        ApplyMatrix(bolt.matrix, bolt.drawing, bolt.record.pointcount);
        pclear_();
    }
}

}  // namespace

void RunBoltdraw(std::istream& in, std::ostream& out) {
    ConsoleWriter console(out);
    console.Line("Dobrodosli v programu TRELOK!!! ");
    console.Line("     ");
    LoadedBolt bolt{};
    for (;;) {
        const int choice = AskBoltChoice(console, in);
        Load(choice, bolt);
        Build(console, bolt);
        OpenGraphics(console, bolt);
        Operate(console, in, bolt);
    }
}
