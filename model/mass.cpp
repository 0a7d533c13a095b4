// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/mass.h"

#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <mutex>
#include <numbers>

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

namespace {

// The exact bits of the values, one after another: the key of a remembered volume.
std::string KeyOf(std::initializer_list<double> values) {
    std::string key;
    for (const double value : values) {
        char exact[32];
        std::snprintf(exact, sizeof exact, "%a\n", value);
        key += exact;
    }
    return key;
}

// The volume weigh gives for key, weighed once and then remembered (the server weighs from
// several threads at once, and OCCT takes some 15 ms a solid).
template <typename Weigh>
double RememberedVolume(const std::string& key, Weigh weigh) {
    static std::mutex mutex;
    static std::map<std::string, double> known;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        const auto found = known.find(key);
        if (found != known.end()) return found->second;
    }
    const double volume = weigh();
    const std::lock_guard<std::mutex> lock(mutex);
    // A bound on what a server fed many dimension files keeps: some 100 bytes each.
    if (known.size() >= 10000) known.clear();
    return known.emplace(key, volume).first->second;
}

}  // namespace

double PlainStudVolume(const Stud& stud) {
    // The plain stud is the cylinder d between its two chamfers, which do not change with the
    // length (nor does the crest's split at b change the volume): one stud of each size is
    // weighed, at a length of its own, and the cylinder of d over the difference is added.
    Stud reference = stud;
    reference.length = 2.0 * stud.b + stud.d;
    const double referenceVolume =
        RememberedVolume("stud\n" + KeyOf({stud.d, stud.minor, stud.b, reference.length}),
                         [&] { return VolumeOf(PlainStud(reference).shape); });
    const double area = std::numbers::pi * stud.d * stud.d / 4.0;
    return referenceVolume + area * (stud.length - reference.length);
}

double PlainNutVolume(const Stud& stud) {
    return RememberedVolume("nut\n" + KeyOf({stud.d, stud.pitch, stud.acrossFlats, stud.nutHeight}),
                            [&] { return VolumeOf(PlainNut(stud).shape); });
}

PartMasses MassesOf(const Stud& stud, const std::string& material, const std::string& nutClass) {
    PartMasses masses{MassOf(PlainStudVolume(stud), material), 0.0};
    if (stud.nuts > 0) masses.nut = MassOf(PlainNutVolume(stud), nutClass);
    return masses;
}
