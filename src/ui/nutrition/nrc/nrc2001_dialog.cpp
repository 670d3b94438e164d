/*
 * Builds and runs a three-tab input dialog for a dairy animal and hands its contents back as text
 * lists, one list per tab. Each control is kept in `controls_` under its page and item number, and
 * the same two numbers index the remembered and returned values, so saving and refilling share one
 * layout. The animal type picked on the first tab decides through `applyType` which controls are
 * open on the tabs, and whether they fall back to their starting values. At OK, `accepting` tidies
 * the numbers, copies the controls into `values_` and lets `nrc2001CheckPages` decide whether the
 * dialog may close. The pages must be built before `applyType` runs, because it reaches into each
 * of them.
 */
#include "ui/nutrition/nrc/nrc2001_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/nrc/nrc2001_ranges.h"
#include "ui/common/qv_controls.h"
#include "ui/nutrition/model_pictures.h"

namespace navo {

namespace {

using P1 = Nrc2001Page1;
using P2 = Nrc2001Page2;
using P3 = Nrc2001Page3;

// `applyType` and `grazingChosen` compare these with the trimmed text of the type box, so they
// must match the entries of `kNrc2001TypeTexts` letter for letter. An entry reworded on one side
// only would no longer be recognised as its type.
constexpr const char* kLactating = "Süt Veren İnek";
constexpr const char* kDry = "Kurudaki İnek";
constexpr const char* kHeifer = "Damızlık Düve";
constexpr const char* kCalf = "Buzağı/Dana";
// Two captions for the same distance field; `applyType` shows the daily one for a heifer and the
// milking one for cows.
constexpr const char* kMilkingDistance = "Otlak ve sağım merkezi arasındaki mesafe (m):";
constexpr const char* kDailyDistance = "Her gün gidilen ortalama mesafe (m):";

// The order of the array is part of the saved data: a fixed list is remembered by its 1-based
// place, so moving an entry changes what older values select.
template <std::size_t N>
QStringList listOf(const std::array<const char*, N>& texts) {
    QStringList list;
    for (const char* t : texts) list << QString::fromUtf8(t);
    return list;
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// An element past the end reads as empty text, so a remembered list shorter than the page refills
// its last fields as blanks instead of reading out of bounds.
std::string item(const std::vector<std::string>& v, std::size_t i) {
    return i < v.size() ? v[i] : std::string();
}

// Selects the 1-based item a remembered element names (a number, or its text after a file load).
void selectItem(QComboBox* box, const std::string& element) {
    // The stored place counts from 1 and the box from 0: "3" selects index 2. A number below 1 or
    // above the entry count leaves the present selection alone.
    const int n = wholeNumberFromText(element);
    if (n >= 1 && n <= box->count()) box->setCurrentIndex(n - 1);
}

}  // namespace

// Each page is built with its starting values and then refilled if something is remembered for it.
// The animal page comes first because `restoreYield` looks at the type box to decide whether milk
// values apply.
Nrc2001Dialog::Nrc2001Dialog(QWidget* owner, Prompter& prompter, const Nrc2001PageValues& remembered)
    : ModelDialog(owner, prompter, "Süt Sığırı BM İhtiyaçları Tahmini"), remembered_(remembered) {
    // The tables get their full size first, since `edit` and `combo` store into them by item
    // number without growing them.
    controls_[0].assign(P1::Count, nullptr);
    controls_[1].assign(P2::Count, nullptr);
    controls_[2].assign(P3::Count, nullptr);

    tabs_ = new QTabWidget(this);
    for (auto& p : pages_) p = new QWidget(tabs_);
    buildAnimalPage();
    if (!remembered_[0].empty()) restoreAnimal(remembered_[0]);
    // Read after the refill, so it is the remembered type when there is one. It counts from 1, and
    // `typeChosen` compares later picks with it.
    currentType_ = openingType_ = comboAt(0, P1::Type)->currentIndex() + 1;
    buildYieldPage();
    if (!remembered_[1].empty()) restoreYield(remembered_[1]);
    buildManagementPage();
    if (!remembered_[2].empty()) restoreManagement(remembered_[2]);
    tabs_->addTab(pages_[0], modelTabIcon("HAYBIL"), "Hayvan Tanımı");
    tabs_->addTab(pages_[1], modelTabIcon("MENAJER"), "Verim");
    tabs_->addTab(pages_[2], modelTabIcon("WFORE"), "Menajman/Çevre");
    tabs_->setCurrentIndex(0);

    QHBoxLayout* buttons = okCancelRow(kUnderlinedButtons);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs_);
    column->addLayout(buttons);

