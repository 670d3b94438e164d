/*
 * Puts a requirement set into the ration by one of two paths, chosen by the size of the nutrient
 * list: limits matched by name, or the whole list replaced. Any question is asked before the first
 * change, so a refusal leaves the problem as it was. The description and the change marks are
 * common to both paths.
 */
#include "core/nutrition/requirement_transfer.h"

#include "core/common/number_text.h"
#include "core/common/utf8_text.h"

namespace navo {

std::string transferQuestionText(TransferQuestion question) {
    if (question == TransferQuestion::Inra)
        return "Ruminant Besin Maddesi (BM) ihtiyaç tahmin hesapları yürüttünüz...\n"
               "Mevcut ihtiyaçlarla ikame edilsin mi?\n\n"
               "NOT: Sadece aynı tip hayvan ve standart BM isimleri geçerlidir.";
    std::string text =
        "Yeni sığır Besin Maddesi (BM) ihtiyaç tahmin hesapları yürüttünüz...\n"
        "Mevcut ihtiyaçlarla ikame edilsin mi?\n\n"
        "NOT: Sadece aynı tip hayvan ve standart BM isimleri için geçerlidir.";
    if (question == TransferQuestion::NrcBeef)
        text += "\nAyrıca, çözümden önce diger sınırları (YM, BMO ve YMG) kaldırınız...";
    return text;
}

namespace {

constexpr NutrientColumn kLimitColumns[] = {NutrientColumn::Fixed, NutrientColumn::Lower,
                                            NutrientColumn::Upper};

// Looks at the three limit columns only and stops at the first filled cell; a list without limits
// is thus overwritten by name without a question.
bool anyLimitSet(const RationProblem& problem) {
    for (std::size_t n = 0; n < problem.nutrientCount(); ++n)
        for (const auto c : kLimitColumns)
            if (!isBlank(problem.nutrientCell(n, c))) return true;
    return false;
}

}  // namespace

RequirementTransfer transferRequirementSet(RationProblem& problem, const RequirementSet& set,
                                           Prompter& prompter, TransferQuestion question) {
    RequirementTransfer outcome;
    // Three nutrients are the fewest for matching by name; with two the list is replaced.
    const bool byName = problem.nutrientCount() > 2 && problem.nutrientNames().size() > 2;
    if (byName) {
        if (anyLimitSet(problem) &&
            prompter.ask(MessageKind::Question, "Uyarı...", transferQuestionText(question), Buttons::YesNo) !=
                Answer::Yes)
            return outcome;
    } else if (problem.feedCount() > 0 || problem.ratioCount() > 0 || problem.groupCount() > 0) {
        // Replacing the list empties the feed side: the user says so first.
        if (prompter.ask(MessageKind::Question, "Uyarı...",
                         "Yem maddeleri, oranlar ve gruplar silinecek! Devam edilsin mi?",
                         Buttons::YesNo) != Answer::Yes)
            return outcome;
    }

    // Opened after the questions and held until the return, so the edits and both marks below fall
    // into one batch.
    auto scope = problem.batch();
    if (byName) {
        // Nutrients the model does not name lose their limits too, so old limits never stand
        // beside the new ones.
        for (std::size_t n = 0; n < problem.nutrientCount(); ++n)
            for (const auto c : kLimitColumns) problem.setNutrientCell(n, c, kBlankCell);
        // Row names are padded to 15 characters, so they are trimmed for the lookup and for the
        // report.
        for (const auto& row : set.rows)
            if (!problem.nutrientPosition(trimText(row[0]))) outcome.unplaced.push_back(trimText(row[0]));
        problem.takeRequirementLimits(set.rows);
    } else {
        outcome.replaced = true;
        // Must be read before the loops below, which bring the count to 0. They delete from the
        // last entry down, so each index is valid, and end only because every deletion lowers the
        // count.
        outcome.feedsRemoved = problem.feedCount() > 0;
        while (problem.groupCount() > 0) problem.deleteGroup(problem.groupCount() - 1);
        while (problem.ratioCount() > 0) problem.deleteRatio(problem.ratioCount() - 1);
        while (problem.feedCount() > 0) problem.deleteFeed(problem.feedCount() - 1);
        problem.replaceNutrientRows(set.rows);
    }
    problem.setAnimalDesc(set.lines);
    problem.markChanged(ProblemPart::Nutrients);
    problem.markChanged(ProblemPart::Params);
    outcome.transferred = true;
    return outcome;
}

}  // namespace navo
