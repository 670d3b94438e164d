#include "core/entry/requirement_transfer.h"

#include <algorithm>

#include "core/common/prompter.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"

namespace navo {

std::optional<RequirementModelId> chooseRequirementModel(NutrientSystem nutrientSystem,
                                                         RequirementModelChoices& choices) {
    using M = RequirementModelId;
    if (nutrientSystem == NutrientSystem::Base) {
        switch (choices.chooseNrcModel()) {
            case 1:
                return M::NrcDairy1989;
            case 2:
                return M::NrcDairy2001;
            case 3:
                return M::NrcBeef2000;
            default:
                return std::nullopt;
        }
    }
    switch (choices.chooseInraType()) {
        case 1:
            return M::InraDairyCow;
        case 2:
            return M::InraBeefCow;
        case 3:
            return M::InraGrowFinish;
        case 4:
            return M::InraCullCow;
        case 5:
            return choices.chooseSheepKind() == 1 ? M::InraDairyEwe : M::InraLamb;
        case 6:
            return choices.chooseGoatKind() == 1 ? M::InraDairyGoat : M::InraYoungGoat;
        default:
            return std::nullopt;
    }
}

std::vector<RequirementModelId> modelsOfSystem(NutrientSystem nutrientSystem) {
    using M = RequirementModelId;
    if (nutrientSystem == NutrientSystem::Base) return {M::NrcDairy1989, M::NrcDairy2001, M::NrcBeef2000};
    return {M::InraDairyCow, M::InraBeefCow, M::InraGrowFinish, M::InraCullCow,
            M::InraDairyEwe, M::InraLamb,    M::InraDairyGoat,  M::InraYoungGoat};
}

std::string requirementQuestion(RequirementModelId model, RequirementWords words) {
    if (model == RequirementModelId::Nasem2021)
        return "Besin ihtiyaçları mevcut olanlarla değiştirilsin mi?\n\n"
               "Not: Yalnızca aynı türdeki hayvan ve standart besin adları geçerlidir.";
    if (words != RequirementWords::NutrientWindow) {
        const bool nrc = model == RequirementModelId::NrcDairy1989 ||
                         model == RequirementModelId::NrcDairy2001 ||
                         model == RequirementModelId::NrcBeef2000;
        std::string text = nrc && words == RequirementWords::CompactPane
                               ? "Yeni sığır Besin Maddesi (BM) ihtiyaç tahmini yapıldı...\n"
                               : "Yeni sığır Besin Maddesi (BM) ihtiyaç tahmin hesapları yürüttünüz...\n";
        text += "Mevcut ihtiyaçlarla ikame edilsin mi?\n\n";
        text += model == RequirementModelId::NrcDairy2001
                    ? "NOT: Sadece aynı tip hayvan ve standart BM isimleri için geçerlidir."
                    : "NOT: Sadece aynı tip hayvan ve standart BM isimleri geçerlidir.";
        if (model == RequirementModelId::NrcBeef2000)
            text += "\nAyrıca, çözümden önce diğer sınırları (YM, BMO ve YMG) kaldırınız...";
        return text;
    }
    const std::string nrc =
        "Yeni sığır Besin Maddesi (BM) ihtiyaç tahmin hesapları yürüttünüz...\n"
        "Mevcut ihtiyaçlarla ikame edilsin mi?\n\n"
        "NOT: Sadece aynı tip hayvan ve standart BM isimleri için geçerlidir.";
    switch (model) {
        case RequirementModelId::NrcDairy1989:
        case RequirementModelId::NrcDairy2001:
            return nrc;
        case RequirementModelId::NrcBeef2000:
            return nrc + "\nAyrıca, çözümden önce diğer sınırları (YM, BMO ve YMG) kaldırınız...";
        default:
            return "Ruminant Besin Maddesi (BM) ihtiyaç tahmin hesapları yürüttünüz...\n"
                   "Mevcut ihtiyaçlarla ikame edilsin mi?\n\n"
                   "NOT: Sadece aynı tip hayvan ve standart BM isimleri geçerlidir.";
    }
}

namespace {

// NRC and NASEM rows carry the program's daily units; the INRA models' also pair with per-kg ones.
UnitPairing pairingOf(RequirementModelId model) {
    switch (model) {
        case RequirementModelId::NrcDairy1989:
        case RequirementModelId::NrcDairy2001:
        case RequirementModelId::NrcBeef2000:
        case RequirementModelId::Nasem2021:
            return UnitPairing::Exact;
        default:
            return UnitPairing::InraPerKg;
    }
}

// The nutrient system whose rations a model's rows are written for: the base (NRC) names for the NRC
// and NASEM models, else the INRA names.
NutrientSystem systemOfModel(RequirementModelId model) {
    switch (model) {
        case RequirementModelId::NrcDairy1989:
        case RequirementModelId::NrcDairy2001:
        case RequirementModelId::NrcBeef2000:
        case RequirementModelId::Nasem2021:
            return NutrientSystem::Base;
        default:
            return NutrientSystem::Inra;
    }
}

std::string systemName(NutrientSystem system) {
    return system == NutrientSystem::Base ? "NRC" : "INRA";
}

// Whether the transfer fills the problem's rows by name (rather than replacing them).
bool fillsByName(const RationProblem& p) {
    return p.nutrientCount() > 2 && p.nutrientNames().size() > 2;
}

bool holdsLimit(const RationProblem& p, std::size_t n) {
    for (const auto c : {NutrientColumn::Fixed, NutrientColumn::Lower, NutrientColumn::Upper})
        if (!isBlank(p.nutrientCell(n, c))) return true;
    return false;
}

// Every limit of the nutrient rows blank.
void clearLimits(RationProblem& p) {
    for (std::size_t n = 0; n < p.nutrientCount(); ++n)
        for (const auto c : {NutrientColumn::Fixed, NutrientColumn::Lower, NutrientColumn::Upper})
            if (!isBlank(p.nutrientCell(n, c))) p.setNutrientCell(n, c, kBlankCell);
}

// The rows become the nutrient list; feeds, ratios and groups go, and every list that changed is
// marked, so that a save writes a whole ration again.
void replaceNutrients(RationProblem& p, const std::vector<RequirementRow>& rows) {
    while (p.feedCount() > 0) p.deleteFeed(p.feedCount() - 1);
    while (p.ratioCount() > 0) p.deleteRatio(p.ratioCount() - 1);
    while (p.groupCount() > 0) p.deleteGroup(p.groupCount() - 1);
    p.replaceNutrientRows(rows);
    p.blankMatrix();  // one empty row per nutrient, ready for the feeds to come
    for (const auto part : {ProblemPart::Feeds, ProblemPart::Stock, ProblemPart::ManualAmounts,
                            ProblemPart::Ratios, ProblemPart::Groups, ProblemPart::Matrix})
        p.markChanged(part);
}

// The ration's intake row ("KMT", else "DMI") that takes a model's intake row by name, whatever its
// unit: a ration started from the nutrient picker labels it "Kg/Kg", while the limit is a daily one.
std::optional<std::size_t> intakeTarget(const RationProblem& p, const RequirementRow& req) {
    if (!isIntakeName(trimText(req.name))) return std::nullopt;
    return p.intakePosition();
}

// Gives the ration's intake row the model's daily unit, so that the model's intake reaches it by name.
// Returns the notice line that says so, empty when the row had that unit already.
std::string giveIntakeUnit(RationProblem& p, const std::vector<RequirementRow>& rows) {
    for (const auto& req : rows) {
        const auto n = intakeTarget(p, req);
        if (!n || *n >= p.nutrientUnits().size()) continue;
        const std::string oldUnit = p.nutrientUnits()[*n];
        const std::string newUnit = trimText(req.unit);
        if (TRUPPERQV(trimText(oldUnit)) == TRUPPERQV(newUnit)) return {};
        p.setNutrientCell(*n, NutrientColumn::Unit, padRight(newUnit, 11));
        return std::string(kIntakeGiven) + "\n" + p.nutrientNames()[*n] + ": " + oldUnit + " → " + newUnit;
    }
    return {};
}

// Whether the model gave the row a value in any limit column: a row without one loses nothing when it
// finds no partner.
bool carriesLimit(const RequirementRow& row) {
    return !isBlank(row.fixed) || !isBlank(row.lower) || !isBlank(row.upper);
}

// The notice naming the unplaced rows that carried a limit; empty when none did.
std::string unplacedNotice(const std::vector<RequirementRow>& unplaced) {
    if (std::none_of(unplaced.begin(), unplaced.end(), carriesLimit)) return {};
    std::string text(kUnplacedRequirements);
    for (const auto& row : unplaced) {
        if (!carriesLimit(row)) continue;
        text += "\n" + trimText(row.name);
        const std::string unit = trimText(row.unit);
        if (!unit.empty()) text += " (" + unit + ")";
    }
    return text;
}

}  // namespace

std::string otherSystemNotice(RequirementModelId model, NutrientSystem rationSystem) {
    return "Açık rasyon " + systemName(rationSystem) + " besin maddesi sistemini kullanıyor; " +
           systemName(systemOfModel(model)) + " ihtiyaçları bu rasyona aktarılamaz.\nRasyon değiştirilmedi.";
}

RequirementTransfer transferRequirements(RationProblem& problem, RequirementModelId model,
                                         const RequirementResult& result, Prompter& prompter,
                                         RequirementWords words) {
    RequirementTransfer outcome;
    // Rows written for another nutrient system match almost nothing, and the transfer would first clear
    // every limit the user set: it is refused before any question.
    const NutrientSystem system = problem.nutrientSystem();
    if ((system == NutrientSystem::Base || system == NutrientSystem::Inra) &&
        system != systemOfModel(model)) {
        prompter.show(MessageKind::Warning, kRequirementCaption, otherSystemNotice(model, system));
        return outcome;
    }
    std::string intakeNotice;
    const bool byName = fillsByName(problem);
    const bool hadFeeds = !problem.feedNames().empty();
    if (byName) {
        bool anyLimit = false;
        for (std::size_t n = 0; n < problem.nutrientCount() && !anyLimit; ++n)
            anyLimit = holdsLimit(problem, n);
        if (anyLimit &&
            prompter.ask(MessageKind::Question, kRequirementCaption, requirementQuestion(model, words),
                         Buttons::YesNoDefaultNo) != Answer::Yes)
            return outcome;
    } else if (problem.feedCount() > 0 || problem.ratioCount() > 0 || problem.groupCount() > 0) {
        if (prompter.ask(MessageKind::Question, kRequirementCaption, kClearRationQuestion,
                         Buttons::YesNoDefaultNo) != Answer::Yes)
            return outcome;
    }
    {
        auto scope = problem.batch();
        if (byName) {
            clearLimits(problem);
            intakeNotice = giveIntakeUnit(problem, result.rows);
            outcome.unplaced = problem.takeRequirementLimits(result.rows, pairingOf(model));
        } else {
            replaceNutrients(problem, result.rows);
            outcome.replaced = true;
        }
        problem.setAnimalDesc(result.lines);
        // The ration's record of the animal changes with its rows, and only with them, and whole: what
        // another model recorded goes, in memory as in the file, which saves one model's animal only.
        problem.setModelInputs(recordModelInputs(result.record));
        problem.markChanged(ProblemPart::Nutrients);
        problem.markChanged(ProblemPart::Params);
    }
    outcome.transferred = true;
    for (const auto& name : result.capped) {
        const bool placed =
            std::none_of(outcome.unplaced.begin(), outcome.unplaced.end(),
                         [&name](const RequirementRow& row) { return trimText(row.name) == name; });
        if (placed) outcome.capped.push_back(name);
    }
    // One closing notice says everything the user should know about the transfer.
    std::vector<std::string> notice;
    if (!intakeNotice.empty()) notice.push_back(intakeNotice);
    if (std::string text = unplacedNotice(outcome.unplaced); !text.empty()) notice.push_back(std::move(text));
    if (!outcome.capped.empty()) {
        std::string text(kCappedRequirements);
        for (const auto& name : outcome.capped) text += "\n" + name;
        notice.push_back(text);
    }
    if (outcome.replaced && hadFeeds) notice.emplace_back(kAddFeedsAgain);
    if (!notice.empty()) {
        std::string text = notice.front();
        for (std::size_t i = 1; i < notice.size(); ++i) text += "\n\n" + notice[i];
        prompter.show(MessageKind::Information, kRequirementCaption, text);
    }
    return outcome;
}

bool anyRequirementPlaces(const RationProblem& problem, RequirementModelId model,
                          const std::vector<RequirementRow>& rows) {
    return std::any_of(rows.begin(), rows.end(), [&](const RequirementRow& row) {
        return problem.requirementTarget(row, pairingOf(model)).has_value();
    });
}

RequirementTransfer transferNasemRequirements(RationProblem& problem, const RequirementResult& result,
                                              Prompter& prompter) {
    const bool sameSystem = problem.nutrientSystem() != NutrientSystem::Inra;
    if (sameSystem && fillsByName(problem) &&
        !anyRequirementPlaces(problem, RequirementModelId::Nasem2021, result.rows)) {
        prompter.show(MessageKind::Information, kRequirementCaption, kNoRequirementMatch);
        return {};
    }
    return transferRequirements(problem, RequirementModelId::Nasem2021, result, prompter);
}

RequirementTransfer runRequirementCommand(RationProblem& problem, RequirementModelChoices& choices,
                                          RequirementModels& models, Prompter& prompter, bool keepNetEnergy,
                                          RequirementWords words) {
    const auto model = chooseRequirementModel(problem.nutrientSystem(), choices);
    if (!model) return {};
    const auto result = models.run(*model);
    if (!result) return {};
    RequirementTransfer outcome = transferRequirements(problem, *model, *result, prompter, words);
    // The net energy belongs to the animal whose rows were transferred: a declined or refused transfer
    // leaves the ration, its record and its changed flag as they were.
    if (outcome.transferred && keepNetEnergy && *model == RequirementModelId::NrcBeef2000 && result->beefNE) {
        ModelInputs inputs = problem.modelInputs();
        inputs.nBeefModelNE = *result->beefNE;
        problem.setModelInputs(std::move(inputs));
    }
    return outcome;
}

}  // namespace navo
