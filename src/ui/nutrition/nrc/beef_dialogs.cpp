/*
 * Runs the dialogs that gather a beef animal for the ration model: a choice among five animal
 * types, a tabbed form of up to four pages, and a small calculator that turns body length and
 * heart girth into a live weight. The form registers its controls under a page number and an item
 * number, so that one set of loops can fill the pages from remembered texts, check them and read
 * them back. Restored texts go in after all pages are built, and the handlers that grey controls
 * run after that. OK passes through blank checks, range checks, rewriting of the texts and the
 * model's own rule, and the result is stored only at the end. A cancelled type choice comes back
 * as 0.
 */
#include "ui/nutrition/nrc/beef_dialogs.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/nutrition/nrc/beef_breeds.h"
#include "ui/common/qv_controls.h"
#include "ui/nutrition/model_pictures.h"

namespace navo {

namespace {

QString qt(const std::string& s) {
    return QString::fromStdString(s);
}

// Spaces alone count as empty, so a box holding "  " is refused as blank and not as a bad number.
bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

// The item number of the entry a list shows: its position + 1, or 0 when its text matches none.
int shownEntry(const QComboBox* list) {
    // The text is compared, not the current index, because in an editable list the user can type
    // over an entry. With entries "10", "20", "30", a typed " 20 " gives 2 and a typed "25" gives
    // 0.
    const QString shown = list->currentText().trimmed();
    // The first match wins if two entries read the same, and an empty text gives 0 even when the
    // list holds an empty entry.
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).trimmed() == shown && !shown.isEmpty()) return i + 1;
    return 0;
}

}  // namespace

// ---- BC_HAYTIP_SEC

BeefTypeDialog::BeefTypeDialog(QWidget* owner, int preselected)
    : FormDialog(owner, "Hayvan Tipi Seçimi", kHelpBeefType) {
    auto* cow = new QLabel(this);
    cow->setPixmap(modelPicture("BEEFCOW", QSize(180, 150)));

    auto* box = new QGroupBox(QString::fromUtf8("Bir hayvan tipi seçiniz:"), this);
    auto* column = new QVBoxLayout(box);
    types_ = new QButtonGroup(this);
    // The group is one stop of Tab, its arrows move the choice, and each type has a letter of its own in
    // the dialog, so that every type is chosen without the mouse.
    const char* texts[] = {"&Genç/Besi", "&Süt Veren İnek ", "&Kurudaki İnek", "Damızlık &Düve",
                           "Damızlık &Boğa"};
    // The button ids are 1 to 5 in the order of the texts, and that id is the type number the
    // dialog returns. Reordering the texts would change what each number means.
    for (int i = 0; i < 5; ++i) addChoice(types_, column, QString::fromUtf8(texts[i]), i + 1);
    // A preselected number outside 1 to 5, such as 0 when nothing was chosen before, falls back to
    // the first type.
    QRadioButton* chosen = typeButton(preselected >= 1 && preselected <= 5 ? preselected : 1);
    chosen->setChecked(true);
    chosen->setFocus();  // the dialog opens on the type it offers

    QVBoxLayout* buttons = okCancelColumn(kUnderlinedButtons);
    auto* row = new QHBoxLayout(this);
    row->addWidget(cow);
    row->addWidget(box);
    row->addLayout(buttons);
}

bool BeefTypeDialog::accepting() {
    // checkedId() is -1 when no button is checked; the fallback to 1 keeps the stored type within
    // 1 to 5.
    type_ = types_->checkedId() > 0 ? types_->checkedId() : 1;
    return true;
}

// ---- CA_TAHMIN_DWIN

LiveWeightEstimateDialog::LiveWeightEstimateDialog(QWidget* owner, Prompter& prompter)
    : FormDialog(owner, "Canlı Ağırlık Tahmini", kHelpBeefWeightEstimate), prompter_(prompter) {
    setEnterMovesFocus(true);
    length_ = new ModelNumberEdit(beefMeasureRule(BeefMeasure::BodyLength), this);
    girth_ = new ModelNumberEdit(beefMeasureRule(BeefMeasure::HeartGirth), this);
    auto* grid = new QGridLayout;
    // Each label is its measure's name in the messages.
    addLabelledRow(grid, 0, 0, qt(length_->rule().caption + ":"), length_);
    addLabelledRow(grid, 1, 0, qt(girth_->rule().caption + ":"), girth_);
    auto* row = new QHBoxLayout(this);
    row->addLayout(grid);
    row->addLayout(okCancelColumn(kUnderlinedButtons, false));
}