    // A remembered grazing animal finds its pasture controls open.
    grazingChosen(buttonAt(2, P3::Grazing)->isChecked());
    // Last, because it opens and closes controls on all three pages; false leaves the values just
    // refilled untouched.
    applyType(false);
}

// Makes a number field, stores it under its page and item, and gives it the range from the model's
// table with the decimals and sign the caller asks for.
ModelNumberEdit* Nrc2001Dialog::edit(int page, std::size_t i, unsigned decimals, bool sign) {
    // The range comes from the model's table; the dialog checks it at OK (nrc2001CheckPages).
    const NumberFieldRule* ranged = nrc2001FieldRule(page, i);
    // The table's rule is copied, so the changes below stay with this field. An item without a
    // rule gets an unnamed one from -1e9 to 1e9.
    NumberFieldRule rule = ranged ? *ranged : NumberFieldRule{"", -1e9, 1e9, decimals};
    rule.decimals = decimals;
    rule.allowSign = sign;
    auto* e = new ModelNumberEdit(rule, pages_[static_cast<std::size_t>(page)]);
    e->setFixedWidth(80);
    controls_[static_cast<std::size_t>(page)][i] = e;
    return e;
}

// An editable box is saved as its text and a fixed one as its 1-based place, so `editable` also
// decides how the item must be refilled.
QComboBox* Nrc2001Dialog::combo(int page, std::size_t i, const QStringList& texts, bool editable) {
    auto* box = new QComboBox(pages_[static_cast<std::size_t>(page)]);
    box->addItems(texts);
    if (editable) makeNumberBox(box);
    controls_[static_cast<std::size_t>(page)][i] = box;
    return box;
}

ModelNumberEdit* Nrc2001Dialog::numberAt(int page, std::size_t i) const {
    // Null when the item holds another kind of control; callers use the result directly, so the
    // item must be one made by `edit`.
    return qobject_cast<ModelNumberEdit*>(control(page, i));
}

QComboBox* Nrc2001Dialog::comboAt(int page, std::size_t i) const {
    return qobject_cast<QComboBox*>(control(page, i));
}

QAbstractButton* Nrc2001Dialog::buttonAt(int page, std::size_t i) const {
    return qobject_cast<QAbstractButton*>(control(page, i));
}

// Trimmed so that spaces around an entry do not spoil the comparison with the type constants.
QString Nrc2001Dialog::typeText() const {
    return comboAt(0, P1::Type)->currentText().trimmed();
}

// ---- TABCONTROL1_PAGE1

void Nrc2001Dialog::buildAnimalPage() {
    auto* grid = new QGridLayout(pages_[0]);
    auto* type = combo(0, P1::Type, listOf(kNrc2001TypeTexts));
    addLabelledRow(grid, 0, 0, "Hayvan tipi:", type);
    addLabelledRow(grid, 1, 0, "Yaş (ay):", edit(0, P1::Age, 0));
    addLabelledRow(grid, 2, 0, "Canlı ağırlık (kg):", edit(0, P1::Weight, 0));
    addLabelledRow(grid, 3, 0, "Gebelik süresi (gün):", edit(0, P1::DaysPregnant, 0));
    // The caption takes its range from the same rule the field uses, so the two cannot drift
    // apart; the item must therefore have a rule in the table.
    addLabelledRow(grid, 4, 0, qs(rangeLabel("Kondüsyon skoru ({}):", *nrc2001FieldRule(0, P1::Condition))),
                   edit(0, P1::Condition, 0));
    addLabelledRow(grid, 5, 0, "Süt verim süresi (gün):", edit(0, P1::DaysInMilk, 0));
    addLabelledRow(grid, 6, 0, "Laktasyon sayısı:", edit(0, P1::Lactation, 0));
    addLabelledRow(grid, 0, 2, "Buzağılama yaşı (ay):", edit(0, P1::CalvingAge, 0));
    addLabelledRow(grid, 1, 2, "Buzağılama aralığı (ay):", edit(0, P1::CalvingInterval, 0));
    addLabelledRow(grid, 2, 2, "İstenen ağırlık artışı (g/gün):", edit(0, P1::Gain, 0));
    auto* model = button<QCheckBox>(0, P1::GainFromModel, pages_[0]);
    addLabelledRow(grid, 3, 2, "Hedef ağırlık artışını modelle hesapla:", model);
    auto* calfBox = new QGroupBox("Buzağı verileri:", pages_[0]);
    auto* calfGrid = new QGridLayout(calfBox);
    addLabelledRow(calfGrid, 0, 0, "Canlı ağırlık (kg):", edit(0, P1::CalfWeight, 1));
    addLabelledRow(calfGrid, 1, 0, "Sıcaklık (°C):", edit(0, P1::CalfTemperature, 1, true));
    addLabelledRow(calfGrid, 2, 0,
                   "Besleme programı:", combo(0, P1::CalfFeeding, listOf(kNrc2001CalfFeedingTexts)));
    grid->addWidget(calfBox, 4, 2, 3, 2);
    grid->setRowStretch(7, 1);

    numberAt(0, P1::Condition)->setFieldText("3");
    numberAt(0, P1::CalvingAge)->setFieldText("24");
    numberAt(0, P1::CalvingInterval)->setFieldText("12");
    numberAt(0, P1::CalfTemperature)->setFieldText("20.0");
    // Closed until the type calls for them. `applyType` reads the state of the calf weight field
    // to learn whether the previous type was a calf, so these must start closed.
    for (const auto i : {P1::Gain, P1::GainFromModel, P1::CalfWeight, P1::CalfTemperature, P1::CalfFeeding})
        control(0, i)->setEnabled(false);

    // The type is handled once the box has made the new item current.
    connect(type, &QComboBox::activated, this, [this] {
        // The call is queued on the dialog itself, so a pending one is dropped if the dialog is
        // destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { typeChosen(); }, Qt::QueuedConnection);
    });
    // Ticking the box clears a typed gain, as the model is then to supply it. Only a user's click
    // gets here: `setChecked` does not send `clicked`, so refilling the tick does not wipe the
    // gain.
    connect(model, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked && !numberAt(0, P1::Gain)->text().trimmed().isEmpty()) numberAt(0, P1::Gain)->clear();
    });
}

