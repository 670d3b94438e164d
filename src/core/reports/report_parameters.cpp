#include "core/reports/report_parameters.h"

#include <algorithm>
#include <cmath>

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/ration/ration_problem.h"
#include "core/ration/unheld_ration_text.h"
#include "core/reports/ration_report_text.h"
#include "core/settings/settings.h"

namespace navo {

namespace {

// Item `item` of the ration's parameters, or of those its file keeps when it has no parameter record.
std::string rationParam(const RationProblem& ration, std::size_t item) {
    return item < ration.rationParams().size() ? ration.rationParams()[item] : defaultRationParams()[item];
}

// The list entry of a capacity: a whole number right-aligned in 5 as the list's own entries are, any
// other number with its decimals.
std::string capacityEntry(double capacity) {
    if (capacity == std::floor(capacity) && capacity < 1e10) return padLeft(formatFixed(capacity, 0), 5);
    std::string text = formatFixed(capacity, 2);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// The settings' mixer capacity ("1000.00", "500"), nothing when they hold none that is a capacity.
std::optional<double> settingsCapacity(const UnitSettings& units) {
    return mixerCapacityOf(units.mixerCapacity);
}

// A number above 0, by the one number rule, in a text of at most a number text's width.
std::optional<double> positiveNumberOf(std::string_view text) {
    if (utf8CharCount(trimBlanks(text)) > static_cast<std::size_t>(kMixerCapacityWidth)) return std::nullopt;
    const TypedNumber n = readTypedNumber(text, NumberSign::Unsigned);
    if (!n.ok() || !(n.value > 0)) return std::nullopt;
    return n.value;
}

}  // namespace

std::vector<std::string> mixerCapacityList(const UnitSettings& units) {
    std::vector<std::string> list(kMixerCapacityEntries.begin(), kMixerCapacityEntries.end());
    const std::optional<double> capacity = settingsCapacity(units);
    if (!capacity) return list;
    auto at = list.begin() + 1;
    for (; at != list.end(); ++at) {
        const double listed = *mixerCapacityOf(*at);
        if (listed == *capacity) return list;
        if (listed > *capacity) break;
    }
    list.insert(at, capacityEntry(*capacity));
    return list;
}

std::optional<double> mixerCapacityOf(std::string_view text) {
    return positiveNumberOf(text);
}

ReportParameterForm reportParameterDefaults(const RationProblem& ration, const UnitSettings& units) {
    ReportParameterForm form;
    form.animalCount = rationParam(ration, 1);
    form.currencyUnit = !units.currency.empty() ? units.currency : rationParam(ration, 2);
    form.weightUnit = !units.weightUnit.empty() ? units.weightUnit : rationParam(ration, 3);
    if (const auto capacity = settingsCapacity(units)) {
        // The list's own entry when it offers the capacity, so that the box shows it as listed.
        const std::vector<std::string> list = mixerCapacityList(units);
        const auto listed = std::find_if(list.begin() + 1, list.end(), [&](const std::string& entry) {
            return mixerCapacityOf(entry) == capacity;
        });
        form.capacityText = listed != list.end() ? *listed : capacityEntry(*capacity);
    }
    return form;
}

std::optional<std::string> formatAnimalCount(std::string_view typed) {
    const TypedNumber n = readTypedNumber(typed, NumberSign::Unsigned);
    if (n.status == NumberTextStatus::Blank) return kBlankCell;
    if (!n.ok() || n.value > kMaxAnimalCount || typedDecimals(typed) > kAnimalCountDecimals)
        return std::nullopt;
    return typedNumberText(n.number, kAnimalCountDecimals);
}

std::optional<double> animalCountOf(std::string_view text) {
    const std::optional<double> count = positiveNumberOf(text);
    if (!count || *count > kMaxAnimalCount || typedDecimals(text) > kAnimalCountDecimals) return std::nullopt;
    return count;
}

namespace {

std::optional<std::string> currencyRefusal(const ReportParameterForm& form) {
    return unheldTextRefusal("Para birimi", trimText(form.currencyUnit), "TL yazınız.");
}

std::optional<std::string> weightUnitRefusal(const ReportParameterForm& form) {
    return unheldTextRefusal("Ağırlık birimi", trimText(form.weightUnit), "Kg yazınız.");
}

// The refusal of a capacity with more decimals than the report prints of it, never cut to them.
std::optional<std::string> capacityDecimalsRefusal(const ReportParameterForm& form) {
    const std::optional<double> capacity = mixerCapacityOf(form.capacityText);
    if (!capacity) return std::nullopt;
    return tooManyDecimalsRefusal("Karıştırıcı kapasitesi", trimBlanks(form.capacityText),
                                  mixingDecimals(*capacity));
}

}  // namespace

std::optional<ReportField> refusedReportField(const ReportParameterForm& form) {
    if (!animalCountOf(form.animalCount)) return ReportField::AnimalCount;
    if (currencyRefusal(form)) return ReportField::CurrencyUnit;
    if (weightUnitRefusal(form)) return ReportField::WeightUnit;
    if (!form.percent && (!mixerCapacityOf(form.capacityText) || capacityDecimalsRefusal(form)))
        return ReportField::MixerCapacity;
    return std::nullopt;
}

std::string reportFieldRefusal(const ReportParameterForm& form, ReportField field) {
    switch (field) {
        case ReportField::AnimalCount:
            // A count with more decimals than the field holds is refused as such, never cut to them.
            if (std::optional<std::string> decimals =
                    tooManyDecimalsRefusal("Hayvan sayısı", form.animalCount, kAnimalCountDecimals))
                return *decimals;
            return boxRefusal("Hayvan sayısı", form.animalCount,
                              "Hayvan sayısı için 0.001 ile 99999.999 arasında bir sayı giriniz!");
        case ReportField::CurrencyUnit:
            return currencyRefusal(form).value_or("");
        case ReportField::WeightUnit:
            return weightUnitRefusal(form).value_or("");
        case ReportField::MixerCapacity:
            if (std::optional<std::string> decimals = capacityDecimalsRefusal(form)) return *decimals;
            break;
    }
    const std::string otherwise = "Karıştırıcı kapasitesi için 0'dan büyük bir sayı giriniz!";
    // The list's placeholder is no text typed: it asks for a capacity.
    if (form.capacityText == kMixerCapacityEntries[0]) return otherwise;
    // A capacity above 0 too long for the box is refused as such, not as no capacity.
    const TypedNumber n = readTypedNumber(form.capacityText, NumberSign::Unsigned);
    if ((n.ok() && n.value > 0) || n.status == NumberTextStatus::OutOfRange)
        return "Karıştırıcı kapasitesi en çok " + std::to_string(kMixerCapacityWidth) +
               " karakter olabilir: " + quotedText(trimBlanks(form.capacityText));
    return boxRefusal("Karıştırıcı kapasitesi", form.capacityText, otherwise);
}

std::optional<ReportParameters> reportParametersOf(const ReportParameterForm& form) {
    if (refusedReportField(form)) return std::nullopt;
    ReportParameters p;
    p.CHAYSAX = std::string(trimBlanks(form.animalCount));
    p.CPBIRIX = std::string(trimBlanks(form.currencyUnit));
    p.CABIRIX = std::string(trimBlanks(form.weightUnit));
    p.NRTIPI = form.summary ? 1 : 2;
    p.NKKAPAX = form.percent ? 100 : *mixerCapacityOf(form.capacityText);
    return p;
}

std::optional<ReportParameters> acceptReportParameters(const ReportParameterForm& form,
                                                       RationProblem& problem) {
    std::optional<ReportParameters> p = reportParametersOf(form);
    if (!p) return std::nullopt;
    if (problem.lParamsChanged()) {
        std::vector<std::string> items = problem.rationParams();
        const std::vector<std::string> defaults = defaultRationParams();
        for (std::size_t i = items.size(); i < defaults.size(); ++i) items.push_back(defaults[i]);
        items[1] = p->CHAYSAX;
        items[2] = p->CPBIRIX;
        items[3] = p->CABIRIX;
        problem.setRationParams(std::move(items));
    }
    return p;
}

void cancelReportParameters(RationProblem& problem, bool changedBefore) {
    if (changedBefore)
        problem.markChanged(ProblemPart::Params);
    else
        problem.clearChanged(ProblemPart::Params);
}

}  // namespace navo
