// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/mass.h"

#include <cctype>

#include "model/solids.h"

double DensityOf(const std::string& material) {
    // A2 or A4 as a word of its own: "A2", "A4-80", "1.4401 (A4)", not "A25".
    for (size_t i = 0; i + 1 < material.size(); ++i) {
        const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(material[i])));
        const char n = material[i + 1];
        const bool starts = i == 0 || !std::isalnum(static_cast<unsigned char>(material[i - 1]));
        const bool ends =
            i + 2 >= material.size() || !std::isdigit(static_cast<unsigned char>(material[i + 2]));
        if (a == 'A' && (n == '2' || n == '4') && starts && ends) return 7.93;
    }
    return 7.85;
}

double MassOf(double volume, const std::string& material) {
    return volume * DensityOf(material) * 1e-6;  // mm³ × g/cm³ = 1e-3 g = 1e-6 kg
}

PartMasses MassesOf(const Stud& stud, const std::string& material, const std::string& nutClass) {
    PartMasses masses{MassOf(VolumeOf(PlainStud(stud).shape), material), 0.0};
    if (stud.nuts > 0) masses.nut = MassOf(VolumeOf(PlainNut(stud).shape), nutClass);
    return masses;
}
