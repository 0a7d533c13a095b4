// SPDX-License-Identifier: GPL-2.0-or-later
// The mass of each part: its solid's volume times the density of its material. The parts list
// of the drawings and the 3D model take it from here.
#pragma once

#include <string>

#include "sheet/stud.h"

// g/cm³: 7.93 for the stainless steels A2 and A4 (a material or class that names them, such as
// "A2-70" or "A4-80"), 7.85 for every other steel.
double DensityOf(const std::string& material);

// kg of a part of this volume in mm³.
double MassOf(double volume, const std::string& material);

struct PartMasses {
    double stud;  // kg, one stud
    double nut;   // kg, one nut; 0 without nuts
};

// mm³ of the plain stud and of the plain nut, as BRepGProp weighs their solids (model/solids.h):
// the solids are built and weighed once for each size, so that a server drawing one size at many
// lengths does not pay OCCT for each.
double PlainStudVolume(const Stud& stud);
double PlainNutVolume(const Stud& stud);

// The masses of the plain parts (thread zone at d, nut bored to D1).
PartMasses MassesOf(const Stud& stud, const std::string& material, const std::string& nutClass);