// Three passes run over both boxes, so the kind of mistake decides what is named first, not the
// box. With "abc" as the length and an empty girth, the first pass stops at the girth; the bad
// length is reported only at the next OK. The range pass comes last because it needs texts that
// are known to be numbers.
bool LiveWeightEstimateDialog::accepting() {
    // Both measures are needed; the empty one is named with its range.
    for (ModelNumberEdit* measure : {girth_, length_})
        if (blank(measure->text())) {
            refuseInput(prompter_, measure, blankFieldRefusal(measure->rule()));
            return false;
        }
    // A measure that is no number ("1.2.3") or has a sign is named, never read as one.
    for (ModelNumberEdit* measure : {girth_, length_})
        if (!measure->number()) {
            const std::string& caption = measure->rule().caption;
            refuseInput(prompter_, measure,
                        boxRefusal(caption, measure->text().toStdString(), beefNoNumberMessage(caption)));
            return false;
        }
    // A measure no animal has is named with its range.
    for (ModelNumberEdit* measure : {length_, girth_})
        if (const auto message =
                numberFieldRangeMessage(measure->rule(), measure->normalisedText().toStdString())) {
            refuseInput(prompter_, measure, *message);
            return false;
        }
    return true;
}

// After an accepted dialog both numbers are present, since accepting() refuses a box without one.
// The zeros only stand in when this is called without acceptance.
double LiveWeightEstimateDialog::weight() const {
    return estimateLiveWeight(length_->number().value_or(0), girth_->number().value_or(0));
}

// ---- BC_GROWFINISH_TAB

BeefInputDialog::BeefInputDialog(QWidget* owner, Prompter& prompter, BeefAnimal type,
                                 const std::array<std::vector<std::string>, 4>& remembered)
    : ModelDialog(owner, prompter, QString::fromUtf8(kBeefTypeCaptions[static_cast<std::size_t>(type) - 1])),
      type_(type) {
    // Slot n - 1 of pages_ holds page n, whatever the order of the tabs. Page 1 must be built
    // before page 4, because building page 4 proposes values from the breed controls of page 1.
    // The tabs are shown in the order 1, 4, 2, 3, and accepting() checks ranges in that same
    // order.
    tabs_ = new QTabWidget(this);
    buildPage1();
    if (beefHasPage4(type)) buildPage4();
    buildPage2();
    buildPage3();
    tabs_->addTab(pages_[0], modelTabIcon("HAYBIL"), QString::fromUtf8("Hayvan tanımı"));
    if (pages_[3]) tabs_->addTab(pages_[3], QString::fromUtf8("Tanım devamı..."));
    tabs_->addTab(pages_[1], modelTabIcon("MENAJER"), QString::fromUtf8("Manejman"));
    tabs_->addTab(pages_[2], modelTabIcon("WFORE"), QString::fromUtf8("Çevre şartları"));

    // The OK and Cancel buttons side by side under the tabs.
    QHBoxLayout* buttons = okCancelRow(kUnderlinedButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    // The remembered texts go in last, over the defaults and the breed proposals written while the
    // pages were built. A page the animal lacks is skipped, since its controls do not exist.
    for (int p = 1; p <= 4; ++p)
        if (pages_[p - 1]) refill(p, remembered[static_cast<std::size_t>(p - 1)]);
    watchTypedLists();
    // Restored choices govern their controls as a click on them would.
    breedingSystemChanged();
    // This has to follow the refill: it reads the restored grazing choice and opens or greys the
    // pasture controls to match.
    grazingChanged();
    // The lists are wired through activated, which Qt sends for a user's pick and not for an index
    // set by code. Restoring the breeds therefore does not overwrite the remembered birth weight
    // and peak milk on page 4.
    connect(this, &BeefInputDialog::breedPicked, this, &BeefInputDialog::proposeFromBreeds);
    for (std::size_t item : {kP1Breed1, kP1Breed2, kP1Breed3})
        connect(list(1, item), &QComboBox::activated, this, &BeefInputDialog::breedPicked);
    tabs_->setCurrentIndex(0);
    // Each page remembers its focus: the environment page opens on its temperature box, the dialog on
    // the age.
    field(3, kP3Temperature)->setFocus();
    field(1, kP1Age)->setFocus();
}

// Pages are counted from 1. The result is null for a number outside 1 to 4 and for page 4 when the
// animal type has none, so callers must test it.
QWidget* BeefInputDialog::page(int page) const {
    return page >= 1 && page <= 4 ? pages_[page - 1] : nullptr;
}

// Null means that the item is no number field, or that its page was not built. refill() and
// pageItems() depend on this: they ask field(), radio() and list() in turn to learn what kind of
// control an item is. Callers that use the result directly must name an item that exists for the
// animal.
ModelNumberEdit* BeefInputDialog::field(int page, std::size_t item) const {
    const auto it = fields_.find({page, item});
    return it == fields_.end() ? nullptr : it->second;
}

QComboBox* BeefInputDialog::list(int page, std::size_t item) const {
    const auto it = lists_.find({page, item});
    return it == lists_.end() ? nullptr : it->second;
}

QRadioButton* BeefInputDialog::radio(int page, std::size_t item) const {
    const auto it = radios_.find({page, item});
    return it == radios_.end() ? nullptr : it->second;
}

// The rule depends on the animal type as well as on the page and item, so the same box can have
// other limits for another animal. Registering the box in fields_ is what brings it into the
// refill, the range check and the values read back. The box is returned so that the caller can set
// a default.
ModelNumberEdit* BeefInputDialog::addNumber(QGridLayout* grid, int row, int col, int page, std::size_t item,
                                            const char* label) {
    const NumberFieldRule rule = beefFieldRule(type_, page, item);
    auto* edit = new ModelNumberEdit(rule, this);
    edit->setFixedWidth(80);
    // A label that states the range ("{}") takes it from the field's rule.
    addLabelledRow(grid, row, col, QString::fromStdString(rangeLabel(label, rule)), edit, Qt::AlignRight);
    fields_[{page, item}] = edit;
    return edit;
}

// A page number of 0 leaves the list unregistered: refill() and pageItems() then pass it by, and
// the caller must keep the pointer and read the list itself, as is done for the diet eNDF list.
// Entries are stored in the order given, because remembered values refer to them by position + 1.
QComboBox* BeefInputDialog::addList(QGridLayout* grid, int row, int col, int page, std::size_t item,
                                    const char* label, const std::vector<std::string>& entries,
                                    bool editable) {
    auto* combo = new QComboBox(this);
    if (editable) makeNumberBox(combo);
    for (const auto& e : entries) combo->addItem(qt(trimText(e)));
    addLabelledRow(grid, row, col, QString::fromUtf8(label), combo, Qt::AlignRight);
    if (page > 0) lists_[{page, item}] = combo;
    return combo;
}

// The layout must already sit on a widget, because that widget becomes the parent of the buttons.
// The buttons share one group, so checking one unchecks the others.
void BeefInputDialog::addRadios(QBoxLayout* layout, int page,
                                std::initializer_list<std::pair<std::size_t, const char*>> items,
                                void (BeefInputDialog::*changed)()) {
    auto* group = new QButtonGroup(this);
    for (const auto& [item, caption] : items) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), layout->parentWidget());
        group->addButton(b);
        layout->addWidget(b);
        radios_[{page, item}] = b;
        // The clicked signal comes from the user and not from setChecked(), so neither the default
        // below nor a restored choice runs the handler. The constructor calls both handlers itself
        // for that reason.
        connect(b, &QRadioButton::clicked, this, changed);
    }
    // The first item listed is the default, which stays checked unless a remembered page marks
    // another as on.
    radio(page, items.begin()->first)->setChecked(true);
}