// Refills the first page from a remembered list. The gain and calf items are taken up only for the
// types that use them; for other types they keep the values they already show.
void Nrc2001Dialog::restoreAnimal(const std::vector<std::string>& v) {
    selectItem(comboAt(0, P1::Type), item(v, P1::Type));
    // Runs over consecutive item numbers, so everything from `Age` to `CalvingInterval` must stay
    // a number field.
    for (std::size_t i = P1::Age; i <= P1::CalvingInterval; ++i) numberAt(0, i)->setFieldText(qs(item(v, i)));
    // The type is compared here by its place in the list, where `applyType` compares its text;
    // reordering `kNrc2001TypeTexts` affects both this and the index test in `restoreYield`.
    const int type = wholeNumberFromText(item(v, P1::Type));
    if (type == 3) {
        numberAt(0, P1::Gain)->setFieldText(qs(item(v, P1::Gain)));
        numberAt(0, P1::Gain)->setEnabled(true);
        buttonAt(0, P1::GainFromModel)->setEnabled(true);
        buttonAt(0, P1::GainFromModel)->setChecked(nrc2001IsTrue(item(v, P1::GainFromModel)));
    }
    if (type == 4) {
        // Nothing is opened here for type 4: `applyType` does it, after this call when the dialog
        // is built and before it when the user returns to the type.
        numberAt(0, P1::Gain)->setFieldText(qs(item(v, P1::Gain)));
        numberAt(0, P1::CalfWeight)->setFieldText(qs(item(v, P1::CalfWeight)));
        numberAt(0, P1::CalfTemperature)->setFieldText(qs(item(v, P1::CalfTemperature)));
        selectItem(comboAt(0, P1::CalfFeeding), item(v, P1::CalfFeeding));
    }
}

