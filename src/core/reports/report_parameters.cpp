#include "core/reports/report_parameters.h"

#include <algorithm>

#include "core/common/number_text.h"
#include "core/common/utf8_text.h"
#include "core/ration/ration_problem.h"
#include "core/settings/settings.h"

namespace navo {

namespace {

// The ration's parameter items as the ration file keeps them when it has no parameter record.
const std::array<std::string, 6> kDefaultRationParams = {
    "G", "1.000", "Krş", "Kg", std::string(11, ' '), std::string(11, ' ')};

std::string rationParam(const RationData& ration, std::size_t item) {
    return item < ration.aRationParams.size() ? ration.aRationParams[item] : kDefaultRationParams[item];
}

// The capacity-list entry of the settings' mixer capacity ("1000.00" gives " 1000"); the placeholder when
// the settings hold none or one the list does not offer.
std::string capacityEntryOf(std::string_view mixerCapacity) {
    const std::string_view typed = trimBlanks(mixerCapacity);
    if (typed.empty()) return std::string(kMixerCapacityEntries[0]);
    const double value = numberTextValue(typed);
    for (std::size_t i = 1; i < kMixerCapacityEntries.size(); ++i)
        if (numberTextValue(trimBlanks(kMixerCapacityEntries[i])) == value)
            return std::string(kMixerCapacityEntries[i]);
    return std::string(kMixerCapacityEntries[0]);
}

}  // namespace

ReportParameterForm reportParameterDefaults(const RationData& ration, const UnitSettings& units) {
    ReportParameterForm form;
    form.animalCount = rationParam(ration, 1);
    form.currencyUnit = !units.currency.empty() ? units.currency : rationParam(ration, 2);
    form.weightUnit = !units.weightUnit.empty() ? units.weightUnit : rationParam(ration, 3);
    form.capacityText = capacityEntryOf(units.mixerCapacity);
    return form;
}

std::string formatAnimalCount(std::string_view typed) {
    return SDAYA(typed, 3);
}

std::optional<ReportParameters> reportParametersOf(const ReportParameterForm& form) {
    ReportParameters p;
    p.CHAYSAX = std::string(trimBlanks(form.animalCount));
    p.CPBIRIX = std::string(trimBlanks(form.currencyUnit));
    p.CABIRIX = std::string(trimBlanks(form.weightUnit));
    p.NRTIPI = form.summary ? 1 : 2;
    if (form.percent) {
        p.NKKAPAX = 100;
    } else {
        const std::string_view capacity = trimBlanks(form.capacityText);
        if (!std::all_of(capacity.begin(), capacity.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        p.NKKAPAX = capacity.empty() ? 0 : numberTextValue(capacity);
    }
    return p;
}

std::optional<ReportParameters> acceptReportParameters(const ReportParameterForm& form,
                                                       RationProblem& problem) {
    std::optional<ReportParameters> p = reportParametersOf(form);
    if (!p) return std::nullopt;
    if (problem.lParamsChanged) {
        std::vector<std::string>& items = problem.aRationParams;
        for (std::size_t i = items.size(); i < kDefaultRationParams.size(); ++i)
            items.push_back(kDefaultRationParams[i]);
        items[1] = p->CHAYSAX;
        items[2] = p->CPBIRIX;
        items[3] = p->CABIRIX;
        problem.notify({ProblemPart::Params, ChangeKind::Cells});
    }
    return p;
}

void cancelReportParameters(RationProblem& problem, bool changedBefore) {
    problem.lParamsChanged = changedBefore;
}

}  // namespace navo
