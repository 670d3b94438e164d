// The requirement-model commands of the nutrient grids without their windows: the choice of a model
// (the NRC models in nutrient system 1, the INRA models otherwise), running it through one interface,
// and the transfer of its requirement rows into the ration: by name into the limits of the nutrients
// the ration has, or, for a ration with two nutrient rows or fewer, as its new nutrient list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/nutrition/requirement_set.h"
#include "core/ration/ration_problem.h"

namespace navo {

class Prompter;

// Every requirement model a nutrient grid can run.
enum class RequirementModelId {
    NrcDairy1989,    // `NUTREQESTIMATE`: NRC 1989 dairy cattle
    NrcDairy2001,    // `NRDAIRYCATLE01`: NRC 2001 dairy cattle
    NrcBeef2000,     // `NR_BEEF_CATLE`: NRC 2000 beef cattle
    InraDairyCow,    // `INRA_DAIRY_COW`
    InraBeefCow,     // `BEEF_COW`
    InraGrowFinish,  // `INRA_GROWFINISH`: growing and finishing cattle
    InraCullCow,     // `CULL_COW`
    InraDairyEwe,    // `DAIRY_SEWE_SYSTEM`: dairy ewes
    InraLamb,        // `INRA_LAMB_REQ`: lambs
    InraDairyGoat,   // `DAIRY_GOAT`
    InraYoungGoat,   // `GOAT_GROW`: young goats
    Nasem2021,       // the NASEM 2021 evaluation window's rows (`BMIHTIYACAKTAR`)
};

// What a model hands back once the user has described the animal: its rows, the animal-description
// lines and the beef model's net energy.
using RequirementResult = RequirementSet;

// The models as the program has them: each model plugs its dialogs and computation in here.
class RequirementModels {
  public:
    virtual ~RequirementModels() = default;
    // Shows the model's dialogs and computes; nothing when the user cancelled (`LDDEG`, `COZRESULT`).
    virtual std::optional<RequirementResult> run(RequirementModelId model) = 0;
};

// The choosers that pick a model. Each answers the dialog's number, 0 when it was cancelled.
class RequirementModelChoices {
  public:
    virtual ~RequirementModelChoices() = default;
    // `NRC_REPORT_DLG` (`ISTYPE`): 1 dairy 1989, 2 dairy 2001, 3 beef 2000.
    virtual int chooseNrcModel() = 0;
    // `INRA_TYPE_SELECT_DLG` (`ITYPE`): 1 dairy cow, 2 beef cow, 3 growing/finishing, 4 cull cow,
    // 5 sheep, 6 goat.
    virtual int chooseInraType() = 0;
    // `DAIRY_OR_GFINS_DLG` (`IKTYPE`): 1 milking or suckling ewe, 2 growing or finishing.
    virtual int chooseSheepKind() = 0;
    // `SVEREN_GROW_DLG` (`ITYPE`): 1 milking or pregnant goat, 2 growing or breeding.
    virtual int chooseGoatKind() = 0;
};

// `NRCSIMULAT` and `INRA_NUT_REQ_ALL`'s choice: the model the user picked for a ration in
// `nutrientSystem`, nothing when a chooser was cancelled. For sheep and goats only the first kind
// picks the milking model; every other answer, 0 included, the growing one.
std::optional<RequirementModelId> chooseRequirementModel(NutrientSystem nutrientSystem,
                                                         RequirementModelChoices& choices);

// The models a ration in `nutrientSystem` offers.
std::vector<RequirementModelId> modelsOfSystem(NutrientSystem nutrientSystem);

inline constexpr std::string_view kRequirementCaption = "Uyarı...";
inline constexpr std::string_view kClearRationQuestion =
    "Yem maddeleri, oranlar ve gruplar silinecek! Devam edilsin mi?";
inline constexpr std::string_view kAddFeedsAgain = "Yem maddelerini yeniden ekleyiniz...";
inline constexpr std::string_view kUnplacedRequirements =
    "Rasyonda aynı ad ve birimle bulunmayan ihtiyaçlara sınır verilmedi:";
inline constexpr std::string_view kCappedRequirements = "Alt sınırı üst sınırına eşitlenen ihtiyaçlar:";
inline constexpr std::string_view kIntakeGiven =
    "Modelin günlük kuru madde tüketimi rasyonun tüketim satırına verildi; satırın birimi değişti:";
// Whose words the question before a transfer takes: the nutrient window's, or the nutrient pane's of
// the compact or the comparison window (each pane its own first line for the NRC models, the note of
// each model).
enum class RequirementWords { NutrientWindow, CompactPane, ComparisonPane };
// The question before the limits of a ration are replaced by name, in the words of the model's family.
std::string requirementQuestion(RequirementModelId model,
                                RequirementWords words = RequirementWords::NutrientWindow);

// What a transfer did.
struct RequirementTransfer {
    bool transferred = false;              // false: the user declined; nothing changed
    bool replaced = false;                 // the rows became the nutrient list
    std::vector<RequirementRow> unplaced;  // requirement rows no nutrient row took (by name)
    std::vector<std::string> capped;       // placed rows whose lower limit the model cut to the upper
};

// The notice that refuses the rows of `model` for a ration of another nutrient system (1 NRC, 2 INRA),
// naming the system the ration uses.
std::string otherSystemNotice(RequirementModelId model, int rationSystem);

// The transfer of `result` from `model`, refused with that notice for a ration of another nutrient
// system: with more than two nutrient rows every limit is cleared and the
// rows' limits go into the nutrients of the same name and unit (asked first when the ration holds a
// limit), the ration's intake row ("KMT", else "DMI") taking the model's intake by name, and the
// model's unit with it when its own would refuse the daily limit; otherwise the rows become the
// nutrient list and the feeds, ratios and groups are emptied (asked first when the ration has any),
// each emptied list marked changed. The animal description is taken in both cases, and the animal's
// record the rows carry becomes the ration's whole record, an empty one for rows that carry none
// (model_record.h). Tells the user in
// one closing notice which intake unit changed, which rows with a limit found no partner, which placed rows
// had their lower limit cut to the upper one, and after a replacement of a ration with feeds that they are to
// be added again.
RequirementTransfer transferRequirements(RationProblem& problem, RequirementModelId model,
                                         const RequirementResult& result, Prompter& prompter,
                                         RequirementWords words = RequirementWords::NutrientWindow);

inline constexpr std::string_view kNoRequirementMatch =
    "Aktarılacak ihtiyaçların hiçbiri rasyondaki besin maddeleriyle (aynı ad ve birim) eşleşmedi.\n"
    "Rasyon değiştirilmedi.";

// Whether any of `rows` finds a nutrient row of `problem` (name and unit), by the rule the transfer of
// `model` places limits with; an intake row whose unit the transfer would change does not count.
bool anyRequirementPlaces(const RationProblem& problem, RequirementModelId model,
                          const std::vector<RequirementRow>& rows);

// `BMIHTIYACAKTAR`: the NASEM evaluation's rows into the open problem. A problem that would be filled by
// name but has no nutrient any row matches is left as it was, with a notice, rather than losing every
// limit; otherwise the shared transfer.
RequirementTransfer transferNasemRequirements(RationProblem& problem, const RequirementResult& result,
                                              Prompter& prompter);

// `BM_REQ_CALC`: choose a model, run it and transfer its rows. With `keepNetEnergy` (the nutrient
// window) the beef model's net energy is kept with the ration together with the transferred rows, and
// only then; without it a transfer leaves none (0), as the record it replaces goes whole.
RequirementTransfer runRequirementCommand(RationProblem& problem, RequirementModelChoices& choices,
                                          RequirementModels& models, Prompter& prompter, bool keepNetEnergy,
                                          RequirementWords words = RequirementWords::NutrientWindow);

}  // namespace navo
