// One run of the NRC 1989 dairy model (`NUTREQESTIMATE`): the type dialog, the animal's dialog, the
// computation, then the requirement set (mode 1) or the report in the report pad (mode 2).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/nutrition/model_run.h"
#include "core/nutrition/nrc/nrc89_model.h"
#include "core/nutrition/nrc/nrc89_report.h"
#include "core/nutrition/number_field.h"

namespace navo {

// The model's dialogs, asked in this order; the user interface implements them, tests script them.
class Nrc89Dialogs {
  public:
    struct TypeChoice {
        int animalType = 0;  // NSTIPI: 1 growing, 2 cow, 3 bull; 0 when cancelled
        Nrc89ReportKind kind = Nrc89ReportKind::Summary;  // NRTIPI
    };
    virtual ~Nrc89Dialogs() = default;
    // STIPISECW: `preselected` is the type to start at (mode 1: the ration's recorded type, 0 for none).
    virtual TypeChoice chooseType(ModelMode mode, int preselected) = 0;
    // GROWCATLEDW, LACTCATLEDW, MATBULDW: the dialog of `type`, refilled from `remembered` (empty when
    // nothing is remembered). Returns the items at OK, every field normalised and in its range (the
    // field texts in order, then the button code for the growing animal and the cow), or nothing when
    // cancelled.
    virtual std::optional<std::vector<std::string>> describeAnimal(
        Nrc89Animal type, const std::vector<std::string>& remembered) = 0;
};

// The number fields of an animal type's dialog, in item order: energy concentration, live weight, then
// the gain (growing); milk, fat, days pregnant, parity, energy cover ratio, expected gain (cow).
std::vector<NumberFieldRule> nrc89FieldRules(Nrc89Animal type);
// The items of the live weight (every type), the growing animal's daily gain and the cow's milk yield.
inline constexpr std::size_t kNrc89WeightItem = 1, kNrc89GainItem = 2, kNrc89MilkItem = 2;
// The decimals of the field `item` of the type's dialog: a report and the ration's description print
// the input with them, as it was typed (a milk of 35.40 kg reads 35.40, not 35).
unsigned nrc89FieldDecimals(Nrc89Animal type, std::size_t item);
// Why a cow's items, each inside its field's range, still describe no cow: milk given with a fat test
// below 1.5 % (milk of no fat). The item (0-based) to show and the message naming the field and the
// range it takes then; nothing for any other animal or items.
struct Nrc89ItemProblem {
    std::size_t item;
    std::string message;
};
std::optional<Nrc89ItemProblem> nrc89ItemsProblem(Nrc89Animal type, const std::vector<std::string>& items);
// The first field the animal reads left blank, named with its range ("Süt verimi girilmedi: 0.00 ile
// 66.00 arasında bir değer giriniz!"): a blank is no value, and would read as 0 (a cow of no milk, not
// pregnant). The cow's fat test counts only while she gives milk (from 1.5 %), her energy cover ratio and
// expected gain only for their own intake state. Nothing when every one is filled.
std::optional<Nrc89ItemProblem> nrc89BlankProblem(Nrc89Animal type, const std::vector<std::string>& items);
// The inputs that a dialog's items describe (item layout as `describeAnimal` returns them); missing
// items read as empty.
Nrc89Inputs nrc89InputsFromItems(Nrc89Animal type, const std::vector<std::string>& items);

// The items the animal's dialog gives at OK for `in`: every field normalised as the dialog writes it,
// the cow's cover ratio and expected gain only for their own intake state, then the button code.
std::vector<std::string> nrc89ItemsFromInputs(const Nrc89Inputs& in);

// Runs the model. The animal's dialog is filled as model_memory.h says. Cancelling a dialog, an input the
// model needs left 0 or blank (nrc89BlankProblem), or items that describe no cow (nrc89ItemsProblem) end
// the run without a result.
// Mode 1 returns the requirement set with the animal's record (type and items), which the transfer writes
// into the ration; mode 2 keeps the items as the report's own inputs of the type, writes the report and
// opens it in the report pad, and returns nothing. No run changes the ration itself.
std::optional<RequirementSet> runNrc89(ModelRunContext& context, Nrc89Dialogs& dialogs);

}  // namespace navo
