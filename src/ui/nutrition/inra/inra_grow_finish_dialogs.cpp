/*
 * Runs two modal forms one after the other and returns the inputs of a growing or finishing
 * animal. The first form offers 14 reference types, and the confirmed number and caption go into
 * the second, which shows the caption read-only and asks for age, weight and gain. Each dialog's
 * accepting() stores its result only on confirmation, so the getters report what was accepted
 * rather than what is on screen. Cancelling either form yields an empty optional.
 */
#include "ui/nutrition/inra/inra_grow_finish_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "ui/nutrition/inra/inra_form_parts.h"

namespace navo {

InraReferenceTypeDialog::InraReferenceTypeDialog(QWidget* owner)
    : FormDialog(owner, "Besi/Büyüyen Sığır Tipi Seçimi", kHelpInraGrowFinish, "NVTTOD") {
    auto* group = new QGroupBox("Referans Sığır Tipleri:", this);
    auto* column = new QVBoxLayout(group);
    const auto heading = [group, column](const char* text, int indent) {
        auto* label = new QLabel(QString::fromUtf8(text), group);
        label->setStyleSheet(QString("font-weight: bold; margin-left: %1px;").arg(indent));
        column->addWidget(label);
    };
    types_ = new QButtonGroup(this);
    const auto& types = inraReferenceAnimals();
    // Button ids are the table index plus one, so 0 stays free to mean "nothing confirmed".
    for (int i = 0; i < 14; ++i) {
        if (i == 0) {
            heading("Besi Sığırı (UFV sistemi)", 0);
            heading("Genç Tosunlar (8-20  Ay)", 12);
        }
        // Index 9 starts the second system: ids 1 to 9 stand under the UFV heading and ids 10 to
        // 14 under the UFL one. The button group spans both, so one choice excludes all the
        // others.
        if (i == 9) heading("Büyüyen Sığırlar (UFL sistemi)", 0);
        QRadioButton* b =
            addChoice(types_, column, QString::fromUtf8(types[static_cast<std::size_t>(i)].caption), i + 1);
        // The first four types sit under the inner heading, which is itself indented by 12, so
        // they go in to 24; the rest hang directly under a system heading.
        b->setStyleSheet(QString("margin-left: %1px;").arg(i < 4 ? 24 : 12));
    }
    button(1)->setChecked(true);
    auto* row = new QHBoxLayout(this);
    row->addWidget(group);
    row->addLayout(okCancelColumn(kTippedButtons));
}

bool InraReferenceTypeDialog::accepting() {
    // checkedId() is -1 when no button is checked; type_ then keeps its earlier value.
    if (types_->checkedId() >= 1) type_ = types_->checkedId();
    return true;
}

std::string InraReferenceTypeDialog::SRADES() const {
    // Turns the id back into a table index: type 10 reads entry 9, the first UFL animal. The guard
    // keeps 0 from becoming index -1.
    return type_ >= 1 ? inraReferenceAnimals()[static_cast<std::size_t>(type_ - 1)].caption : "";
}

InraGrowFinishAnimalDialog::InraGrowFinishAnimalDialog(QWidget* owner, Prompter& prompter, int refType,
                                                       const std::string& caption)
    : FormDialog(owner, "Büyüyen/Besi", kHelpInraGrowFinish, "NVTTOD"), prompter_(prompter) {
    setEnterMovesFocus(true);
    // The type and caption are set once here; accepting() copies them along with the three
    // numbers.
    inputs_.nRefType = refType;
    inputs_.cRefCaption = caption;
    reference_ = new QLineEdit(QString::fromStdString(caption), this);
    reference_->setReadOnly(true);
    reference_->setFocusPolicy(Qt::NoFocus);
    age_ = inraNumberEdit(this, 2, "Yaş");
    weight_ = inraNumberEdit(this, 2);
    gain_ = inraNumberEdit(this, 2);
    QVBoxLayout* buttons = okCancelColumn(kTippedFormButtons);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Referans Hayvan:", this), 0, 0);
    grid->addWidget(reference_, 0, 1, 1, 3);
    addLabelledRow(grid, 1, 0, "Yaş (ay):", age_);
    addLabelledRow(grid, 1, 2, "Ağırlık (kg):", weight_);
    addLabelledRow(grid, 2, 2, "Ağırlık Artışı (kg/gün):", gain_);
    auto* row = new QHBoxLayout(this);
    row->addLayout(grid);
    row->addLayout(buttons);
    age_->setFocus();
}

bool InraGrowFinishAnimalDialog::accepting() {
    // Works on a copy, so a refused entry leaves inputs_ as it was.
    InraGrowFinishInputs in = inputs_;
    in.nAgeMonths = inraFieldValue(age_);
    in.nBodyWeight = inraFieldValue(weight_);
    in.nDailyGain = inraFieldValue(gain_);
    // In the order of the fields.
    const std::vector<ModelNumberEdit*> fields = {age_, weight_, gain_};
    // Blanks are reported before the model's own checks. Both results carry a field number that is
    // used as an index into `fields`, so that list must keep the order of the model's field enum.
    if (const auto blank = blankFieldOf(fields, inraGrowFinishFields(in))) {
        refuseInput(prompter_, fields[static_cast<std::size_t>(blank->field)], blank->text);
        return false;
    }
    if (const auto refusal = inraGrowFinishInputsMessage(in)) {
        QWidget* at = fields[static_cast<std::size_t>(refusal->field)];
        refuseInput(prompter_, at, inraRefusalText(at, *refusal));
        return false;
    }
    inputs_ = in;
    return true;
}

std::optional<InraGrowFinishInputs> askInraGrowFinish(QWidget* owner, Prompter& prompter) {
    InraReferenceTypeDialog types(owner);
    // The caption and type are read from the first dialog after it closes, so it has to outlive
    // the second call.
    if (types.execCentred() != QDialog::Accepted || types.ITYPE() == 0) return std::nullopt;
    return confirmed<&InraGrowFinishAnimalDialog::inputs>(owner, prompter, types.ITYPE(), types.SRADES());
}

}  // namespace navo