void BeefInputDialog::buildPage1() {
    auto* p = new QWidget(this);
    pages_[0] = p;
    auto* grid = new QGridLayout;
    addNumber(grid, 0, 0, 1, kP1Age, "Yaş (ay):");
    addList(grid, 1, 0, 1, kP1Sex, "Cinsiyet:", kBeefSexes);
    addNumber(grid, 2, 0, 1, kP1LiveWeight, "Canlı ağırlık (kg):");
    addNumber(grid, 3, 0, 1, kP1Condition, "Kondüsyon skoru ({}):")->setFieldText("5");
    addNumber(grid, 4, 0, 1, kP1MatureWeight, "Ergin ağırlık/Besi sonu ağırlığı (kg):");
    addNumber(grid, 5, 0, 1, kP1Gain, "İstenen CA artışı (kg/gün):");
    addList(grid, 6, 0, 1, kP1TargetFat, "Hedef yağlılık düzeyi:", kBeefTargetFats);
    grid->setRowStretch(7, 1);
    // Sex and target fat describe only growing and finishing cattle.
    const bool growing = type_ == BeefAnimal::GrowFinish;
    // A greyed list still keeps its selection, and pageItems() reads it like the others, so the
    // item positions are the same for every animal type.
    list(1, kP1Sex)->setEnabled(growing);
    list(1, kP1TargetFat)->setEnabled(growing);

    auto* system = new QGroupBox(QString::fromUtf8("Yetiştirme sistemi:"), p);
    auto* systemLayout = new QVBoxLayout(system);
    addRadios(systemLayout, 1,
              {{kP1Pure, "Saf ırk"}, {kP1TwoBreed, "İkili melez"}, {kP1ThreeBreed, "Üçlü melez"}},
              &BeefInputDialog::breedingSystemChanged);
    auto* breeds = new QHBoxLayout;
    std::vector<std::string> names;
    // The breeds keep the order of the multiplier table. proposeFromBreeds() passes position + 1
    // as the breed number, so sorting these names would select the wrong breed.
    for (const auto& b : BMR_AMULTIPLIERS()) names.push_back(b.name);
    for (std::size_t item : {kP1Breed1, kP1Breed2, kP1Breed3}) {
        if (item != kP1Breed1) breeds->addWidget(new QLabel("X", system));
        auto* combo = new QComboBox(system);
        for (const auto& n : names) combo->addItem(qt(n));
        // These lists have no labels and bypass addList(), so they are registered by hand; without
        // it list() would return null for them.
        lists_[{1, item}] = combo;
        breeds->addWidget(combo);
    }
    systemLayout->addLayout(breeds);
    estimate_ = makeButton(QString::fromUtf8("Canlı ağırlık tahmini"), false);
    connect(estimate_, &QPushButton::clicked, this, &BeefInputDialog::estimateWeight);

    auto* right = new QVBoxLayout;
    right->addWidget(system);
    right->addWidget(estimate_);
    right->addStretch();
    auto* row = new QHBoxLayout(p);
    row->addLayout(grid);
    row->addLayout(right);

    // The gain is checked as soon as the user leaves the box, ahead of the checks at OK. The
    // destructor cuts this connection.
    connect(field(1, kP1Gain), &QLineEdit::editingFinished, this, &BeefInputDialog::checkGain);
}

