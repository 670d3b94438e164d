/*
 * Holds the choices that differ between INRA and the base system: the divisor for a nutrient's
 * numbers and the wording of the missing dry-matter warning. Both follow from the system that
 * profileOf stores.
 */
#include "core/optimiser/nutrient_profile.h"

#include <algorithm>
#include <cctype>

#include "core/common/ascii_case.h"
#include "core/optimiser/programme.h"

namespace navo {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return equalsIgnoringAsciiCase(a, b);
}

}  // namespace

// Whole names are compared, so in INRA "cp" gives 100 but "CP1" gives 1. copyNutrients divides by
// this factor, turning a CP limit of 1400 into 14, and buildProgramme multiplies by it again for
// ratios, so both must get the same answer for a name.
double NutrientProfile::scale(std::string_view name) const {
    if (!inra()) return nutrientScale(name);
    for (std::string_view n : {"VITA", "VITD"})
        if (sameIgnoringCase(name, n)) return 1000.0;
    for (std::string_view n : {"CP", "PDI", "PDIA"})
        if (sameIgnoringCase(name, n)) return 100.0;
    return 1.0;
}

std::string_view NutrientProfile::missingDryMatterText() const {
    if (inra())
        return "Besin Maddeleri listesinde Kuru Madde Oranı (KM, %) yok...\n\n"
               "NOT: Günde verilecek yem maddesi miktarları ve birim KM fiyatının\n"
               "hesaplanması için bu oran gerekli. Şimdi, havada kuru fiyatla, DM\n"
               "için bir çözüm elde edilecek. BM girişinde DM'i ekleyerek yeni\n"
               "bir çözüm elde ediniz.";
    return "Besin Maddeleri listesinde Kuru Madde Oranı (KM, %) yok...\n\n"
           "NOT: Günde verilecek yem maddesi miktarları ve birim KM fiyatının\n"
           "hesaplanması için bu oran gerekli. Şimdi, havada kuru fiyatla, KM\n"
           "için bir çözüm elde edilecek. BM girişinde KM'yi ekleyerek yeni\n"
           "bir çözüm elde ediniz.";
}

// Folds every system other than INRA into Base, so testing inra() is enough to tell the profiles
// apart.
NutrientProfile profileOf(NutrientSystem nutrientSystem) {
    return NutrientProfile{nutrientSystem == NutrientSystem::Inra ? NutrientSystem::Inra
                                                                  : NutrientSystem::Base};
}

}  // namespace navo
