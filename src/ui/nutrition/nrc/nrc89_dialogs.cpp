#include "ui/nutrition/nrc/nrc89_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "core/common/number_cell_text.h"
#include "ui/nutrition/model_pictures.h"

namespace navo {

namespace {

// A field's label with its range written in from the field's rule ("{}" marks the place), so that the
// label always states the range the field refuses by.
QString labelOf(const char* label, const NumberFieldRule& rule, RangeDigits digits = RangeDigits::Shortest) {
    return QString::fromStdString(rangeLabel(label, rule, digits));
}

// The energy concentration's label, the first field of each dialog: its range, and the figure an empty
// box is taken at (the only box of the models' dialogs that fills itself).
QString energyLabel(const NumberFieldRule& rule) {
    const std::string label = "Enerji konsantrasyonu (Yed./NRC Tah.={}, boşsa " + rule.emptyText + "):";
    return labelOf(label.c_str(), rule, RangeDigits::FieldDecimals);
}

// The animal dialogs' radio buttons take the focus only from a click or their letter.
QRadioButton* addRadio(QButtonGroup* group, QVBoxLayout* column, const QString& text, int id) {
    QRadioButton* b = addChoice(group, column, text, id);
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

}  // namespace

// ---- STIPISECW

Nrc89TypeDialog::Nrc89TypeDialog(QWidget* owner, ModelMode mode, int preselected)
    : FormDialog(owner, "Sığır Tipi", kHelpNrc89Type) {
    auto* picture = new QLabel(this);
    picture->setPixmap(modelPicture("IDS_INEGESOR", QSize(240, 148)));

    auto* typeBox = new QGroupBox("Bir tip seçiniz", this);
    auto* typeColumn = new QVBoxLayout(typeBox);
    auto* typeGroup = new QButtonGroup(this);
    // Each group is one stop of Tab, its arrows move the choice, and each choice has a letter of its own
    // in the dialog, so that every choice is made without the mouse.
    const char* captions[] = {"Büyüyen &Genç Sığır", "Gebe - &Süt Veren İnek", "Ergin &Boğa"};
    for (int i = 0; i < 3; ++i)
        types_[i] = addChoice(typeGroup, typeColumn, QString::fromUtf8(captions[i]), i + 1);

    auto* reportBox = new QGroupBox("Rapor", this);
    auto* reportColumn = new QVBoxLayout(reportBox);
    auto* reportGroup = new QButtonGroup(this);
    summary_ = addChoice(reportGroup, reportColumn, QString::fromUtf8("&Özet"), 1);
    detailed_ = addChoice(reportGroup, reportColumn, QString::fromUtf8("&Detaylı"), 2);

    QVBoxLayout* buttons = okCancelColumn(kUnderlinedButtons);
    buttons->addWidget(reportBox);

    auto* row = new QHBoxLayout(this);
    row->addWidget(picture);
    row->addWidget(typeBox, 0, Qt::AlignTop);
    row->addLayout(buttons);
    // Tab reads the right column from the top: Tamam, İptal, then the report.
    chainTabs({types_[2], okButton(), cancelButton(), summary_});

    if (mode == ModelMode::Rows) {
        // The report kind means nothing for requirement rows.
        summary_->setEnabled(false);
        detailed_->setEnabled(false);
        if (preselected >= 0 && preselected <= 3)
            types_[preselected == 0 ? 0 : preselected - 1]->setChecked(true);
    } else {
        summary_->setChecked(true);
        types_[0]->setChecked(true);
        connect(typeGroup, &QButtonGroup::idClicked, this, [this](int type) {
            // A bull has no detailed protein report.
            const bool bull = type == 3;
            if (bull) summary_->setChecked(true);
            summary_->setEnabled(!bull);
            detailed_->setEnabled(!bull);
        });
    }
    // The dialog opens on the type it offers.
    if (QAbstractButton* chosen = typeGroup->checkedButton()) chosen->setFocus();
}

bool Nrc89TypeDialog::accepting() {
    for (int i = 0; i < 3; ++i)
        if (types_[i]->isChecked()) {
            choice_.animalType = i + 1;
            break;
        }
    choice_.kind = detailed_->isChecked() ? Nrc89ReportKind::Detailed : Nrc89ReportKind::Summary;
    return true;
}

// ---- GROWCATLEDW, LACTCATLEDW, MATBULDW

Nrc89AnimalDialog::Nrc89AnimalDialog(QWidget* owner, Prompter& prompter, Nrc89Animal type,
                                     const std::vector<std::string>& remembered)
    : ModelDialog(owner, prompter), type_(type) {
    setHelpTopic(kHelpNrc89Animal);
    switch (type) {
        case Nrc89Animal::Growing:
            buildGrowing();
            break;
        case Nrc89Animal::Cow:
            buildCow();
            break;
        case Nrc89Animal::Bull:
            buildBull();
            break;
    }
    restore(remembered);
    fields_[0]->setFocus();
}

void Nrc89AnimalDialog::buildGrowing() {
    setWindowTitle("Büyüyen Genç Sığır");
    const auto rules = nrc89FieldRules(Nrc89Animal::Growing);
    auto* dataBox = new QGroupBox("Veri girişi", this);
    auto* grid = new QGridLayout(dataBox);
    const QString labels[] = {energyLabel(rules[0]), labelOf("Canlı ağırlık ({} Kg).....:", rules[1]),
                              labelOf("Beklenen ağırlık artışı ({} g/Gün)................:", rules[2])};
    for (int i = 0; i < 3; ++i) fields_.push_back(addField(grid, i, labels[i], rules[i]));

    auto* classBox = new QGroupBox("Cesamet seçimi", this);
    auto* column = new QVBoxLayout(classBox);
    choices_ = new QButtonGroup(this);
    const char* classes[] = {"&Dişi - Büyük Irk", "Dişi - &Küçük Irk", "&Erkek - Büyük Irk",
                             "Erkek - Küçük &Irk"};
    for (int i = 0; i < 4; ++i) addRadio(choices_, column, QString::fromUtf8(classes[i]), i + 1);

    auto* row = new QHBoxLayout(this);
    row->addWidget(dataBox);
    row->addWidget(classBox);
    row->addWidget(buttonColumn());
}

void Nrc89AnimalDialog::buildCow() {
    setWindowTitle("Gebe & Süt Veren İnek");
    const auto rules = nrc89FieldRules(Nrc89Animal::Cow);
    auto* dataBox = new QGroupBox("Veri giriş", this);
    auto* grid = new QGridLayout(dataBox);
    const QString labels[] = {energyLabel(rules[0]),
                              labelOf("Canlı  ağırlık ({} Kg)....:", rules[1]),
                              labelOf("Süt verimi ({} Kg)..............:", rules[2]),
                              labelOf("Süt yağ testi (% {})...........:", rules[3]),
                              labelOf("Gebelikte gün ({})...........:", rules[4]),
                              labelOf("Gebelik sayısı ({})................:", rules[5])};
    for (int i = 0; i < 6; ++i) fields_.push_back(addField(grid, i, labels[i], rules[i]));
    fields_[0]->setToolTip("Yedirilecek/NRC Kabulü");
    fields_[5]->setToolTip("Kurudaki inek için de gebelik sayısı verilmelidir");

    auto* stateBox = new QGroupBox("Yem tüketim durumu", this);
    auto* stateGrid = new QGridLayout(stateBox);
    choices_ = new QButtonGroup(this);
    const char* states[] = {"İhtiyaç düzeyinde ve ağırlık &değişmiyor",
                            "İhtiyaçtan az ve ağırlık &kaybı varsa;",
                            "İhtiyaçtan &fazla ve ağırlık artışı varsa;"};
    auto* holder = new QVBoxLayout;  // addRadio adds to a column; the buttons are placed in the grid below
    for (int i = 0; i < 3; ++i) addRadio(choices_, holder, QString::fromUtf8(states[i]), i + 1);
    stateGrid->addWidget(choices_->button(1), 0, 0, 1, 2);
    stateGrid->addWidget(choices_->button(2), 1, 0, 1, 2);
    fields_.push_back(addField(
        stateGrid, 2,
        labelOf("Enerji ihtiyacının tüketimle karşılanma oranı ({}):", rules[6], RangeDigits::FieldDecimals),
        rules[6]));
    stateGrid->addWidget(choices_->button(3), 3, 0, 1, 2);
    fields_.push_back(addField(
        stateGrid, 4, labelOf("Beklenen ağırlık artışı ({} Kg/Gün):", rules[7], RangeDigits::FieldDecimals),
        rules[7]));
    delete holder;
    connect(choices_, &QButtonGroup::idClicked, this, [this](int state) { intakeStateChosen(state); });

    // The intake state stands under the data, so that the dialog fits a small screen whole.
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(dataBox);
    boxes->addWidget(stateBox);
    auto* row = new QHBoxLayout(this);
    row->addLayout(boxes);
    row->addWidget(buttonColumn(), 0, Qt::AlignBottom);
}

void Nrc89AnimalDialog::buildBull() {
    setWindowTitle("Ergin Boğa");
    const auto rules = nrc89FieldRules(Nrc89Animal::Bull);
    auto* dataBox = new QGroupBox("Veri giriş", this);
    auto* grid = new QGridLayout(dataBox);
    const QString labels[] = {energyLabel(rules[0]), labelOf("Canlı ağırlık ({} Kg)...:", rules[1])};
    for (int i = 0; i < 2; ++i) fields_.push_back(addField(grid, i, labels[i], rules[i]));
    auto* row = new QHBoxLayout(this);
    row->addWidget(dataBox);
    row->addWidget(buttonColumn());
}

QRadioButton* Nrc89AnimalDialog::choiceButton(int code) const {
    return choices_ ? qobject_cast<QRadioButton*>(choices_->button(code)) : nullptr;
}

int Nrc89AnimalDialog::pressedCode() const {
    return choices_ && choices_->checkedId() > 0 ? choices_->checkedId() : 0;
}

void Nrc89AnimalDialog::intakeStateChosen(int state) {
    // Only the field of the pressed state is open; the other is cleared and closed.
    ModelNumberEdit* cover = fields_[6];
    ModelNumberEdit* gain = fields_[7];
    for (auto [field, own] : {std::pair{cover, 2}, std::pair{gain, 3}}) {
        const bool open = state == own;
        if (!open) field->clear();
        field->setEnabled(open);
        if (open) field->setFocus();
    }
}

void Nrc89AnimalDialog::restore(const std::vector<std::string>& remembered) {
    const auto item = [&remembered](std::size_t i) {
        return i < remembered.size() ? QString::fromStdString(remembered[i]) : QString();
    };
    if (remembered.empty()) {
        fields_[0]->setFieldText("1.00");
        if (choices_) choices_->button(1)->setChecked(true);
        if (type_ == Nrc89Animal::Cow) intakeStateChosen(1);
        return;
    }
    const std::size_t texts = type_ == Nrc89Animal::Cow ? 6 : fields_.size();
    for (std::size_t i = 0; i < texts; ++i) fields_[i]->setFieldText(item(i));
    if (!choices_) return;
    const std::size_t codeItem = type_ == Nrc89Animal::Cow ? 8 : 3;
    const int code = static_cast<int>(modelFieldValue(item(codeItem).toStdString()));
    if (auto* b = choices_->button(code)) b->setChecked(true);
    if (type_ != Nrc89Animal::Cow) return;
    fields_[6]->setEnabled(code == 2);
    fields_[7]->setEnabled(code == 3);
    if (code == 2) fields_[6]->setFieldText(item(6));
    if (code == 3) fields_[7]->setFieldText(item(7));
    if (code < 1 || code > 3) {
        fields_[6]->setEnabled(true);
        fields_[7]->setEnabled(true);
    }
}

bool Nrc89AnimalDialog::accepting() {
    const int code = pressedCode();
    if (type_ == Nrc89Animal::Cow) {
        // The open field of intake states 2 and 3 must be filled.
        if (code == 2 && fields_[6]->text().isEmpty()) {
            warn(fields_[6], "Enerji ihtiyacının tüketimle karşılanma oranı girilmedi!");
            return false;
        }
        if (code == 3 && fields_[7]->text().isEmpty()) {
            warn(fields_[7], "Beklenen ağırlık artışı girilmedi!");
            return false;
        }
        if (code == 0) {
            warn(choiceButton(1), "Yem tüketim durumunu seçiniz!");
            return false;
        }
    }
    // An empty energy concentration is taken at the figure its label names, whether or not the focus
    // has left it; every other field left empty stays empty.
    for (auto* field : fields_)
        if (!field->rule().emptyText.empty() && field->text().trimmed().isEmpty())
            field->setText(QString::fromStdString(field->rule().emptyText));
    std::vector<std::string> texts;
    for (auto* field : fields_) texts.push_back(field->normalisedText().toStdString());
    if (choices_) texts.push_back(std::to_string(code));
    // Every other field the animal reads left blank is named with its range.
    if (const auto blank = nrc89BlankProblem(type_, texts)) {
        warn(fields_[blank->item], blank->message);
        return false;
    }
    std::vector<ModelNumberEdit*> checked(fields_.begin(), fields_.end());
    if (type_ == Nrc89Animal::Cow) {
        // The dependent fields count only for their own intake state, the fat test only for a cow that
        // gives milk (a milk field that holds no number is refused itself).
        checked.resize(6);
        if (!(fields_[2]->number().value_or(0) > 0)) checked.erase(checked.begin() + 3);
        if (code == 2) checked.push_back(fields_[6]);
        if (code == 3) checked.push_back(fields_[7]);
    }
    if (!fieldsInRange(checked)) return false;
    if (const auto problem = nrc89ItemsProblem(type_, texts)) {
        warn(fields_[problem->item], problem->message);
        return false;
    }
    if (type_ == Nrc89Animal::Growing && code == 0) {
        warn(choiceButton(1), "Cesamet seçimi yapınız!");
        return false;
    }
    items_.clear();
    for (auto* field : fields_) {
        field->setText(field->normalisedText());
        items_.push_back(field->text().toStdString());
    }
    if (choices_) items_.push_back(std::to_string(code));
    return true;
}

// ---- The Qt dialogs of a run

Nrc89Dialogs::TypeChoice QtNrc89Dialogs::chooseType(ModelMode mode, int preselected) {
    Nrc89TypeDialog dialog(owner_, mode, preselected);
    if (dialog.execCentred() != QDialog::Accepted) return {};
    return dialog.choice();
}

std::optional<std::vector<std::string>> QtNrc89Dialogs::describeAnimal(
    Nrc89Animal type, const std::vector<std::string>& remembered) {
    return confirmed<&Nrc89AnimalDialog::items>(owner_, prompter_, type, remembered);
}

}  // namespace navo
