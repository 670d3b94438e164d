/*
 * Turns a share of the ration's dry-matter intake into the text of a group limit. The intake is
 * read first, and the steps after it make sense only when neither an error nor a notice came back.
 * A typed share is then either cleaned for the calculation or explained to the user by a refusal.
 */
#include "core/entry/intake_percent.h"

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/ration/cell_text.h"
#include "core/ration/evaluators.h"
#include "core/ration/ration_problem.h"

namespace navo {

IntakeForPercent intakeForPercent(const RationProblem& problem) {
    IntakeForPercent out;
    const auto row = problem.intakePosition();
    if (!row) {
        out.error = kNoIntakeRow;
        return out;
    }
    const std::string name = trimText(problem.nutrientNames()[*row]);
    out.intake = ACTKMTDEGERI(problem);
    // The name is put into the notice, so the user reads the one the ration's own row carries.
    if (out.intake == 0.0) {
        out.notice = name + " değeri yok...\n\nYeni bir BM ihtiyaç tahmi yapınız veya\nmakul bir " + name +
                     " veren çözümden sonra deneyiniz!";
        return out;
    }
    out.intakeText = numberText(out.intake, 11, 4);
    return out;
}

std::string cleanPercent(std::string_view typed) {
    // A share with more decimals than its two is refused (percentRefusal), never cut to them.
    if (typedDecimals(typed, NumberUnit::PerCent) > 2) return {};
    // Empty stands for every refusal here; percentRefusal works out the reason from the same typed
    // text.
    const std::optional<std::string> cleaned =
        typedNumberText(typed, 2, NumberSign::Unsigned, NumberUnit::PerCent);
    return cleaned ? trimText(*cleaned) : std::string();
}

bool typedPercent(std::string_view typed) {
    return !editGivesNoNumber(typed);
}

std::string percentRefusal(std::string_view typed) {
    // The specific reasons are tried first, size and then decimals, and the general one closes the
    // chain.
    if (auto tooLarge =
            tooLargeRefusal("İstenen oran (%)", typed, 2, NumberSign::Unsigned, NumberUnit::PerCent))
        return *tooLarge;
    if (auto decimals = tooManyDecimalsRefusal("İstenen oran (%)", typed, 2, NumberUnit::PerCent))
        return *decimals;
    return boxRefusal("İstenen oran (%)", typed,
                      "İstenen oran (%) için eksi olmayan bir sayı giriniz: " + quotedText(trimBlanks(typed)),
                      NumberUnit::PerCent);
}

std::string percentOfIntake(std::string_view percent, double intake) {
    if (trimBlanks(percent).empty()) return {};
    // A share of 12.5 with an intake of 20 gives 12.5 / 100 * 20 = 2.5, written as 2.500.
    return numberText(MROUND(numberTextValue(percent) / 100.0 * intake, 3), 11, 3);
}

}  // namespace navo