BeefInputDialog::~BeefInputDialog() {
    // A shown dialog destroyed with the focus in the gain field: the field loses it while the base class
    // takes the children down, and its check must not reach this dialog, gone by then.
    disconnect(field(1, kP1Gain), nullptr, this, nullptr);
}

void BeefInputDialog::buildPage2() {
    auto* p = new QWidget(this);
    pages_[1] = p;
    auto* grazingBox = new QGroupBox(QString::fromUtf8("Merada otluyor mu?"), p);
    auto* grazingRow = new QHBoxLayout(grazingBox);
    addRadios(grazingRow, 2, {{kP2NotGrazing, "Otlamıyor"}, {kP2Grazing, "Otluyor"}},
              &BeefInputDialog::grazingChanged);
    auto* top = new QGridLayout;
    top->addWidget(grazingBox, 0, 0);
    auto* additive = new QGridLayout;
    addList(additive, 0, 0, 2, kP2Additive, "Gelişme destekleyici:", kBeefAdditives);
    top->addLayout(additive, 0, 1);

    auto* pasture = new QGroupBox(QString::fromUtf8("Otlak bilgileri:"), p);
    auto* pastureGrid = new QGridLayout(pasture);
    addList(pastureGrid, 0, 0, 2, kP2Terrain, "Arazi durumu:", kBeefTerrains);
    addNumber(pastureGrid, 1, 0, 2, kP2PastureArea, "Birim otlak alanı (ha):");
    addNumber(pastureGrid, 2, 0, 2, kP2ForageMass, "Otlak KM kitlesi (kg/ha):");
    addNumber(pastureGrid, 3, 0, 2, kP2PastureTdn, "Otlak TSBM oranı (%):");
    addNumber(pastureGrid, 4, 0, 2, kP2GrazingDays, "Otlama süresi (gün):");
    addNumber(pastureGrid, 5, 0, 2, kP2GrazingAnimals, "Otlayan hayvan sayısı:");

    auto* diet = new QGridLayout;
    // Index 2 selects the third entry as the default here and in the two adjustment lists below. A
    // remembered page replaces it.
    addList(diet, 0, 0, 2, kP2DietTdn, "Rasyon TSBM oranı (%):", kBeefDietTdns, true)->setCurrentIndex(2);
    addList(diet, 1, 0, 2, kP2NemAdjust, "NEy düzeltme oranı (%):", kBeefNeAdjusts, true)->setCurrentIndex(2);
    addList(diet, 2, 0, 2, kP2NegAdjust, "NEk düzeltme oranı (%):", kBeefNeAdjusts, true)->setCurrentIndex(2);
    auto* yield =
        addList(diet, 3, 0, 2, kP2MicrobialYield, "Mikrobiyal verim (%TSBM):", kBeefMicrobialYields);
    yield->setToolTip(QString::fromUtf8("Kaba yem kalitesi düşük ise mikrobiyal verim düşer"));
    // Page 0 keeps this list out of lists_, so it is not refilled from the remembered pages. Its
    // text travels separately, in dietEndfText.
    dietEndf_ = addList(diet, 4, 0, 0, 0, "Rasyon eNDF düzeyi (%KM):", kBeefDietEndfs, true);
    dietEndf_->setToolTip(QString::fromUtf8(
        "%5-8: Ph 5.7 (yüksek konsantre yem, minimum mikrobial verim),  >=%20: Ph 6.2 (kaba+kesif yem "
        "dengel, maksimum mikrobial verim)."));
    // For the other animal types the list is greyed, and both the blank check and the range check
    // for typed lists skip a greyed list.
    dietEndf_->setEnabled(type_ == BeefAnimal::GrowFinish || type_ == BeefAnimal::BreedingBull);
    diet->setRowStretch(5, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pasture);
    bottom->addLayout(diet);
    auto* layout = new QVBoxLayout(p);
    layout->addLayout(top);
    layout->addLayout(bottom);
}

