#include "ui/nutrition/inra/inra_young_goat_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "core/app/help.h"
#include "ui/common/icons.h"
#include "ui/nutrition/inra/inra_sheep_goat_fields.h"

namespace navo {

InraYoungGoatDialog::InraYoungGoatDialog(QWidget* owner, Prompter& prompter) : ModelDialog(owner, prompter) {
    setWindowTitle("Büyüyen/Genç");
    setHelpTopic(kHelpInraYoungGoat);
    setWindowIcon(navoIcon("NVTTOD"));
    auto* grid = new QGridLayout;
    const auto row = [this, grid](int r, int column, const char* label, QWidget* w) {
        auto* text = new QLabel(QString::fromUtf8(label), this);
        text->setBuddy(w);
        grid->addWidget(text, r, column);
        grid->addWidget(w, r, column + 1);
    };
    const struct {
        const char* label;
        const char* tip;
        unsigned decimals;
    } numbers[] = {{"Yaş (ay):", "Yaş ", 2},
                   {"Ağırlık (kg):", "", 2},
                   {"Ağırlık artışı (kg/gün)", "", 3},
                   {"Ergin ağırlık (kg):", "", 2}};
    for (int i = 0; i < 4; ++i) {
        fields_.push_back(sheepGoatField(this, numbers[i].decimals, QString::fromUtf8(numbers[i].tip)));
        row(i, 0, numbers[i].label, fields_.back());
    }
    sex_ = new QComboBox(this);
    sex_->addItems({"Dişi", "Erkek"});
    row(0, 2, "Cinsiyet:", sex_);
    breed_ = new QComboBox(this);
    breed_->addItems({"Alpine", "Saanen"});
    row(1, 2, "Referans Irk:", breed_);
    grid->addWidget(buttonColumn(), 2, 3, 2, 1);
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(grid);
}

bool InraYoungGoatDialog::accepting() {
    if (auto* blank = firstBlank(fields_)) {
        blank->setFocus();
        return false;
    }
    InraYoungGoatInputs in;
    in.nAgeMonths = fieldValue(field(Field::Age));
    in.nLiveWeight = fieldValue(field(Field::LiveWeight));
    in.nDailyGain = fieldValue(field(Field::DailyGain));
    in.nAdultWeight = fieldValue(field(Field::AdultWeight));
    in.cSex = sex_->currentIndex() == 1 ? InraGoatSex::Male : InraGoatSex::Female;
    in.cBreed = breed_->currentIndex() == 1 ? InraGoatBreed::Saanen : InraGoatBreed::Alpine;
    if (const auto message = inraYoungGoatInputsMessage(in)) {
        warn(field(in.nLiveWeight <= 0 ? Field::LiveWeight : Field::AdultWeight), *message);
        return false;
    }
    inputs_ = in;
    return true;
}

std::optional<InraYoungGoatInputs> askInraYoungGoat(QWidget* owner, Prompter& prompter) {
    InraYoungGoatDialog dialog(owner, prompter);
    if (dialog.execCentred() != QDialog::Accepted) return std::nullopt;
    return dialog.inputs();
}

}  // namespace navo
