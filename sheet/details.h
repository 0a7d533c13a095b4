// SPDX-License-Identifier: GPL-2.0-or-later
// What the user says about a drawing beyond the bolt: the title block's document fields and the
// parts' materials, finish, inspection document and marking. An empty field stays an empty box, to
// be filled in by hand.
#pragma once

#include <string>

struct DrawingDetails {
    std::string owner;   // legal owner
    std::string number;  // identification (drawing) number
    std::string revision;
    std::string creator;
    std::string approver;
    std::string date;  // of issue, YYYY-MM-DD
    std::string status = "Draft";
    std::string material;  // the stud's material or property class: "8.8", "25CrMo4"
    std::string nutClass;  // the nut's property class: "8"
    std::string finish;    // coating or surface with its standard: "hot-dip galvanized ISO 10684"
    std::string certificate;  // the inspection document: "EN 10204 3.1"
    std::string marking;      // what the parts are marked with
    double reduction = 0.0;   // the drawing's scale 1:reduction; 0 chooses 1:1 or 1:2
};