void BeefInputDialog::buildPage3() {
    auto* p = new QWidget(this);
    pages_[2] = p;
    auto* grid = new QGridLayout;
    addNumber(grid, 0, 0, 3, kP3Wind, "Rüzgar hızı (km/sa):")->setFieldText("1");
    addNumber(grid, 1, 0, 3, kP3Temperature, "Çevre sıcaklığı (°C):")->setFieldText("20");
    addNumber(grid, 2, 0, 3, kP3PrevMonthTemp, "Önceki ayın sıcaklık ortalaması (°C):")->setFieldText("20");
    addList(grid, 3, 0, 3, kP3HeatStress, "Sıcaklık stresi var mı?", kBeefHeatStress);
    addList(grid, 4, 0, 3, kP3NightCooling, "Gece serinliyor mu?", kBeefNightCooling);
    addList(grid, 5, 0, 3, kP3Mud, "Zemindeki çamur miktarı:", kBeefMud);
    addList(grid, 6, 0, 3, kP3Coat, "Deri ve kılların durumu:", kBeefCoats);
    // This list is editable, so a depth outside the offered entries can be typed. It belongs to
    // typedLists() for that reason, and its text is passed on beside its item number.
    addList(grid, 7, 0, 3, kP3HairDepth, "Efektif kıl uzunluğu (cm):", kBeefHairDepths, true);
    grid->setRowStretch(8, 1);
    auto* hide = new QGridLayout;
    addList(hide, 0, 0, 3, kP3Hide, "Deri kalınlığı:", kBeefHides);
    hide->setRowStretch(1, 1);
    auto* row = new QHBoxLayout(p);
    row->addLayout(grid);
    row->addLayout(hide);
}

void BeefInputDialog::buildPage4() {
    auto* p = new QWidget(this);
    pages_[3] = p;
    auto* grid = new QGridLayout(p);
    const std::pair<std::size_t, const char*> left[] = {{kP4DaysPregnant, "Gebelikte süre (gün):"},
                                                        {kP4DaysInMilk, "Süt verim süresi (gün):"},
                                                        {kP4Lactations, "Laktasyon sayısı (yıl):"},
                                                        {kP4PeakMilk, "Pik süt verimi (kg/gün):"},
                                                        {kP4PeakWeek, "Pik verim zamanı (hafta):"},
                                                        {kP4LactationLength, "Laktasyon süresi (hafta):"},
                                                        {kP4MilkFat, "Süt yağı (%):"}};
    const std::pair<std::size_t, const char*> right[] = {{kP4MilkProtein, "Süt proteini (%):"},
                                                         {kP4MilkSnf, "Yağsız kuru madde (%):"},
                                                         {kP4BreedingAge, "Damızlıkta kullanma yaşı (ay):"},
                                                         {kP4CalvingInterval, "Buzağılama aralığı (ay):"},
                                                         {kP4CalfBirthWeight, "Buzağı doğum ağırlığı (kg):"}};
    int row = 0;
    for (const auto& [item, label] : left) addNumber(grid, row++, 0, 4, item, label);
    row = 0;
    for (const auto& [item, label] : right) addNumber(grid, row++, 2, 4, item, label);
    // The left column fills rows 0 to 6 with its seven boxes, so row 7 is the first free one to
    // take the spare height. An eighth box on the left would need this moved down.
    grid->setRowStretch(7, 1);
    field(4, kP4DaysInMilk)->setToolTip(QString::fromUtf8("Buzağılamadan beri geçen süre."));
    field(4, kP4LactationLength)->setToolTip(QString::fromUtf8("Toplam laktasyon süresi"));

    // The defaults are normalised with the field's own number of decimals before they are shown,
    // as a typed value is at OK.
    const auto set = [this](std::size_t item, const char* text) {
        ModelNumberEdit* f = field(4, item);
        f->setFieldText(qt(normaliseNumberField(text, f->rule().decimals)));
    };
    if (type_ == BeefAnimal::LactatingCow) {
        set(kP4MilkFat, "4.01");
        set(kP4MilkProtein, "3.4");
        set(kP4MilkSnf, "8.3");
    }
    // This needs the page 4 boxes above and the breed controls of page 1. It runs before the dry
    // cow and the heifer are handled, so their zeros are written last.
    proposeFromBreeds();
    // The lactating cow reads neither her lactations, the length of her lactation nor the age she was
    // bred at: those boxes are greyed for her, with what they hold.
    if (type_ == BeefAnimal::LactatingCow)
        for (std::size_t item : {kP4Lactations, kP4LactationLength, kP4BreedingAge})
            field(4, item)->setEnabled(false);
    if (type_ == BeefAnimal::DryCow || type_ == BeefAnimal::BreedingHeifer) {
        // A cow that gives no milk: the lactation inputs are 0 and closed.
        for (std::size_t item : {kP4DaysInMilk, kP4Lactations, kP4PeakMilk, kP4PeakWeek, kP4LactationLength,
                                 kP4MilkFat, kP4MilkProtein, kP4MilkSnf}) {
            set(item, "0");
            // The range check skips disabled boxes, so a 0 here is not refused even where the
            // field's range starts higher. The calving interval set after this loop stays open for
            // editing.
            field(4, item)->setEnabled(false);
        }
        set(kP4CalvingInterval, "12");
    }
}