// Fits the three pages to the chosen type. With `values` true the fields that depend on the type
// also go back to their starting values; with false only their open or closed state changes.
void Nrc2001Dialog::applyType(bool values) {
    const QString type = typeText();
    const bool calf = type == kCalf;
    const bool lactating = type == kLactating;
    const bool heifer = type == kHeifer;
    // Every text reset below goes through this helper, so a call with `values` false cannot
    // overwrite a remembered entry.
    const auto set = [values](ModelNumberEdit* e, const char* text) {
        if (values) e->setFieldText(text);
    };
    const auto adult = {P1::Age,       P1::Weight,     P1::DaysPregnant,
                        P1::Condition, P1::CalvingAge, P1::CalvingInterval};
    for (const auto i : adult) control(0, i)->setEnabled(!calf);
    for (const auto i : {P1::DaysInMilk, P1::Lactation}) control(0, i)->setEnabled(lactating);
    for (const auto i : {P1::Age, P1::Weight, P1::DaysPregnant, P1::DaysInMilk, P1::Lactation})
        set(numberAt(0, i), "");
    set(numberAt(0, P1::Condition), "3");
    set(numberAt(0, P1::CalvingAge), "24");
    set(numberAt(0, P1::CalvingInterval), "12");
    // A gain is open for a heifer and a calf. Changing to a calf keeps what the field holds, while
    // changing to another type blanks it.
    numberAt(0, P1::Gain)->setEnabled(heifer || calf);
    if (!calf) set(numberAt(0, P1::Gain), "");
    buttonAt(0, P1::GainFromModel)->setEnabled(heifer);
    if (values) buttonAt(0, P1::GainFromModel)->setChecked(false);
    // Must be read before the loop below changes it: it still tells whether the type being left
    // was a calf. The calf fields are thus reset on entering and on leaving that type, and skipped
    // on a change between, say, a lactating and a dry cow.
    const bool calfOpen = control(0, P1::CalfWeight)->isEnabled();
    if (calf || calfOpen) {
        set(numberAt(0, P1::CalfWeight), "");
        set(numberAt(0, P1::CalfTemperature), "20.0");
        if (values) comboAt(0, P1::CalfFeeding)->setCurrentIndex(0);
    }
    for (const auto i : {P1::CalfWeight, P1::CalfTemperature, P1::CalfFeeding})
        control(0, i)->setEnabled(calf);
    // A calf uses the first page alone. Closing a whole page closes its controls with it, and each
    // one's own state comes back when the page is opened again.
    pages_[1]->setEnabled(!calf);
    pages_[2]->setEnabled(!calf);
    if (calf) {
        numberAt(0, P1::Gain)->setFocus();
    } else {
        // The milk fields are open for a lactating cow only, but they are reset for the dry cow
        // and heifer too, so no earlier milk figures linger in closed fields.
        for (const auto i : {P2::MilkYield, P2::MilkFat, P2::MilkProtein, P2::MilkLactose, P2::CrudeProtein,
                             P2::TrueProtein})
            control(1, i)->setEnabled(lactating);
        set(numberAt(1, P2::MilkYield), "");
        set(numberAt(1, P2::MilkFat), "");
        set(numberAt(1, P2::MilkProtein), "3.40");
        set(numberAt(1, P2::MilkLactose), "4.60");
        // Goes with the 3.40 set above, which is the starting figure for crude protein; true
        // protein starts at 3.16.
        if (values) buttonAt(1, P2::CrudeProtein)->setChecked(true);
        distanceLabel_->setText(heifer ? kDailyDistance : kMilkingDistance);
        // The type decides which walking fields are open, so the grazing choice has to be applied
        // again.
        grazingChosen(buttonAt(2, P3::Grazing)->isChecked());
    }
    // The previous month's temperature is the heifer's; the wind cools every animal, cow and heifer.
    control(2, P3::PrevTemperature)->setEnabled(heifer);
    control(2, P3::WindSpeed)->setEnabled(true);
    set(numberAt(2, P3::PrevTemperature), "20");
    set(numberAt(2, P3::WindSpeed), "1");
}

void Nrc2001Dialog::typeChosen() {
    const int type = comboAt(0, P1::Type)->currentIndex() + 1;
    // The box sends `activated` even when the same entry is picked again; without this test that
    // would wipe what the user has typed.
    if (type == currentType_) return;
    currentType_ = type;
    applyType(true);
    // Example: opened at type 3, a change to 1 leaves starting values, and a change back to 3
    // first resets and then refills from `remembered_`. What was typed before the first change is
    // not kept.
    if (type != openingType_) return;
    // Back at the type the dialog opened with: the remembered values return.
    if (!remembered_[0].empty()) restoreAnimal(remembered_[0]);
    if (!remembered_[1].empty()) restoreYield(remembered_[1]);
    if (!remembered_[2].empty()) {
        // The refill sets the grazing button by code, which sends no `clicked`, so the pasture
        // fields must be opened or closed explicitly afterwards.
        restoreManagement(remembered_[2]);
        grazingChosen(buttonAt(2, P3::Grazing)->isChecked());
    }
}

// ---- TABCONTROL1_PAGE2

