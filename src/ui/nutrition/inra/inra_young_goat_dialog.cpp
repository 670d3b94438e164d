/*
 * Collects age, weights, daily gain, sex and breed of a young goat and returns them once they pass
 * the checks. The number fields sit in a vector indexed by the model's field enum, and the same
 * enum comes back from the checks to point at the refused field. The base class supplies the
 * buttons, the key handling and the warning.
 */
#include "ui/nutrition/inra/inra_young_goat_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "core/app/help.h"
#include "ui/nutrition/inra/inra_form_parts.h"

namespace navo {

InraYoungGoatDialog::InraYoungGoatDialog(QWidget* owner, Prompter& prompter)
    : ModelDialog(owner, prompter, "Büyüyen/Genç", kHelpInraYoungGoat, "NVTTOD") {
    auto* grid = new QGridLayout;
    const struct {
        const char* label;
        const char* tip;
        // The rows must follow the order of the field enum, because field() uses the enum value as
        // the index. A row moved here alone would feed its number into another input.
        unsigned decimals;
    } numbers[] = {{"Yaş (ay):", "Yaş ", 2},
                   {"Ağırlık (kg):", "", 2},
                   {"Ağırlık artışı (kg/gün)", "", 3},
                   {"Ergin ağırlık (kg):", "", 2}};
    for (int i = 0; i < 4; ++i) {
        fields_.push_back(inraNumberEdit(this, numbers[i].decimals, QString::fromUtf8(numbers[i].tip)));
        addLabelledRow(grid, i, 0, QString::fromUtf8(numbers[i].label), fields_.back());
    }
    sex_ = new QComboBox(this);
    sex_->addItems({"Dişi", "Erkek"});
    addLabelledRow(grid, 0, 2, "Cinsiyet:", sex_);
    breed_ = new QComboBox(this);
    breed_->addItems({"Alpine", "Saanen"});
    addLabelledRow(grid, 1, 2, "Referans Irk:", breed_);
    // The buttons span rows 2 and 3 of the last column, below the two lists.
    grid->addWidget(buttonColumn(), 2, 3, 2, 1);
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(grid);
}

bool InraYoungGoatDialog::accepting() {
    InraYoungGoatInputs in;
    in.nAgeMonths = inraFieldValue(field(Field::Age));
    in.nLiveWeight = inraFieldValue(field(Field::LiveWeight));
    in.nDailyGain = inraFieldValue(field(Field::DailyGain));
    in.nAdultWeight = inraFieldValue(field(Field::AdultWeight));
    // The lists are read by position: index 1 is "Erkek" and "Saanen", anything else falls to the
    // first item's meaning.
    in.cSex = sex_->currentIndex() == 1 ? InraGoatSex::Male : InraGoatSex::Female;
    in.cBreed = breed_->currentIndex() == 1 ? InraGoatBreed::Saanen : InraGoatBreed::Alpine;
    // Blank fields are reported first, then the values the model refuses; only one message is
    // shown for each press of OK.
    if (const auto blank = blankFieldOf(fields_, inraYoungGoatFields(in))) {
        warn(field(blank->field), blank->text);
        return false;
    }
    if (const auto refusal = inraYoungGoatInputsMessage(in)) {
        warn(field(refusal->field), inraRefusalText(field(refusal->field), *refusal));
        return false;
    }
    // Reached only after both checks, so inputs() never holds a refused set.
    inputs_ = in;
    return true;
}

std::optional<InraYoungGoatInputs> askInraYoungGoat(QWidget* owner, Prompter& prompter) {
    return confirmed<&InraYoungGoatDialog::inputs>(owner, prompter);
}

}  // namespace navo