// Puts the texts of a remembered page back by position: index i in the list is item i of the page.
// Positions without a control are ignored, and a text that is missing leaves nothing to restore.
void BeefInputDialog::refill(int page, const std::vector<std::string>& items) {
    // With nothing remembered the defaults from building the page stay as they are.
    if (items.empty()) return;
    const auto text = [&items](std::size_t i) { return i < items.size() ? items[i] : std::string(); };
    // Reads a remembered list position as a number from 1. The bounds are tested before the cast,
    // so a huge value never reaches the conversion to int; whatever lies outside 1 to 1000 becomes
    // 0. In a list of five, "3" selects index 2, while "0" and "12" both end at index -1, which
    // selects nothing.
    const auto entry = [&text](std::size_t i) {
        const double v = modelFieldValue(text(i));
        return v >= 1 && v <= 1000 ? static_cast<int>(v) : 0;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (ModelNumberEdit* f = field(page, i)) {
            f->setFieldText(qt(text(i)));
        } else if (QRadioButton* b = radio(page, i)) {
            // Only the "on" button is acted on; its group clears the others. If no item of the
            // group is marked on, the default stays checked.
            if (trimText(text(i)) == kBeefOn) b->setChecked(true);
        } else if (QComboBox* l = list(page, i)) {
            // The diet TDN is remembered as its text and not as a position, because a typed value
            // need not be one of the entries. pageItems() makes the same exception, and the two
            // must change together.
            if (page == 2 && i == kP2DietTdn)
                l->setCurrentText(qt(trimText(text(i))));
            else
                l->setCurrentIndex(entry(i) <= l->count() ? entry(i) - 1 : -1);
        }
    }
}

// The first breed is open in every system, the second from two breeds up and the third only with
// three. A greyed list keeps its choice, so it is still there when the user switches back.
void BeefInputDialog::breedingSystemChanged() {
    const bool two = radio(1, kP1TwoBreed)->isChecked();
    const bool three = radio(1, kP1ThreeBreed)->isChecked();
    list(1, kP1Breed1)->setEnabled(true);
    list(1, kP1Breed2)->setEnabled(two || three);
    list(1, kP1Breed3)->setEnabled(three);
}

// Greying leaves the pasture values in their boxes, but the range check then passes over them. The
// values return unchanged when grazing is chosen again.
void BeefInputDialog::grazingChanged() {
    const bool grazing = radio(2, kP2Grazing)->isChecked();
    list(2, kP2Terrain)->setEnabled(grazing);
    for (std::size_t item : {kP2PastureArea, kP2ForageMass, kP2PastureTdn, kP2GrazingDays, kP2GrazingAnimals})
        field(2, item)->setEnabled(grazing);
}

// Replaces the calf birth weight, and for a lactating cow the peak milk, with figures for the
// chosen breeds. It runs on each breed pick and overwrites what was typed in those boxes.
void BeefInputDialog::proposeFromBreeds() {
    // Breed picks also arrive for animal types without page 4, where the target boxes do not
    // exist.
    if (!pages_[3]) return;
    BeefBreedChoice choice;
    choice.system = radio(1, kP1ThreeBreed)->isChecked() ? BeefBreeding::ThreeBreed
                    : radio(1, kP1TwoBreed)->isChecked() ? BeefBreeding::TwoBreed
                                                         : BeefBreeding::Pure;
    // Breed numbers start at 1; a list with nothing selected has index -1 and so gives 0.
    choice.breed1 = list(1, kP1Breed1)->currentIndex() + 1;
    choice.breed2 = list(1, kP1Breed2)->currentIndex() + 1;
    choice.breed3 = list(1, kP1Breed3)->currentIndex() + 1;
    const auto proposal = beefBreedProposal(choice);
    // Without a proposal for this combination the boxes keep what they hold.
    if (!proposal) return;
    // The peak milk below is limited to the lactating cow because the dry cow and the heifer hold
    // a closed 0 there, which a proposal must not replace.
    field(4, kP4CalfBirthWeight)->setFieldText(qt(formatFixed(MROUND2(proposal->calfBirthWeight, 2), 2)));
    if (type_ == BeefAnimal::LactatingCow)
        field(4, kP4PeakMilk)->setFieldText(qt(formatFixed(MROUND2(proposal->peakMilk, 2), 2)));
}