void Nrc2001Dialog::buildYieldPage() {
    auto* grid = new QGridLayout(pages_[1]);
    auto* breed = combo(1, P2::Breed, listOf(kNrc2001Breeds));
    addLabelledRow(grid, 0, 0, "Hayvan ırkı:", breed);
    addLabelledRow(grid, 1, 0, "Ergin ağırlık (kg):", edit(1, P2::MatureWeight, 0));
    auto* fromBreed = button<QCheckBox>(1, P2::MatureFromBreed, pages_[1]);
    addLabelledRow(grid, 2, 0, "Ergin ağırlığı, ırk ortalamasından hesapla:", fromBreed);
    addLabelledRow(grid, 3, 0, "Buzağı doğum ağırlığı (kg):", edit(1, P2::BirthWeight, 1));
    auto* fromMature = button<QCheckBox>(1, P2::BirthFromMature, pages_[1]);
    addLabelledRow(grid, 4, 0, "Buzağı doğum ağırlığını, ergin ağırlıktan hesapla:", fromMature);
    addLabelledRow(grid, 0, 2, "Süt verimi (kg/gün):", edit(1, P2::MilkYield, 1));
    addLabelledRow(grid, 1, 2, "Süt yağı (%):", edit(1, P2::MilkFat, 2));
    auto* proteinBox = new QGroupBox("Süt proteini:", pages_[1]);
    auto* proteinGrid = new QGridLayout(proteinBox);
    // Both buttons get the group box as parent, since Qt makes radio buttons under one parent
    // exclude each other. They share a single percentage field, and the chosen button tells which
    // protein it means.
    auto* crude = button<QRadioButton>(1, P2::CrudeProtein, proteinBox, "Ham protein (%):");
    auto* truep = button<QRadioButton>(1, P2::TrueProtein, proteinBox, "Gerçek protein (%):");
    proteinGrid->addWidget(crude, 0, 0);
    proteinGrid->addWidget(truep, 1, 0);
    proteinGrid->addWidget(edit(1, P2::MilkProtein, 2), 0, 1, 2, 1);
    grid->addWidget(proteinBox, 2, 2, 2, 2);
    addLabelledRow(grid, 4, 2, "Laktoz (%):", edit(1, P2::MilkLactose, 2));
    // The one field whose blank is taken: the box says what it means.
    numberAt(1, P2::MilkLactose)->setPlaceholderText("girilmedi");
    grid->setRowStretch(5, 1);

    // Index 3 is the fourth breed, saved as "4"; a change in the order of `kNrc2001Breeds` needs
    // this index changed too.
    breed->setCurrentIndex(3);  // Holstein
    crude->setChecked(true);
    numberAt(1, P2::MilkProtein)->setFieldText("3.40");
    numberAt(1, P2::MilkLactose)->setFieldText("4.60");

    // Ticking fills in the weight once, from the breed's text; unticking leaves the figure for the
    // user to edit. Later breed changes are followed by `breedChosen`.
    connect(fromBreed, &QCheckBox::clicked, this, [this](bool ticked) {
        if (!ticked) return;
        const double weight = MW_FROM_BREED(comboAt(1, P2::Breed)->currentText().toStdString());
        numberAt(1, P2::MatureWeight)->setFieldText(qs(modelNumberTrimmed(weight, 6, 0)));
    });
    // Needs a readable mature weight; without one the birth weight stays as it is.
    connect(fromMature, &QCheckBox::clicked, this, [this](bool ticked) {
        const auto mature = numberAt(1, P2::MatureWeight)->number();
        if (!ticked || !mature) return;
        const double birth = CBW_FROM_MW(*mature);
        numberAt(1, P2::BirthWeight)->setFieldText(qs(modelNumberTrimmed(birth, 6, 1)));
    });
    // A click on either button replaces the percentage with that protein's starting figure.
    // `restoreYield` sets the buttons by code, so it does not trigger this.
    connect(crude, &QRadioButton::clicked, this,
            [this] { numberAt(1, P2::MilkProtein)->setFieldText("3.40"); });
    connect(truep, &QRadioButton::clicked, this,
            [this] { numberAt(1, P2::MilkProtein)->setFieldText("3.16"); });
    connect(breed, &QComboBox::activated, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { breedChosen(); }, Qt::QueuedConnection);
    });
}

