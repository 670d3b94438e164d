#include "core/library/nutrient_property_form.h"

#include "core/common/ascii_case.h"
#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"

namespace navo {

namespace {

// The whole number 0 to 9 a decimals text holds, or nothing.
std::optional<unsigned> decimalsOf(std::string_view text) {
    const std::string_view t = trimBlanks(text);
    if (t.size() != 1 || t[0] < '0' || t[0] > '9') return std::nullopt;
    return static_cast<unsigned>(t[0] - '0');
}

}  // namespace

std::string cleanAbbreviation(std::string_view typed) {
    return asciiUpper(TRENDIRECT2(CHRCONTAMPLE(typed)));
}

bool isColumnName(std::string_view abbreviation) {
    if (abbreviation.empty() || abbreviation.size() > NutrientPropertyForm::kAbbreviationLength) return false;
    if (abbreviation[0] < 'A' || abbreviation[0] > 'Z') return false;
    for (char c : abbreviation)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string NutrientPropertyForm::abbreviationLimitText() {
    return "Kısaltma en çok " + std::to_string(kAbbreviationLength) + " karakter olabilir; fazlası alınmadı.";
}

NutrientPropertyForm::NutrientPropertyForm(const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < texts_.size() && i < values.size(); ++i) texts_[i] = trimText(values[i]);
    abbreviationEditable_ = texts_[Abbreviation].empty();
}

void NutrientPropertyForm::edit(Field f, std::string_view text) {
    if (f == Abbreviation && !abbreviationEditable_) return;
    if (texts_[f] == text) return;
    texts_[f] = std::string(text);
    if (f == Abbreviation) {
        if (!isBlank(text)) lADeg_ = true;
    } else {
        lBDeg_ = true;
    }
}

const std::string& NutrientPropertyForm::leave(Field f) {
    if (f == Decimals) {
        // A whole number is written as one; any other text ("0.5", which SDAYA would make 5, a pasted
        // "-3") stays as typed for OK to refuse.
        if (isBlank(texts_[f]))
            texts_[f] = SDAYA(texts_[f], 0);
        else if (const auto whole = typedNumberText(texts_[f], 0, NumberSign::Unsigned))
            texts_[f] = *whole;
    } else if (f == Abbreviation && abbreviationEditable_)
        texts_[f] = cleanAbbreviation(texts_[f]);
    return texts_[f];
}

NutrientPropertyForm::OkOutcome NutrientPropertyForm::ok(Prompter& prompter) {
    // Enter may press OK while the focus is still in a field: its text is cleaned as on leaving.
    leave(Abbreviation);
    if (lBDeg_) leave(Decimals);
    // The fields as the dialog labels them, for the refusal of one left blank.
    static constexpr std::string_view kLabels[] = {"Besin maddesi adı", "Kısaltma", "Birim",
                                                   "Desimal hane sayısı"};
    for (Field f : {Name, Abbreviation, Unit, Decimals})
        if (isBlank(texts_[f])) {
            UYARI(prompter, std::nullopt, blankFieldRefusal(kLabels[f]));
            return {f, 0};
        }
    if (lADeg_ && !isColumnName(texts_[Abbreviation])) {
        prompter.show(MessageKind::Information, "Uyarı...",
                      "Kısaltma bir harfle (A-Z) başlamalı; yalnız A-Z harfleri, rakamlar ve _ "
                      "içerebilir, en çok 10 karakter!");
        return {Abbreviation, 0};
    }
    // A name or unit the description table cannot hold would be stored with "?" in its place.
    for (Field f : {Name, Unit})
        if (lBDeg_ && cp1254Unheld(trimText(texts_[f])) != std::string_view::npos) {
            prompter.show(MessageKind::Information, "Uyarı...",
                          cp1254UnheldRefusal(kLabels[f], trimText(texts_[f]), "besin maddesi tanımlarına"));
            return {f, 0};
        }
    if (lBDeg_ && !decimalsOf(texts_[Decimals])) {
        prompter.show(MessageKind::Information, "Uyarı...",
                      boxRefusal("Desimal hane sayısı", texts_[Decimals],
                                 "Desimal hane sayısı 0 ile 9 arasında bir tam sayı olmalı!"));
        return {Decimals, 0};
    }
    if (lADeg_ || lBDeg_) return {std::nullopt, 1};
    cancel();
    return {std::nullopt, 0};
}

void NutrientPropertyForm::cancel() {
    for (auto& t : texts_) t.clear();
    lADeg_ = false;
    lBDeg_ = false;
}

NutrientPropertyChange NutrientPropertyForm::change() const {
    NutrientPropertyChange c;
    c.LADEG = lADeg_;
    c.LBDEG = lBDeg_;
    if (lBDeg_) {
        c.SBMADI = trimText(texts_[Name]);
        c.SBRIM = trimText(texts_[Unit]);
        c.decimals = decimalsOf(texts_[Decimals]).value_or(0);
    }
    if (lADeg_) c.SKISALTMA = trimText(texts_[Abbreviation]);
    return c;
}

}  // namespace navo