void BeefInputDialog::checkGain() {
    ModelNumberEdit* gain = field(1, kP1Gain);
    // A text that is no number stays as typed, for OK to refuse by name.
    if (checkingGain_ || !gain->number()) return;
    const double v = modelFieldValue(normaliseNumberField(gain->text().toStdString(), gain->rule().decimals));
    // A gain equal to the limit is accepted; only a higher one is cleared and reported.
    if (v <= kBeefMaxGain) return;
    // The flag stops a second check while the message is up, since a message that takes the focus
    // from the box can make it report the end of editing again.
    checkingGain_ = true;
    gain->clear();
    warn(gain, kBeefGainTooHigh);
    checkingGain_ = false;
}

// Cancelling leaves the live weight as it was. The focus goes to the weight box either way, so the
// user can correct the estimate, which is written with one decimal.
void BeefInputDialog::estimateWeight() {
    LiveWeightEstimateDialog dialog(this, prompter());
    ModelNumberEdit* weight = field(1, kP1LiveWeight);
    if (dialog.execCentred() == QDialog::Accepted) weight->setFieldText(qt(formatFixed(dialog.weight(), 1)));
    weight->setFocus();
}

// The result is always false, so a check can show the message and refuse in a single return
// statement.
bool BeefInputDialog::showEmpty(int page, QWidget* control, const std::string& message) {
    tabs_->setCurrentWidget(pages_[page - 1]);
    warn(control, message);
    return false;
}

// These are the lists that accept typed values, each with its page, its rule and its entries. The
// pointers are read from the built pages, so pages 2 and 3 must exist before the first call.
std::vector<BeefInputDialog::TypedList> BeefInputDialog::typedLists() const {
    return {{2, list(2, kP2DietTdn), BeefList::DietTdn, &kBeefDietTdns},
            {2, list(2, kP2NemAdjust), BeefList::NemAdjust, &kBeefNeAdjusts},
            {2, list(2, kP2NegAdjust), BeefList::NegAdjust, &kBeefNeAdjusts},
            {2, dietEndf_, BeefList::DietEndf, &kBeefDietEndfs},
            {3, list(3, kP3HairDepth), BeefList::HairDepth, &kBeefHairDepths}};
}

void BeefInputDialog::watchTypedLists() {
    for (const TypedList& t : typedLists()) {
        if (!t.combo->lineEdit()) continue;
        // The entry is captured by value because the vector from typedLists() is a temporary that
        // is gone after the loop. The combo and the entry table it points to live on.
        connect(t.combo->lineEdit(), &QLineEdit::editingFinished, this, [t] {
            const QString left = qt(leaveBeefList(t.kind, t.combo->currentText().toStdString(), *t.entries));
            // The text is written only when it differs, so leaving the box with a value already in
            // its final form does not disturb the edit.
            if (left != t.combo->currentText()) t.combo->setEditText(left);
        });
    }
}

bool BeefInputDialog::typedListsAccepted() {
    for (const TypedList& t : typedLists()) {
        // A greyed list is not read for this animal, so a value left in it must not block OK.
        if (!t.combo->isEnabled()) continue;
        const auto message = beefListMessage(t.kind, t.combo->currentText().toStdString());
        if (!message) continue;
        tabs_->setCurrentWidget(pages_[t.page - 1]);
        warn(t.combo, *message);
        return false;
    }
    return true;
}

// Editable lists are carried twice: as an item number inside the page, and as text here. A typed
// value that matches no entry has the number 0, so only the text still holds it.
BeefPageValues BeefInputDialog::shownValues() const {
    BeefPageValues values;
    values.type = type_;
    for (int page = 1; page <= 4; ++page)
        if (pages_[page - 1]) values.pages[static_cast<std::size_t>(page - 1)] = pageItems(page);
    values.nemAdjustText = list(2, kP2NemAdjust)->currentText().toStdString();
    values.negAdjustText = list(2, kP2NegAdjust)->currentText().toStdString();
    values.hairDepthText = list(3, kP3HairDepth)->currentText().toStdString();
    values.dietEndfText = dietEndf_->currentText().toStdString();
    return values;
}