// Brings the derived weights in line with a newly picked breed; a weight whose box is not ticked
// keeps the user's figure.
void Nrc2001Dialog::breedChosen() {
    if (buttonAt(1, P2::MatureFromBreed)->isChecked()) {
        const double weight = MW_FROM_BREED(comboAt(1, P2::Breed)->currentText().toStdString());
        numberAt(1, P2::MatureWeight)->setFieldText(qs(modelNumberTrimmed(weight, 6, 0)));
    }
    // Read after the step above, so the birth weight follows the new breed's mature weight and not
    // the previous one.
    const auto mature = numberAt(1, P2::MatureWeight)->number();
    if (buttonAt(1, P2::BirthFromMature)->isChecked() && mature) {
        const double birth = CBW_FROM_MW(*mature);
        numberAt(1, P2::BirthWeight)->setFieldText(qs(modelNumberTrimmed(birth, 6, 2)));
    }
}

void Nrc2001Dialog::restoreYield(const std::vector<std::string>& v) {
    selectItem(comboAt(1, P2::Breed), item(v, P2::Breed));
    numberAt(1, P2::MatureWeight)->setFieldText(qs(item(v, P2::MatureWeight)));
    buttonAt(1, P2::MatureFromBreed)->setChecked(nrc2001IsTrue(item(v, P2::MatureFromBreed)));
    numberAt(1, P2::BirthWeight)->setFieldText(qs(item(v, P2::BirthWeight)));
    buttonAt(1, P2::BirthFromMature)->setChecked(nrc2001IsTrue(item(v, P2::BirthFromMature)));
    // Index 0 is the lactating cow. For other types the remembered milk values are passed over and
    // the fields keep their starting figures.
    if (comboAt(0, P1::Type)->currentIndex() != 0) return;
    numberAt(1, P2::MilkYield)->setFieldText(qs(item(v, P2::MilkYield)));
    numberAt(1, P2::MilkFat)->setFieldText(qs(item(v, P2::MilkFat)));
    // One of the two buttons ends up on in either case: crude protein is taken unless the
    // remembered element reads as true for true protein.
    buttonAt(1, nrc2001IsTrue(item(v, P2::TrueProtein)) ? P2::TrueProtein : P2::CrudeProtein)
        ->setChecked(true);
    numberAt(1, P2::MilkProtein)->setFieldText(qs(item(v, P2::MilkProtein)));
    numberAt(1, P2::MilkLactose)->setFieldText(qs(item(v, P2::MilkLactose)));
}

// ---- TABCONTROL1_PAGE3

