// SPDX-License-Identifier: GPL-2.0-or-later
#include "boltdraw/operationprompts.h"

ReadStatus skalirna(Matrix3& matrix, ConsoleWriter& out, std::istream& in) {
    out.Lines(" ", 2);
    out.Line("UPORABNIK NAJ VNESE FAKTOR SKALIRANJA ");
    float factor = 0.0f;
    const ReadStatus status = ReadReal(in, factor);
    if (status == ReadStatus::kOk) FillScaling(matrix, factor);
    return status;
}

ReadStatus translacijska(Matrix3& matrix, ConsoleWriter& out, std::istream& in) {
    out.Lines(" ", 2);
    out.Line("UPORABNIK NAJ VNESE FAKTORJE TRANSLACIJE V SMERI X,Y");
    float shift[2] = {0.0f, 0.0f};
    const ReadStatus status = ReadReals(in, shift, 2);
    if (status != ReadStatus::kOk) return status;
    out.Lines(" ", 2);
    FillTranslation(matrix, shift[0], shift[1]);
    return status;
}

ReadStatus AskRotation(Matrix3& matrix, ConsoleWriter& out, std::istream& in) {
    out.Line("UPORABNIK NAJ PODA KOT V STOPINJAH OKOLI Z-OSI");
    float angle = 0.0f;
    const ReadStatus status = ReadReal(in, angle);
    if (status == ReadStatus::kOk) rotz(matrix, angle);
    return status;
}
