#include "core/nutrition/nrc/nrc_sample_run.h"

#include <ctime>

#include "core/common/number_text.h"
#include "core/common/prompter.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/nrc/nrc2001_evaluation.h"
#include "core/nutrition/nrc/nrc2001_evaluation_report.h"

namespace navo {

std::variant<SampleRunSetup, std::string_view> prepareSampleRun(const NrcSampleRation& ration) {
    if (!ration.lSampleAnimalSet()) return kNoAnimalDescribed;
    if (ration.feedRows().empty()) return kNoFeedsChosen;
    const auto& rows = ration.rows();
    bool anyAmount = false;
    for (const auto& row : rows) anyAmount = anyAmount || !isBlank(row[RYM_MIKT]);
    if (!anyAmount) return kNoAmountsEntered;

    SampleRunSetup setup;
    const std::vector<double> dryMatter = ration.dryMatter();
    double total = 0;
    for (std::size_t i = 0; i < rows.size() && i < ration.feedRows().size(); ++i) {
        std::vector<DbfValue> row = ration.feedRows()[i];
        double kgDm = numberTextValue(rows[i][RYM_MIKT]);
        if (!ration.lDmBase()) {
            kgDm = kgDm * dryMatter[i] / 100;
            setup.aDmAmounts.push_back(kgDm);
            total += kgDm;
        }
        row.emplace_back(kgDm);
        row.emplace_back(numberTextValue(rows[i][RYM_PRIC]));
        setup.aRation.push_back(std::move(row));
    }
    if (ration.lDmBase()) {
        setup.nTotDM = numberTextValue(ration.amountFooter());
    } else {
        setup.nTotDM = MROUND(total, 3);
        // Without dry matter there are no shares (the model refuses such a ration anyway).
        if (setup.nTotDM != 0)
            for (const double kg : setup.aDmAmounts) setup.aDmShares.push_back(kg / setup.nTotDM * 100);
    }
    return setup;
}

SampleModelResult runSampleModel(const SampleRunSetup& setup, const NrcSampleRation& ration,
                                 const std::vector<int>& choices, bool dmiMode, Prompter& prompter) {
    SampleModelResult out;
    if (setup.nTotDM == 0 || setup.aRation.empty()) {
        prompter.show(MessageKind::Information, kSampleCaption, "Kuru madde girişi olmadı...");
        return out;
    }
    Nrc2001EvaluationInput input;
    input.nTotDM = setup.nTotDM;
    for (const auto& row : setup.aRation) {
        const std::span<const DbfValue> cells(row.data(), row.size() - 2);
        auto feed = nrc2001FeedFromCells(cells, asNumber(row[row.size() - 2]), asNumber(row.back()));
        if (auto* failure = std::get_if<Nrc2001EvalFailure>(&feed)) {
            prompter.show(MessageKind::Information, kSampleCaption, failure->message);
            return out;
        }
        input.feeds.push_back(std::get<Nrc2001Feed>(feed));
    }
    auto animal = nrc2001AnimalFromArray(ration.animalData());
    if (auto* failure = std::get_if<Nrc2001EvalFailure>(&animal)) {
        prompter.show(MessageKind::Information, kSampleCaption, failure->message);
        return out;
    }
    input.animal = std::get<Nrc2001AnimalDescription>(animal);
    auto run = evaluateNrc2001(input);
    if (auto* failure = std::get_if<Nrc2001EvalFailure>(&run)) {
        prompter.show(MessageKind::Information, kSampleCaption, failure->message);
        return out;
    }
    const Nrc2001Evaluation& e = std::get<Nrc2001Evaluation>(run);
    const bool calf = input.animal.AnimalType == Nrc2001Animal::YoungCalf;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    out.ran = true;
    out.ABMREQM = nrc2001RequirementRows(e);
    out.ABMREQM.lines = ration.aAniDescLines();
    if (dmiMode) {
        out.SREPORT = nrc2001EvaluationHeader(local);
        if (!calf) {
            out.DMITAHMIN = e.dietEvalOne.EvalDMIPred;
            out.SREPORT += "Tahmini KMT (Kg/gün): " + formatFixed(out.DMITAHMIN, 3) + "\r\n";
        }
        return out;
    }
    std::string sections;
    for (const int s : choices) {
        if (s == 1 && !calf) sections += REPORTSUM(e, ration.aAniDescLines());
        if (s == 2) sections += REPORTENANDPRSUPPLY(e);
        if (s == 8) sections += REPORTPREGNANCY(e);
        if (s == 9) sections += REPORTLACTATION(e);
        if (s == 11) sections += REPORTMINWIT(e);
    }
    if (!sections.empty()) out.SREPORT = nrc2001EvaluationHeader(local) + sections;
    return out;
}

std::string sampleRescaledTotal(const SampleRunSetup& setup, const NrcSampleRation& ration, double dmi) {
    if (ration.lDmBase()) return roundedNumberText(dmi, 3);
    const std::vector<double> dryMatter = ration.dryMatter();
    double total = 0;
    for (std::size_t i = 0; i < setup.aDmShares.size() && i < dryMatter.size(); ++i)
        if (dryMatter[i] != 0) total += setup.aDmShares[i] / 100 * dmi / (dryMatter[i] / 100);
    return roundedNumberText(MROUND(total, 3), 3);
}

bool sampleSectionAllowed(std::optional<Nrc2001Animal> animal, int section) {
    if (section == 1 || section == 11) return true;
    if (!animal || *animal == Nrc2001Animal::YoungCalf) return false;
    if (section == 10) return *animal != Nrc2001Animal::ReplacementHeifer;
    return section >= 2 && section <= 9;
}

}  // namespace navo