void Nrc2001Dialog::buildManagementPage() {
    auto* grid = new QGridLayout(pages_[2]);
    addLabelledRow(grid, 0, 0, "Sıcaklık (°C):", edit(2, P3::Temperature, 0, true));
    addLabelledRow(grid, 1, 0, "Önceki sıcaklık (°C):", edit(2, P3::PrevTemperature, 0, true));
    addLabelledRow(grid, 2, 0, "Rüzgar hızı (km/saat):", edit(2, P3::WindSpeed, 0));
    auto* grazingBox = new QGroupBox("Merada otluyor mu?", pages_[2]);
    auto* grazingRow = new QHBoxLayout(grazingBox);
    auto* notGrazing = button<QRadioButton>(2, P3::NotGrazing, grazingBox, "Otlamıyor");
    auto* grazing = button<QRadioButton>(2, P3::Grazing, grazingBox, "Otluyor");
    grazingRow->addWidget(notGrazing);
    grazingRow->addWidget(grazing);
    grid->addWidget(grazingBox, 3, 0, 1, 2);
    auto* pastureBox = new QGroupBox("Otlak verileri:", pages_[2]);
    auto* pastureGrid = new QGridLayout(pastureBox);
    addLabelledRow(pastureGrid, 0, 0,
                   "Topoğrafya:", combo(2, P3::Topography, listOf(kNrc2001TopographyTexts)));
    auto* distance = edit(2, P3::Distance, 0);
    // Laid out by hand instead of with `addLabelledRow`, because the label is kept for `applyType`
    // to change its text. The buddy ties the label to its field.
    distanceLabel_ = new QLabel(kMilkingDistance, pastureBox);
    distanceLabel_->setWordWrap(true);
    distanceLabel_->setBuddy(distance);
    pastureGrid->addWidget(distanceLabel_, 1, 0);
    pastureGrid->addWidget(distance, 1, 1);
    addLabelledRow(pastureGrid, 2, 0, "Tek yönlü gidiş (adet/gün):", edit(2, P3::Trips, 0));
    grid->addWidget(pastureBox, 4, 0, 3, 2);
    addLabelledRow(grid, 0, 2, "Deri ve kılların durumu:", combo(2, P3::Coat, listOf(kNrc2001CoatTexts)));
    addLabelledRow(grid, 1, 2, "Sıcaklık stresi var mı?",
                   combo(2, P3::HeatStress, listOf(kNrc2001HeatStressTexts)));
    addLabelledRow(grid, 2, 2, "Gece serinliyor mu?",
                   combo(2, P3::NightCooling, listOf(kNrc2001NightCoolingTexts)));
    addLabelledRow(grid, 3, 2, "Kıl derinliği (cm):", edit(2, P3::HairDepth, 2));
    auto* rationBox = new QGroupBox("Rasyon spesifik veriler:", pages_[2]);
    auto* rationGrid = new QGridLayout(rationBox);
    // The one list of this page that accepts typing; its value is therefore remembered as text and
    // not as a place.
    auto* tdn = combo(2, P3::Tdn, listOf(kNrc2001TdnTexts), true);
    addLabelledRow(rationGrid, 0, 0, "Rasyon TSBM oranı (%):", tdn);
    addLabelledRow(rationGrid, 1, 0,
                   "Kaba yem NDF oranı (%):", combo(2, P3::ForageNdf, listOf(kNrc2001ForageNdfTexts)));
    addLabelledRow(rationGrid, 2, 0, "Rasyon HY oranı (%):", edit(2, P3::Fat, 2));
    grid->addWidget(rationBox, 4, 2, 3, 2);

    numberAt(2, P3::Temperature)->setFieldText("20");
    numberAt(2, P3::PrevTemperature)->setFieldText("20");
    numberAt(2, P3::WindSpeed)->setFieldText("1");
    numberAt(2, P3::HairDepth)->setFieldText("0.5");
    numberAt(2, P3::Fat)->setFieldText("3");
    notGrazing->setChecked(true);
    // Index 2 is the third entry, in this list and in the forage NDF list below.
    tdn->setCurrentIndex(2);
    comboAt(2, P3::ForageNdf)->setCurrentIndex(2);
    // Starting state for a non-grazing animal; `applyType` and `grazingChosen` open what the type
    // and the grazing choice call for.
    for (const auto i : {P3::PrevTemperature, P3::Topography, P3::Distance, P3::Trips})
        control(2, i)->setEnabled(false);

    connect(grazing, &QRadioButton::clicked, this, [this] { grazingChosen(true); });
    connect(notGrazing, &QRadioButton::clicked, this, [this] { grazingChosen(false); });
    // The TDN box is read as a number: a comma becomes the point. Left empty it stays empty, for OK to
    // ask for it by name: no share the user did not type decides the energy. The handler holds the box
    // alone: the focus leaving it while the dialog is being destroyed still finds the box whole.
    connect(tdn->lineEdit(), &QLineEdit::editingFinished, tdn, [box = tdn] {
        if (box->currentText().trimmed().isEmpty()) return;
        const std::string number = nrc2001TdnText(box->currentText().toStdString());
        // A text for which the conversion gives nothing is left as typed, so the user still sees
        // it and the check at OK gets it.
        if (!number.empty()) box->setEditText(qs(number));
    });
}

void Nrc2001Dialog::grazingChosen(bool grazes) {
    // A box is open when the run reads it: the walk (distance times one-way trips) is a grazing cow's,
    // dry or in milk; a heifer's grazing activity reads only the terrain.
    const QString type = typeText();
    const bool cow = type == kLactating || type == kDry;
    // With `grazes` true a lactating cow has all three fields open and a heifer only the
    // topography; with false all three are closed. Their values are kept while closed.
    control(2, P3::Topography)->setEnabled(grazes);
    control(2, P3::Distance)->setEnabled(grazes && cow);
    control(2, P3::Trips)->setEnabled(grazes && cow);
}

// Refills the third page but does not open or close the pasture fields, so the caller must run
// `grazingChosen` afterwards, as the constructor and `typeChosen` do.
void Nrc2001Dialog::restoreManagement(const std::vector<std::string>& v) {
    numberAt(2, P3::Temperature)->setFieldText(qs(item(v, P3::Temperature)));
    numberAt(2, P3::PrevTemperature)->setFieldText(qs(item(v, P3::PrevTemperature)));
    numberAt(2, P3::WindSpeed)->setFieldText(qs(item(v, P3::WindSpeed)));
    buttonAt(2, nrc2001IsTrue(item(v, P3::Grazing)) ? P3::Grazing : P3::NotGrazing)->setChecked(true);
    selectItem(comboAt(2, P3::Topography), item(v, P3::Topography));
    numberAt(2, P3::Distance)->setFieldText(qs(item(v, P3::Distance)));
    numberAt(2, P3::Trips)->setFieldText(qs(item(v, P3::Trips)));
    selectItem(comboAt(2, P3::Coat), item(v, P3::Coat));
    selectItem(comboAt(2, P3::HeatStress), item(v, P3::HeatStress));
    numberAt(2, P3::HairDepth)->setFieldText(qs(item(v, P3::HairDepth)));
    // Set as text, since the saved share may be one the user typed that is not in the list.
    comboAt(2, P3::Tdn)->setEditText(qs(item(v, P3::Tdn)));
    selectItem(comboAt(2, P3::ForageNdf), item(v, P3::ForageNdf));
    numberAt(2, P3::Fat)->setFieldText(qs(item(v, P3::Fat)));
    selectItem(comboAt(2, P3::NightCooling), item(v, P3::NightCooling));
}

