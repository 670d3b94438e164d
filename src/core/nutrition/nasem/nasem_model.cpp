/*
 * Turns an input into a finished evaluation state, or into a failure carrying the message for the
 * user. The initial state comes first: it settles counts, share total, options and body weights,
 * cleans the pregnancy days and normalises the shares. The range checks follow, and the stages run
 * only when both have passed. The stages share one NasemState by reference and hand their results
 * on through its fields, so they depend on the order in which they are called.
 */
#include "core/nutrition/nasem/nasem_model.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/nutrition/nasem/nasem_animal_form.h"
#include "core/nutrition/nasem/nasem_stages.h"

namespace navo {

namespace {

NasemFailure failure(NasemError error, std::string message) {
    return {error, std::move(message)};
}

// Why a run does not start on numbers the window would refuse: an intake of nothing (or of no
// number), a negative or endless share or price, an animal of 1e30 kg. Nothing when it may start.
std::optional<NasemFailure> rangeFailure(const NasemInput& input) {
    // The test is written as a negated acceptance because a NaN fails each comparison and so is
    // refused too.
    if (!(input.intake > 0 && input.intake <= kMaxNasemIntake))
        return failure(NasemError::NoIntake, "Kuru madde tüketimi 0'dan büyük ve en çok " +
                                                 std::to_string(static_cast<int>(kMaxNasemIntake)) +
                                                 " kg/gün olmalıdır.");
    // Indexes shares and prices by feed, so the three lists must already have equal lengths;
    // nasemInitialState checks that before runNasem comes here.
    for (std::size_t i = 0; i < input.feeds.size(); ++i)
        if (!(input.shares[i] >= 0 && std::isfinite(input.shares[i]) && input.prices[i] >= 0 &&
              std::isfinite(input.prices[i])))
            return failure(NasemError::BadShareOrPrice,
                           "Yem miktarları ve fiyatları sıfır ya da sıfırdan büyük bir sayı olmalıdır.");
    // Only a described animal is checked against its dialog's ranges; animal inputs given directly
    // pass this step.
    if (const auto* described = std::get_if<AnimalDescription>(&input.animal))
        if (auto refused = nasemAnimalRefusal(*described)) {
            // A calf without a growth rate has an error of its own: the window sends the user to the dialog.
            const NasemError error =
                refused->kind == NasemProblemKind::NoCalfGrowth   ? NasemError::NoCalfGrowth
                : refused->kind == NasemProblemKind::UnknownType  ? NasemError::UnknownType
                : refused->kind == NasemProblemKind::UnknownBreed ? NasemError::UnknownBreed
                                                                  : NasemError::AnimalOutOfRange;
            return failure(error, std::move(refused->message));
        }
    return std::nullopt;
}

}  // namespace

std::variant<NasemState, NasemFailure> nasemInitialState(const NasemInput& input) {
    if (input.shares.size() != input.feeds.size() || input.prices.size() != input.feeds.size())
        return failure(NasemError::CountMismatch, "Yem, oran ve fiyat sayıları birbirini tutmuyor.");
    double total = 0;
    for (double share : input.shares) total += share;
    // The total is the divisor of each share below, so a zero, NaN or infinite sum has to stop
    // here.
    if (total == 0 || !std::isfinite(total))
        return failure(NasemError::NoShares, "Rasyondaki yemlerin kuru madde oranları toplamı sıfır.");
    if (input.options.DMIn_eqn != 0)
        return failure(NasemError::UnsupportedOption,
                       "Kuru madde tüketimi yalnızca girilen değerle hesaplanır.");

    NasemState s;
    s.options = input.options;
    if (const auto* described = std::get_if<AnimalDescription>(&input.animal))
        s.animal = nasemAnimalFrom(*described);
    else
        s.animal = std::get<NasemAnimal>(input.animal);
    NasemAnimal& a = s.animal;
    // A weight the equations cannot take is named with its box and range when the window described
    // the animal: one left blank (as a file's reader leaves a value it refused) reads as 0.
    const auto* described = std::get_if<AnimalDescription>(&input.animal);
    // Prefers the text that names the box and its range, and falls back to the general sentence
    // when there is no description or it yields no text.
    const auto refused = [described](NasemError error, NasemControl box, std::string fallback) {
        std::string named = described ? nasemRangeRefusal(*described, box) : std::string();
        return failure(error, named.empty() ? std::move(fallback) : std::move(named));
    };
    if (!(a.An_BW > 0))
        return refused(NasemError::NoBodyWeight, NasemControl::SLE_BWEIGHT,
                       "Canlı ağırlık sıfırdan büyük olmalı.");
    if (!(a.An_BW_mature > 0))
        return refused(NasemError::NoMatureBodyWeight, NasemControl::SLE_MWEIGHT,
                       "Ergin canlı ağırlık sıfırdan büyük olmalı.");
    s.state = animalStateOf(a.An_StatePhys);
    // A gestation length of 0 takes the default. This must precede the cleaning of the pregnancy
    // day, which uses the length as its limit.
    if (a.An_GestLength == 0) a.An_GestLength = kNasemGestLength;

    NasemVariables& v = s.v;
    v.e_MinusSix = kNasem_e_MinusSix;
    v.Trg_Dt_DMIn = input.intake > 0 ? input.intake : 0.0;
    // Up to 10 days past term are kept: with a length of 280, day 290 stays and day 291 becomes 0.
    // Day 259 then gives An_PrePartDay -21 and An_PrePartWk -3.
    if (a.An_GestDay < 0 || a.An_GestDay > a.An_GestLength + 10) a.An_GestDay = 0;
    v.An_PrePartDay = a.An_GestDay - a.An_GestLength;
    v.An_PrePartWk = v.An_PrePartDay / 7;
    v.An_MBW = std::pow(a.An_BW, 0.75);
    v.An_TempLowCrit = a.An_AgeDay > 21 ? 5 : 15;
    v.An_TempUpCrit = 25;

    s.feeds.resize(input.feeds.size());
    for (std::size_t i = 0; i < input.feeds.size(); ++i) {
        NasemFeedRow& r = s.feeds[i];
        r.feed = input.feeds[i];
        r.feed.Fd_Price = input.prices[i];
        // The scale of the shares cancels out: shares of 3 and 1 have a total of 4 and become 0.75
        // and 0.25.
        r.Fd_DMInp = input.shares[i] / total;
    }
    return s;
}

// Keep the order: nasemBodyGainStage, for example, reads the gravid uterus weight and the
// conceptus gain that nasemGestationStage has just written.
void runNasemStages(NasemState& s) {
    nasemFeedLevelStage(s);
    nasemInfusionStage(s);
    nasemWaterAndCarbohydrateStage(s);
    nasemRumenProteinStage(s);
    nasemFecalProteinStage(s);
    nasemFattyAcidStage(s);
    nasemEnergyStage(s);
    nasemAminoAcidFlowStage(s);
    nasemAbsorbedAminoAcidStage(s);
    nasemMineralAbsorptionStage(s);
    nasemEndogenousLossStage(s);
    nasemMilkProteinStage(s);
    nasemMilkYieldStage(s);
    nasemGestationStage(s);
    nasemBodyGainStage(s);
    nasemProteinUseStage(s);
    nasemMaintenanceEnergyStage(s);
    nasemEnergyBalanceStage(s);
    nasemMineralRequirementStage(s);
    nasemAminoAcidRequirementStage(s);
    nasemMineralDensityStage(s);
    nasemExcretionStage(s);
    nasemMilkAllowableRowsStage(s);
}

NasemRun runNasem(const NasemInput& input) {
    auto initial = nasemInitialState(input);
    if (auto* f = std::get_if<NasemFailure>(&initial)) return *f;
    // Runs second because it relies on the matching counts; an input with both kinds of problem
    // therefore reports the one from nasemInitialState.
    if (auto f = rangeFailure(input)) return *f;
    NasemState& s = std::get<NasemState>(initial);
    runNasemStages(s);
    // The state is reached through a reference into the local variant, so without the explicit
    // move it would be copied.
    return std::move(s);
}

}  // namespace navo
