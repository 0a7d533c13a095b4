// SPDX-License-Identifier: GPL-2.0-or-later
#include "sheet/wording.h"

#include "series/series.h"
#include "sheet/text.h"
#include "sheet/tolerances.h"

namespace {

constexpr const char* kDash = " \u2013 ";
constexpr const char* kOrderOptions =
    "the designation (--material, --nut-class, --finish and --certificate together)";

std::string Number(double value) { return FormatValue(static_cast<float>(value)); }

// What the stud, its nuts and their finish and papers are made of: " – 8.8, 2 × ISO 4032 M20 –
// 8; hot-dip galvanized ISO 10684; EN 10204 3.1", the nuts' part given by nuts.
std::string OrderClauses(const DrawingDetails& d, const std::string& nuts) {
    std::string text;
    if (!d.material.empty()) text += kDash + d.material;
    if (!nuts.empty()) {
        text += ", " + nuts;
        if (!d.nutClass.empty()) text += kDash + d.nutClass;
    }
    if (!d.finish.empty()) text += "; " + d.finish;
    if (!d.certificate.empty()) text += "; " + d.certificate;
    return text;
}

// The notes that the buyer's options give, then the rules that hold for every dimension.
void AddOrderNotes(std::vector<Note>& notes, const DrawingDetails& d) {
    if (!d.finish.empty()) notes.push_back({"Finish: " + d.finish, "--finish"});
    if (!d.certificate.empty())
        notes.push_back({"Inspection document " + d.certificate, "--certificate"});
    if (!d.marking.empty()) notes.push_back({"Marking: " + d.marking, "--marking"});
    notes.push_back({"Other tolerances ISO 4759-1", ""});
    notes.push_back({"Dimensions in mm", ""});
}

}  // namespace

std::string ThreadNote(const Stud& stud) {
    return stud.designation + "\u00D7" + Number(stud.pitch) + "-6g";
}

std::string LengthWithTolerance(const Stud& stud) {
    return Number(stud.length) + " \u00B1" + Number(ToleranceGrade16(stud.length) / 2.0);
}

std::string ShankDiameter(const Stud& stud) { return "\u2300" + Number(stud.d) + " h13"; }

Wording WordingOf(const Stud& stud, const DrawingDetails& details) {
    Wording w;
    w.title = StudTitle(stud);
    const bool special = !IsStandardLength(stud.length);
    const std::string b = Number(stud.b);
    std::string nuts;
    if (stud.nuts > 0) {
        nuts = std::to_string(stud.nuts) + " \u00D7 " + kNutStandard + " " + stud.designation;
    }
    w.designation = std::string(kStudStandard) + " " + FullDesignation(stud) + " (b = " + b + ")" +
                    (special ? ", special length" : "") + OrderClauses(details, nuts);
    w.designationSource = kOrderOptions;
    w.notes = {
        {"Thread " + ThreadNote(stud) + " (ISO 965-1), b = " + b + " at both ends", ""},
        {"Shank full-bodied, turned: d h13", ""},
        {"Thread run-out at most r = " + Number(stud.runout) + " (DIN 76-1)", ""},
        {"Ends chamfered 45\u00B0 to the minor diameter (ISO 4753)", ""},
        {std::string("Length L js16 (") + kStudStandard + ")", ""},
    };
    if (special) {
        w.notes.push_back(
            {std::string("Special length: ") + kStudStandard + " lists L in steps of 5 mm", ""});
    }
    AddOrderNotes(w.notes, details);
    return w;
}

Wording WordingOfSizes(const std::vector<Stud>& studs, const DrawingDetails& details) {
    Wording w;
    const std::string range = studs.front().designation + " to " + studs.back().designation;
    w.title = std::string("Stud bolts ") + kStudStandard + " " + range;
    w.designation =
        std::string(kStudStandard) + " " + range +
        OrderClauses(details, studs.front().nuts > 0 ? std::string(kNutStandard) + " nuts" : "");
    w.designationSource = kOrderOptions;
    w.notes = {
        {"Threads ISO 965-1 M\u00D7P-6g (P: see the table), b at both ends", ""},
        {"Shanks full-bodied, turned: d h13", ""},
        {"Thread run-outs at most r (DIN 76-1)", ""},
        {"Ends chamfered 45\u00B0 to the minor diameter (ISO 4753)", ""},
        {std::string("Lengths L js16 (") + kStudStandard + ")", ""},
    };
    AddOrderNotes(w.notes, details);
    return w;
}
