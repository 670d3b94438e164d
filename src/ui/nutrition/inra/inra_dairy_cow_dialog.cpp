#include "ui/nutrition/inra/inra_dairy_cow_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "ui/nutrition/inra/inra_form_parts.h"

namespace navo {

namespace {

// A number field's row: the label before it.
struct LabelledField {
    const char* label;
    InraDairyCowDialog::Field field;
};

// Puts the fields in `grid`, one a row, each after its label.
QGridLayout* labelledFields(InraDairyCowDialog* dialog, QGridLayout* grid,
                            std::initializer_list<LabelledField> rows) {
    int row = 0;
    for (const LabelledField& r : rows)
        addLabelledRow(grid, row++, 0, QString::fromUtf8(r.label), dialog->field(r.field));
    return grid;
}

// A coloured group of labelled fields.
QGroupBox* fieldGroup(InraDairyCowDialog* dialog, const char* title, const char* colour,
                      std::initializer_list<LabelledField> rows) {
    auto* group = new QGroupBox(title, dialog);
    group->setStyleSheet(QStringLiteral("QGroupBox { background-color: %1; }").arg(QLatin1String(colour)));
    labelledFields(dialog, new QGridLayout(group), rows);
    return group;
}

}  // namespace

InraDairyCowDialog::InraDairyCowDialog(QWidget* owner, Prompter& prompter)
    : FormDialog(owner, "Sütçü İnek", kHelpInraDairyCow, "NVTTOD"), prompter_(prompter) {
    setEnterMovesFocus(true);
    QButtonGroup* state = makeChoices();
    makeNumberFields();
    connect(state, &QButtonGroup::buttonClicked, this, [this] { changed_ = true; });
    connect(parity_, &QComboBox::activated, this, [this] { changed_ = true; });
    connect(activity_, &QComboBox::activated, this, [this] { changed_ = true; });
    QGridLayout* top = choicesGrid();
    const std::string condition = inraCaption(kInraDairyCowConditionRange) + ":";
    QGridLayout* animal = labelledFields(
        this, new QGridLayout,
        {{"Yaş (ay):", Field::Age}, {"Ağırlık (kg)", Field::Weight}, {condition.c_str(), Field::Condition}});
    QGroupBox* lactation = fieldGroup(this, "Laktasyon/verim:", "#e0ecf8",
                                      {{"Süt verimi (kg/gün):", Field::MilkYield},
                                       {"Süt yağı (g/kg):", Field::Fat},
                                       {"Süt proteini (g/kg):", Field::Protein},
                                       {"Laktasyon (hafta):", Field::Week},
                                       {"PSV (kg/gün):", Field::PeakMilk}});
    QGroupBox* pregnancy = fieldGroup(this, "Gebelik/doğum:", "#f4ecd8",
                                      {{"Tohumlama / aşım (hafta):", Field::Insemination},
                                       {"Buzağı doğum ağırlığı (kg):", Field::CalfWeight}});
    makeOkCancel({{"Kaydet", "Kaydet"}, {"İptal", "İptal"}, false});
    arrange(top, animal, lactation, pregnancy);
}

// The state of the cow, its parity and its activity; answers the group of the two state buttons.
QButtonGroup* InraDairyCowDialog::makeChoices() {
    lactating_ = new QRadioButton("Süt veren", this);
    lactating_->setToolTip("Süt vern inek");
    dry_ = new QRadioButton("Kuruda", this);
    auto* state = new QButtonGroup(this);
    state->addButton(lactating_);
    state->addButton(dry_);
    lactating_->setChecked(true);
    parity_ = new QComboBox(this);
    parity_->addItems({"ilkine doğum", "Birden fazla"});
    parity_->setCurrentIndex(1);
    parity_->setToolTip("İlkine veya birden fazla doğum ");
    activity_ = new QComboBox(this);
    for (const char* activity : kInraDairyCowActivities) activity_->addItem(QString::fromUtf8(activity));
    activity_->setToolTip("Fiziki aktivite seçimi");
    return state;
}

// The ten number fields with their tips, their decimals and the values a new form starts from.
void InraDairyCowDialog::makeNumberFields() {
    struct Spec {
        const char* tip;
        const char* start;
        unsigned decimals = 1;
    };
    // In the order of Field; blanks around the defaults do not matter. A condition is scored in quarter
    // points (2.75), and a day's milk is taken in hundredths (30.25), as the cow's report prints it.
    const Spec specs[] = {
        {"İneğin fiili canlı ağırlığı", ""},
        {"Doğumdan sonra gebelik başlama süresi", "13.0"},
        {"Süt verimi", "", 2},
        {"Pik süt verimi", "45.0"},
        {"Hayvanın yaşı", "40.0"},
        {"Buzağılamada vücut kondisyon skoru", "2.50", 2},
        {"Buzağı doğum ağırlığı", "42.0"},
        {"Süt yağı", "38.0"},
        {"Süt proteini", "33.0"},
        {"Laktasyonda geçen süre, 305 gün üzerinden ", ""},
    };
    for (const auto& s : specs) {
        auto* edit = inraNumberEdit(this, s.decimals, QString::fromUtf8(s.tip));
        edit->setFieldText(QString::fromUtf8(s.start));
        connect(edit, &QLineEdit::textEdited, this, [this] { changed_ = true; });
        fields_.push_back(edit);
    }
}

QGridLayout* InraDairyCowDialog::choicesGrid() {
    auto* top = new QGridLayout;
    top->addWidget(lactating_, 0, 0);
    top->addWidget(dry_, 1, 0);
    top->addWidget(new QLabel("Parite:", this), 0, 1);
    top->addWidget(parity_, 0, 2);
    top->addWidget(new QLabel("Aktivite:", this), 1, 1);
    top->addWidget(activity_, 1, 2);
    return top;
}

// The choices on top; under them the animal's fields and the lactation group on the left, the
// pregnancy group and the buttons on the right.
void InraDairyCowDialog::arrange(QGridLayout* top, QGridLayout* animal, QGroupBox* lactation,
                                 QGroupBox* pregnancy) {
    auto* left = new QVBoxLayout;
    left->addLayout(animal);
    left->addWidget(lactation);
    auto* right = new QVBoxLayout;
    right->addWidget(pregnancy);
    right->addStretch();
    right->addWidget(okButton());
    right->addWidget(cancelButton());
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addLayout(columns);
    // The fields were made in the order of the save check; Tab and Enter go as the form reads: the
    // choices, down the left column, then the pregnancy group and the buttons on the right.
    chainTabs({lactating_, dry_, parity_, activity_, field(Field::Age), field(Field::Weight),
               field(Field::Condition), field(Field::MilkYield), field(Field::Fat), field(Field::Protein),
               field(Field::Week), field(Field::PeakMilk), field(Field::Insemination),
               field(Field::CalfWeight), okButton(), cancelButton()});
}

bool InraDairyCowDialog::accepting() {
    InraDairyCowInputs in;
    in.nParity = parity_->currentText() == "ilkine doğum" ? 1 : 2;
    in.nLactState = lactating_->isChecked() ? 1 : 2;
    in.nActivity = activity_->currentIndex() + 1;
    in.nAgeMonths = inraFieldValue(field(Field::Age));
    in.nBodyWeight = inraFieldValue(field(Field::Weight));
    in.nBodyCondition = inraFieldValue(field(Field::Condition));
    in.nMilkYield = inraFieldValue(field(Field::MilkYield));
    in.nPeakMilk = inraFieldValue(field(Field::PeakMilk));
    in.nMilkFat = inraFieldValue(field(Field::Fat));
    in.nMilkProtein = inraFieldValue(field(Field::Protein));
    in.nLactationWeek = inraFieldValue(field(Field::Week));
    in.nInseminationWeek = inraFieldValue(field(Field::Insemination));
    in.nCalfBirthWeight = inraFieldValue(field(Field::CalfWeight));
    if (const auto blank = blankFieldOf(fields_, inraDairyCowFields(in))) {
        refuseInput(prompter_, field(blank->field), blank->text);
        return false;
    }
    if (const auto refusal = inraDairyCowInputsMessage(in)) {
        refuseInput(prompter_, field(refusal->field), inraRefusalText(field(refusal->field), *refusal));
        return false;
    }
    inputs_ = in;
    result_ = 1;
    changed_ = false;
    return true;
}

void InraDairyCowDialog::reject() {
    if (changed_) {
        switch (askSaveChanges(prompter_, "Uyarı...",
                               "Hayvan tanımları değişti.\n\nKaydetmek istiyor musunuz?")) {
            case SaveBeforeClose::Save:
                if (!accepting()) return;  // the check keeps the form open on what it refused
                accept();
                return;
            case SaveBeforeClose::Discard:
                break;
            case SaveBeforeClose::Cancel:
                return;  // the form stays open with what was typed
        }
    }
    result_ = 0;
    changed_ = false;
    NavoDialog::reject();
}

std::optional<InraDairyCowInputs> askInraDairyCow(QWidget* owner, Prompter& prompter) {
    InraDairyCowDialog dialog(owner, prompter);
    dialog.execCentred();
    if (dialog.IRESULT() != 1) return std::nullopt;
    return dialog.inputs();
}

}  // namespace navo
