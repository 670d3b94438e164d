/*
 * Turns the sample ration into model input, runs the model and turns its predicted intake back
 * into a ration total. `prepareSampleRun` must come first: the `SampleRunSetup` it returns feeds
 * both `runSampleModel` and `sampleRescaledTotal`. The ration is only read here, so its basis and
 * rows have to stay the same between those calls. Which report sections an animal may have is
 * decided separately, from its type alone.
 */
#include "core/nutrition/nrc/nrc_sample_run.h"

#include "core/common/number_cell_text.h"
#include "core/common/prompter.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/sample_ration_limits.h"

namespace navo {

std::variant<SampleRunSetup, std::string_view> prepareSampleRun(const NrcSampleRation& ration) {
    if (!ration.lSampleAnimalSet()) return kNoAnimalDescribed;
    if (ration.feedRows().empty()) return kNoFeedsChosen;
    const auto& rows = ration.rows();
    bool anyAmount = false;
    // One filled amount is enough to go on; only a column of nothing but blanks is refused.
    for (const auto& row : rows) anyAmount = anyAmount || !isBlank(row[RYM_MIKT]);
    if (!anyAmount) return kNoAmountsEntered;
    for (const auto& row : rows)
        if (sampleCellProblem(SampleCell::Amount, row[RYM_MIKT]) ||
            sampleCellProblem(SampleCell::Percent, row[RYM_PERC]) ||
            sampleCellProblem(SampleCell::Price, row[RYM_PRIC]))
            return kAmountsOutOfRange;

    SampleRunSetup setup;
    const std::vector<double> dryMatter = ration.dryMatter();
    double total = 0;
    for (std::size_t i = 0; i < rows.size() && i < ration.feedRows().size(); ++i) {
        double kgDm = numberTextValue(rows[i][RYM_MIKT]);
        if (!ration.lDmBase()) {
            // As fed to dry matter: 10 kg at 35 % gives 3.5 kg.
            kgDm = kgDm * dryMatter[i] / 100;
            setup.aDmAmounts.push_back(kgDm);
            total += kgDm;
        }
        setup.aRation.push_back({ration.feedRows()[i], kgDm, numberTextValue(rows[i][RYM_PRIC])});
    }
    if (ration.lDmBase()) {
        // Taken from the footer, not summed from the rows, so the footer must be in step with the
        // amounts.
        setup.nTotDM = numberTextValue(ration.amountFooter());
    } else {
        // The shares divide by this rounded total, so a sum that rounds to 0.000 leaves
        // `aDmShares` empty.
        setup.nTotDM = MROUND(total, 3);
        // Without dry matter there are no shares (the model refuses such a ration anyway).
        if (setup.nTotDM != 0)
            for (const double kg : setup.aDmAmounts) setup.aDmShares.push_back(kg / setup.nTotDM * 100);
    }
    return setup;
}

SampleModelResult runSampleModel(const SampleRunSetup& setup, const NrcSampleRation& ration,
                                 const std::vector<int>& choices, bool dmiMode, Prompter& prompter,
                                 const ReportClock& clock) {
    Nrc2001EvaluationResult run = NRC_DAIRYCATLE_2001(setup.aRation, setup.nTotDM, ration.animalData(),
                                                      ration.aAniDescLines(), choices, dmiMode, clock);
    SampleModelResult out;
    if (run.refusal) {
        // A stored animal the model refuses is a warning, as the dialog's refusal of the same value.
        prompter.show(MessageKind::Warning, kSampleCaption, run.refusal->message);
        return out;
    }
    out.ran = true;
    out.SREPORT = std::move(run.SREPORT);
    out.ABMREQM = std::move(run.ABMREQM);
    out.ABMREQM.lines = ration.aAniDescLines();
    out.DMITAHMIN = run.DMITAHMIN;
    return out;
}

std::string sampleRescaledTotal(const SampleRunSetup& setup, const NrcSampleRation& ration, double dmi) {
    if (ration.lDmBase()) return roundedNumberText(dmi, 3);
    const std::vector<double> dryMatter = ration.dryMatter();
    double total = 0;
    // A 50 % share of 20 kg DM is 10 kg DM, or 25 kg as fed at 40 % dry matter. A feed with 0 dry
    // matter is skipped to avoid dividing by zero, so its share adds nothing.
    for (std::size_t i = 0; i < setup.aDmShares.size() && i < dryMatter.size(); ++i)
        if (dryMatter[i] != 0) total += setup.aDmShares[i] / 100 * dmi / (dryMatter[i] / 100);
    return roundedNumberText(MROUND(total, 3), 3);
}

bool sampleSectionAllowed(std::optional<Nrc2001Animal> animal, int section) {
    if (section == 1 || section == 11) return true;
    // An unknown animal type is held to the same two sections as a young calf.
    if (!animal || *animal == Nrc2001Animal::YoungCalf) return false;
    if (section == 10) return *animal != Nrc2001Animal::ReplacementHeifer;
    return section >= 2 && section <= 9;
}

}  // namespace navo