// ---- Values and OK

const char* Nrc2001Dialog::helpTopic() const {
    static constexpr const char* kTopics[] = {kHelpNrc2001Animal, kHelpNrc2001Yield, kHelpNrc2001Management};
    const int shown = tabs_->currentIndex();
    // `currentIndex` is -1 when no tab is current; that and any index past the table fall back to
    // the first page's topic.
    return kTopics[shown >= 0 && shown < 3 ? shown : 0];
}

// Writes the controls out in the layout the restore methods read. Closed controls are included as
// well, so their contents also reach the check and the result.
Nrc2001PageValues Nrc2001Dialog::currentValues() const {
    Nrc2001PageValues v;
    for (std::size_t p = 0; p < 3; ++p) {
        // A slot with no control keeps the empty text it gets here.
        v[p].resize(controls_[p].size());
        for (std::size_t i = 0; i < controls_[p].size(); ++i) {
            QWidget* c = controls_[p][i];
            if (auto* e = qobject_cast<QLineEdit*>(c)) {
                v[p][i] = e->text().toStdString();
            } else if (auto* box = qobject_cast<QComboBox*>(c)) {
                // A fixed list at index 2 is saved as "3". With nothing selected the index is -1
                // and "0" is saved, which `selectItem` ignores when refilling.
                v[p][i] = box->isEditable() ? box->currentText().toStdString()
                                            : std::to_string(box->currentIndex() + 1);
            } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                v[p][i] = nrc2001Logical(b->isChecked());
            }
        }
    }
    return v;
}

// Runs at OK; true lets the dialog close. The order matters: numbers are first rewritten in the
// fields, then collected, then checked, so the screen, the check and the result agree.
bool Nrc2001Dialog::accepting() {
    // Every number is kept as leaving its field writes it, so that a memory never holds a comma.
    for (const auto& page : controls_)
        for (QWidget* c : page)
            if (auto* e = qobject_cast<ModelNumberEdit*>(c)) {
                const QString left = qs(leaveNumberField(e->rule(), e->text().toStdString()));
                if (left != e->text()) e->setText(left);
            }
    QComboBox* tdn = comboAt(2, P3::Tdn);
    // The same conversion as on leaving the box, repeated because OK can be reached without the
    // focus having left it.
    const std::string number = nrc2001TdnText(tdn->currentText().toStdString());
    if (!number.empty()) tdn->setEditText(qs(number));
    // Stored before the check, so after a refusal `values_` holds the refused entries; they count
    // as a result only once the dialog is accepted.
    values_ = currentValues();
    const auto refusal = nrc2001CheckPages(values_);
    if (!refusal) return true;
    // The page is shown first, because a field on a hidden tab cannot visibly take the focus. The
    // refusal's page counts from 0, as the tabs and `controls_` do.
    tabs_->setCurrentIndex(refusal->page);
    QWidget* field = control(refusal->page, refusal->item);
    // A refusal without a message only puts the cursor in the field; one with a message is also
    // shown to the user.
    if (refusal->message.empty())
        field->setFocus();
    else
        warn(field, refusal->message);
    return false;
}

// Shows the dialog and waits for it. Closing it in any way but OK gives no value, which callers
// must tell apart from a set of empty entries.
std::optional<Nrc2001PageValues> QtNrc2001Dialogs::describeAnimal(const Nrc2001PageValues& remembered) {
    Nrc2001Dialog dialog(owner_, prompter_, remembered);
    // An empty caption keeps the title given in the constructor.
    if (!caption_.isEmpty()) dialog.setWindowTitle(caption_);
    if (dialog.execCentred() != QDialog::Accepted) return std::nullopt;
    // Returned by value, because the dialog and its `values_` end with this call.
    return dialog.values();
}

}  // namespace navo
