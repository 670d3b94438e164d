#include "ui/nutrition/inra/inra_grow_finish_dialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "ui/common/icons.h"
#include "ui/nutrition/inra/inra_form_parts.h"

namespace navo {

InraReferenceTypeDialog::InraReferenceTypeDialog(QWidget* owner) : NavoDialog(owner) {
    setWindowTitle("Besi/Büyüyen Sıgır Tipi Seçimi");
    setHelpTopic(kHelpInraGrowFinish);
    setWindowIcon(navoIcon("NVTTOD"));
    auto* group = new QGroupBox("Referans Sığır Tipleri:", this);
    auto* column = new QVBoxLayout(group);
    const auto heading = [group, column](const char* text, int indent) {
        auto* label = new QLabel(QString::fromUtf8(text), group);
        label->setStyleSheet(QString("font-weight: bold; margin-left: %1px;").arg(indent));
        column->addWidget(label);
    };
    auto* exclusive = new QButtonGroup(this);
    const auto& types = inraReferenceAnimals();
    for (int i = 0; i < 14; ++i) {
        if (i == 0) {
            heading("Besi Sığırı (UFV sistemi)", 0);
            heading("Genç Tosunlar (8-20  Ay)", 12);
        }
        if (i == 9) heading("Büyüyen Sığırlar (UFL sistemi)", 0);
        buttons_[i] = new QRadioButton(QString::fromUtf8(types[static_cast<std::size_t>(i)].caption), group);
        buttons_[i]->setStyleSheet(QString("margin-left: %1px;").arg(i < 4 ? 24 : 12));
        exclusive->addButton(buttons_[i], i + 1);
        column->addWidget(buttons_[i]);
    }
    buttons_[0]->setChecked(true);
    ok_ = makeButton("Tamam");
    ok_->setToolTip("Tamam");
    ok_->setDefault(true);
    cancel_ = makeButton("İptal");
    cancel_->setToolTip("İptal");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* row = new QHBoxLayout(this);
    row->addWidget(group);
    row->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this, exclusive] {
        const int chosen = exclusive->checkedId();
        if (chosen >= 1) {
            type_ = chosen;
            caption_ = inraReferenceAnimals()[static_cast<std::size_t>(chosen - 1)].caption;
        }
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

InraGrowFinishAnimalDialog::InraGrowFinishAnimalDialog(QWidget* owner, Prompter& prompter, int refType,
                                                       const std::string& caption)
    : NavoDialog(owner), prompter_(prompter) {
    setWindowTitle("Büyüyen/Besi");
    setHelpTopic(kHelpInraGrowFinish);
    setWindowIcon(navoIcon("NVTTOD"));
    setEnterMovesFocus(true);
    inputs_.nRefType = refType;
    inputs_.cRefCaption = caption;
    reference_ = new QLineEdit(QString::fromStdString(caption), this);
    reference_->setReadOnly(true);
    reference_->setFocusPolicy(Qt::NoFocus);
    age_ = inraNumberEdit(this, 2, "Yaş");
    weight_ = inraNumberEdit(this, 2);
    gain_ = inraNumberEdit(this, 2);
    ok_ = makeButton("Tamam");
    ok_->setToolTip("Tamam");
    cancel_ = makeButton("İptal");
    cancel_->setToolTip("İptal");
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (accepting()) accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Referans Hayvan:", this), 0, 0);
    grid->addWidget(reference_, 0, 1, 1, 3);
    const auto labelled = [this, grid](int row, int column, const char* label, QWidget* edit) {
        auto* text = new QLabel(QString::fromUtf8(label), this);
        text->setBuddy(edit);
        grid->addWidget(text, row, column);
        grid->addWidget(edit, row, column + 1);
    };
    labelled(1, 0, "Yaş (ay):", age_);
    labelled(1, 2, "Ağırlık (kg):", weight_);
    labelled(2, 2, "Ağırlık Artışı (kg/gün):", gain_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* row = new QHBoxLayout(this);
    row->addLayout(grid);
    row->addLayout(buttons);
    age_->setFocus();
}

bool InraGrowFinishAnimalDialog::accepting() {
    if (auto* blank = firstBlankField({age_, weight_, gain_})) {
        blank->setFocus();
        return false;
    }
    InraGrowFinishInputs in = inputs_;
    in.nAgeMonths = inraFieldValue(age_);
    in.nBodyWeight = inraFieldValue(weight_);
    in.nDailyGain = inraFieldValue(gain_);
    if (const auto message = inraGrowFinishInputsMessage(in)) {
        refuseInput(prompter_, in.nDailyGain <= 0 ? gain_ : weight_, *message);
        return false;
    }
    inputs_ = in;
    return true;
}

std::optional<InraGrowFinishInputs> askInraGrowFinish(QWidget* owner, Prompter& prompter) {
    InraReferenceTypeDialog types(owner);
    if (types.execCentred() != QDialog::Accepted || types.ITYPE() == 0) return std::nullopt;
    InraGrowFinishAnimalDialog animal(owner, prompter, types.ITYPE(), types.SRADES());
    if (animal.execCentred() != QDialog::Accepted) return std::nullopt;
    return animal.inputs();
}

}  // namespace navo
