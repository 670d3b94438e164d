/*
 * Lists a state's numbers for a caller by passing each name and value to a callback. Plain members
 * get their names from the X-macro lists that declare them, so a variable added to an existing
 * list is reported with no change here. Array members get names put together at run time from a
 * prefix, the acid's code and a suffix.
 */
#include "core/nutrition/nasem/nasem_state.h"

#include <string>

namespace navo {

namespace {

// The fatty-acid values of the diet or a feed, by the one naming rule: "<prefix><acid>In" for the
// intake, "<prefix>Dig<acid>In" for the digested amount.
void visitFattyAcids(std::string_view prefix, const auto& intakes, const auto& digested, const auto& visit) {
    for (std::size_t i = 0; i < kFattyAcidCount; ++i) {
        const std::string acid(kFattyAcidNames[i]);
        visit(std::string(prefix) + acid + "In", intakes[i]);
        visit(std::string(prefix) + "Dig" + acid + "In", digested[i]);
    }
}

}  // namespace

// Many names view a temporary string that dies when the call returns, so a visitor that keeps
// names must copy them.
void forEachNasemValue(const NasemState& s, const std::function<void(std::string_view, double)>& visit) {
    const NasemAnimal& a = s.animal;
#define NASEM_VISIT(name) visit(#name, a.name);
    NASEM_ANIMAL_INPUTS(NASEM_VISIT)
#undef NASEM_VISIT
    const NasemVariables& v = s.v;
#define NASEM_VISIT(name) visit(#name, v.name);
    NASEM_DIET_VARIABLES(NASEM_VISIT)
    NASEM_INFUSION_VARIABLES(NASEM_VISIT)
    NASEM_DIGESTION_VARIABLES(NASEM_VISIT)
    NASEM_SUPPLY_VARIABLES(NASEM_VISIT)
    NASEM_PRODUCTION_VARIABLES(NASEM_VISIT)
    NASEM_PROTEIN_USE_VARIABLES(NASEM_VISIT)
    NASEM_ENERGY_USE_VARIABLES(NASEM_VISIT)
    NASEM_MINERAL_VARIABLES(NASEM_VISIT)
    NASEM_AMINO_REQUIREMENT_VARIABLES(NASEM_VISIT)
    NASEM_EXCRETION_VARIABLES(NASEM_VISIT)
#undef NASEM_VISIT
    visitFattyAcids("Dt_", v.Dt_FAIn_of, v.Dt_DigFAIn_of, visit);
    for (std::size_t i = 0; i < kAminoAcidCount; ++i) {
        const std::string aa(kAminoAcidNames[i]);
#define NASEM_VISIT(member, prefix, suffix) visit(prefix + aa + suffix, v.member[i]);
        NASEM_AMINO_FAMILIES(NASEM_VISIT)
#undef NASEM_VISIT
        if (i != static_cast<std::size_t>(AminoAcid::Arg)) {
            // This name holds the code twice, as in Trg_AbsHis_NPxprtHis, which a single prefix
            // and suffix cannot give.
            visit("Trg_Abs" + aa + "_NPxprt" + aa, v.Trg_AbsAA_NPxprt[i]);
            visit("Trg_Abs" + aa + "_g", v.Trg_AbsAA_g[i]);
        }
    }
    const NasemInfusionRow& inf = s.infusion;
// The tag keeps row fields apart from model variables of the same name, such as Inf_KdCPB and
// Inf_dcRUP.
#define NASEM_VISIT(name) visit(#name "[Rumen]", inf.name);
    NASEM_INFUSION_FIELDS(NASEM_VISIT)
#undef NASEM_VISIT
    for (std::size_t i = 0; i < kAminoAcidCount; ++i)
        visit("Inf_" + std::string(kAminoAcidNames[i]) + "_g[Rumen]", inf.Inf_AA_g[i]);

    for (std::size_t n = 0; n < s.feeds.size(); ++n) {
        const NasemFeedRow& r = s.feeds[n];
        const std::string at = "[" + std::to_string(n + 1) + "]";
        // Takes the same arguments as visit, so visitFattyAcids can use it unchanged; the first
        // feed's Dt_DMIn_ClfLiq becomes Dt_DMIn_ClfLiq[1], distinct from the diet total.
        auto feedValue = [&](std::string_view name, double value) { visit(std::string(name) + at, value); };
        for (std::size_t c = 0; c < kFdCodeCount; ++c) feedValue(kFdCodeNames[c], r.feed.values[c]);
        feedValue("Fd_Price", r.feed.Fd_Price);
#define NASEM_VISIT(name) feedValue(#name, r.name);
        NASEM_FEED_DERIVED(NASEM_VISIT)
        NASEM_FEED_INTAKES(NASEM_VISIT)
#undef NASEM_VISIT
        visitFattyAcids("Fd_", r.Fd_FAIn_of, r.Fd_DigFAIn_of, feedValue);
        // These families are in no X-macro list, so a new one needs its own line here.
        for (std::size_t i = 0; i < kAminoAcidCount; ++i) {
            const std::string aa(kAminoAcidNames[i]);
            feedValue("Fd_" + aa + "t_CP", r.Fd_AAt_CP[i]);
            feedValue("Fd_" + aa + "In", r.Fd_AAIn[i]);
            feedValue("Fd_" + aa + "RUPIn", r.Fd_AARUPIn[i]);
            feedValue("Fd_Id" + aa + "RUPIn", r.Fd_IdAARUPIn[i]);
        }
    }
}

}  // namespace navo