bool BeefInputDialog::accepting() {
    // Required inputs: every number field the animal reads, then the lists into which a value is
    // typed; the first one left empty is named with its range.
    if (const auto empty = beefBlankRefusal(shownValues()))
        return showEmpty(empty->page, field(empty->page, empty->item), empty->message);
    // Despite its name this returns true when the list is filled or greyed, and false after it has
    // reported an empty one.
    const auto emptyList = [this](BeefList kind) {
        for (const TypedList& t : typedLists())
            if (t.kind == kind && t.combo->isEnabled() && blank(t.combo->currentText()))
                return showEmpty(t.page, t.combo, blankFieldRefusal(beefListRule(kind)));
        return true;
    };
    for (BeefList kind : {BeefList::NemAdjust, BeefList::NegAdjust, BeefList::DietTdn, BeefList::DietEndf,
                          BeefList::HairDepth})
        if (!emptyList(kind)) return false;

    // Ranges, page by page in tab order: a refused value is named in a message.
    for (int page : {1, 4, 2, 3}) {
        // One call covers all the typed lists, including the hair depth of page 3, and it comes
        // before the number fields of page 2.
        if (page == 2 && !typedListsAccepted()) return false;
        if (!pages_[page - 1]) continue;
        std::vector<ModelNumberEdit*> fields;
        for (const auto& [key, f] : fields_)
            if (key.page == page) fields.push_back(f);
        // A silent test over the whole page comes first, so that the tab is changed only when
        // something on it is refused. Disabled fields count as in range.
        const bool inRange = std::ranges::all_of(fields, [](const ModelNumberEdit* f) {
            return !f->isEnabled() || !numberFieldRangeMessage(f->rule(), f->normalisedText().toStdString());
        });
        if (inRange) continue;
        // The refused field's tab comes forward first, so that the field can take the focus.
        tabs_->setCurrentWidget(pages_[page - 1]);
        fieldsInRange(fields);
        return false;
    }

    // The texts are rewritten only after every page has passed, so a refused OK leaves the number
    // boxes as the user typed them.
    for (auto& [key, f] : fields_) f->setText(f->normalisedText());
    // A typed list value is kept as its list writes it ("70%" as 70), also when OK comes from the list.
    for (const TypedList& t : typedLists())
        if (t.combo->lineEdit())
            t.combo->setEditText(qt(leaveBeefList(t.kind, t.combo->currentText().toStdString(), *t.entries)));
    // The values are read again here because the snapshot used for the blank check predates the
    // rewriting above.
    BeefPageValues values = shownValues();
    // The fields in range may still describe no animal: the model's rule names the live weight.
    if (const auto message = beefInputsMessage(beefInputsFromPages(values))) {
        tabs_->setCurrentWidget(pages_[0]);
        warn(field(1, kP1LiveWeight), *message);
        return false;
    }
    // This is the only place in the check where the result is stored, so a refusal at any earlier
    // step leaves the previous values_ untouched.
    values_ = std::move(values);
    return true;
}

// Gives the page in the form refill() takes: one text per item, in item order. Disabled controls
// are read as well. The page must be from 1 to 4 and built, as shownValues() ensures.
std::vector<std::string> BeefInputDialog::pageItems(int page) const {
    static constexpr std::size_t kCounts[] = {kP1Count, kP2Count, kP3Count, kP4Count};
    std::vector<std::string> items;
    for (std::size_t i = 0; i < kCounts[page - 1]; ++i) {
        if (const ModelNumberEdit* f = field(page, i)) {
            items.push_back(f->text().toStdString());
        } else if (const QRadioButton* b = radio(page, i)) {
            items.push_back(b->isChecked() ? kBeefOn : kBeefOff);
        } else if (const QComboBox* l = list(page, i)) {
            // An editable list goes through shownEntry(), because its index can lag behind a typed
            // text; a fixed list can rely on index + 1.
            if (page == 2 && i == kP2DietTdn)
                items.push_back(l->currentText().trimmed().toStdString());
            else
                items.push_back(std::to_string(l->isEditable() ? shownEntry(l) : l->currentIndex() + 1));
        } else {
            // An item without a control, such as one kept outside the lookup tables, still takes
            // an empty place. Leaving it out would shift each later item by one when the page is
            // refilled.
            items.emplace_back();
        }
    }
    return items;
}

// Help follows the tab in front. When page 4 was not built its slot is null and matches no shown
// tab, and page 1 is what remains at the end.
const char* BeefInputDialog::helpTopic() const {
    const QWidget* shown = tabs_->currentWidget();
    if (shown == pages_[3]) return kHelpBeefPregnancyMilk;
    if (shown == pages_[1]) return kHelpBeefManagement;
    if (shown == pages_[2]) return kHelpBeefEnvironment;
    return kHelpBeefAnimal;
}

// ---- The Qt dialogs of a run

int QtBeefDialogs::chooseType(int preselected) {
    // A cancel gives 0, which cannot be confused with a type, since those run from 1 to 5.
    BeefTypeDialog dialog(owner_, preselected);
    if (dialog.execCentred() != QDialog::Accepted) return 0;
    return dialog.NHAYTIP();
}

std::optional<BeefPageValues> QtBeefDialogs::describeAnimal(
    BeefAnimal type, const std::array<std::vector<std::string>, 4>& remembered) {
    // The values handed over are the ones accepting() stored in its last step; the remembered
    // pages only fill the boxes when the form opens.
    return confirmed<&BeefInputDialog::values>(owner_, prompter_, type, remembered);
}

}  // namespace navo
