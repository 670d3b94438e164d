/*
 * Lets the user edit the program's settings in one dialog and writes them out on saving. The
 * constructor builds the groups, lays them out, connects the signals and then fills the controls
 * from the stored settings. What the user does sets changed_, which decides whether Kaydet writes
 * and whether closing asks first. Both routes to saving go through save(), which checks the mixer
 * capacity and the update address before it writes the other settings. The dialog ends with 1 from
 * Kaydet or a saved close, and with 0 when it is left without saving.
 */
#include "ui/common/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "core/common/messages.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/platform/desktop_programs.h"
#include "core/update/update_rules.h"
#include "core/update/update_settings.h"
#include "ui/common/qt_text.h"
#include "ui/common/qv_controls.h"

namespace navo {

namespace {

// Light backgrounds that tell the groups apart.
QGroupBox* makeGroup(QWidget* parent, const char* title, const char* colour) {
    auto* g = new QGroupBox(qtText(title), parent);
    // The title is drawn in the margin above the frame, so margin-top has to leave room for a line
    // of it. The last rule gives the group's direct children the normal weight beside the bold
    // title.
    g->setStyleSheet(
        QStringLiteral("QGroupBox { background-color: %1; border: 1px solid #c9cfc9; border-radius: 4px;"
                       " margin-top: 1.1em; padding: 6px 6px 4px 6px; font-weight: bold; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
                       "QGroupBox > * { font-weight: normal; }")
            .arg(QLatin1String(colour)));
    return g;
}

QCheckBox* makeCheck(QWidget* parent, const char* text, const char* tip = nullptr) {
    auto* c = new QCheckBox(qtText(text), parent);
    if (tip) c->setToolTip(qtText(tip));
    return c;
}

// A value that is not listed gives index -1, which leaves nothing selected. POSTINIT relies on
// this for the capacity: "2500.00" lies between the listed "2000.00" and "3000.00", so it ends at
// -1 and is then put in as plain text.
void selectExact(QComboBox* box, const std::string& value) {
    box->setCurrentIndex(box->findText(qtText(value), Qt::MatchExactly));
}

// A check box's text and tool tip.
struct CheckText {
    const char* text;
    const char* tip;
};

// How a group lays out its two check boxes: side by side (pushed to the left) or one under the other.
enum class PairLayout { Row, Column };

// A group of two check boxes that exclude each other (the dialog keeps exactly one of them ticked).
QGroupBox* makePairGroup(QWidget* parent, const char* title, const char* colour, PairLayout layout,
                         CheckText first, CheckText second, QCheckBox*& firstBox, QCheckBox*& secondBox) {
    QGroupBox* group = makeGroup(parent, title, colour);
    firstBox = makeCheck(group, first.text, first.tip);
    secondBox = makeCheck(group, second.text, second.tip);
    // The two layout classes are different pointer types, so one side is cast to their common base
    // for the conditional to compile.
    QBoxLayout* boxes =
        layout == PairLayout::Row ? static_cast<QBoxLayout*>(new QHBoxLayout(group)) : new QVBoxLayout(group);
    boxes->addWidget(firstBox);
    boxes->addWidget(secondBox);
    if (layout == PairLayout::Row) boxes->addStretch();
    return group;
}

// The groups one under the other, with the free space below them.
QVBoxLayout* stackedColumn(std::initializer_list<QGroupBox*> groups) {
    // The column is made without a parent; addLayout in arrangeGroups takes it over.
    auto* column = new QVBoxLayout;
    for (QGroupBox* g : groups) column->addWidget(g);
    column->addStretch();
    return column;
}

// Some colours serve more than one place: kColour3 also fills the description, kColour4 the two
// section buttons, and kColour6 both the window size group and the report sections.
constexpr const char* kColour2 = "#eef5ee";
constexpr const char* kColour3 = "#eef2f9";
constexpr const char* kColour4 = "#fbf3e6";
constexpr const char* kColour5 = "#f4eff7";
constexpr const char* kColour6 = "#fcf9e6";

}  // namespace

// Wraps the check instead of its result, so the desktop is asked each time hasWordPad_ is called
// and not once when the dialog opens.
std::function<bool()> AYARLAR_DLG_WIND::HASWORDPADDEFAULT() {
    return [] { return HASWORDPAD(); };
}

AYARLAR_DLG_WIND::AYARLAR_DLG_WIND(QWidget* owner, const Folders& folders, Settings& settings,
                                   Prompter& prompter, std::function<bool()> hasWordPad)
    : NavoDialog(owner),
      folders_(folders),
      settings_(settings),
      prompter_(prompter),
      hasWordPad_(std::move(hasWordPad)) {
    setWindowTitle(qtText("Ayarlar Diyalogu"));
    setHelpTopic(kHelpSettings);
    QGroupBox* start = makeStartGroup();
    QGroupBox* source =
        makePairGroup(this, "Formül Veri Kaynağı:", kColour2, PairLayout::Column,
                      {"Hazır Matris", "Verileri, fiyat dahil, işletme hazır matrisinden al"},
                      {"Veri Dosyası", "Verileri açık veri dosyasından al"}, CB_RMATRIS, CB_VDOSYASI);
    QGroupBox* units = makeUnitsGroup();
    QGroupBox* window =
        makePairGroup(this, "Çıkışta Pencere Boyutlarını:", kColour6, PairLayout::Column,
                      {"Sakla", "Çıkışta uygulama penceresi boyutlarını sakla"},
                      {"Saklama", "Uygulama penceresi boyutlarını saklama"}, CBSAKLA, CBSAKMA);
    QGroupBox* viewer = makeViewerGroup();
    QGroupBox* sections = makeSectionsGroup();
    // The order of these steps counts. The buttons and the description must exist before
    // arrangeGroups places them, connectControls uses the controls' pointers, and POSTINIT fills
    // controls that all have to be there.
    makeDescriptionAndButtons();
    arrangeGroups({start, source, units}, {window, viewer}, sections);
    connectControls();
    POSTINIT();
}

// The start-up check: on or off, and the address it asks.
QGroupBox* AYARLAR_DLG_WIND::makeStartGroup() {
    // This pair is built by hand because the address row goes under it, and the layout of
    // makePairGroup holds just the two boxes. The pair still follows the same rule through
    // pairClicked.
    QGroupBox* start = makeGroup(this, "Program Başlarken:", kColour4);
    CB_GUNCELLE = makeCheck(start, "Güncelle", "İnternetten güncel Kur dosyasını indir.");
    CB_GUNCELLEME = makeCheck(start, "Güncelleme", "Güncel kur dosyasını  indirmeye ara ver.");
    SLE_GUNCELLEURL = new QLineEdit(start);
    SLE_GUNCELLEURL->setObjectName(QStringLiteral("SLE_GUNCELLEURL"));
    SLE_GUNCELLEURL->setToolTip(qtText(
        "Program başlarken güncel kur dosyasının arandığı adres; boş bırakılırsa kayıtlı adres silinir."));
    SLE_GUNCELLEURL->setPlaceholderText(qtText("(kayıtlı adres yok)"));
    auto* checks = new QHBoxLayout;
    checks->addWidget(CB_GUNCELLE);
    checks->addWidget(CB_GUNCELLEME);
    checks->addStretch();
    auto* address = new QHBoxLayout;
    address->addWidget(new QLabel(qtText("Adres:"), start));
    address->addWidget(SLE_GUNCELLEURL, 1);
    auto* rows = new QVBoxLayout(start);
    rows->addLayout(checks);
    rows->addLayout(address);
    return start;
}

QGroupBox* AYARLAR_DLG_WIND::makeUnitsGroup() {
    QGroupBox* units = makeGroup(this, "Birimler:", kColour5);
    CB_AGRBIR = new QComboBox(units);
    // The item texts are data as well as labels: save() stores the text shown and POSTINIT looks
    // the stored text up again. Renaming an item would leave settings stored under the old text
    // with nothing selected. The same holds for the currencies below.
    CB_AGRBIR->addItems({QStringLiteral("Kg"), QStringLiteral("Ton")});
    CB_AGRBIR->setToolTip(qtText("Ağırlık birimi"));
    CB_PARABIR = new QComboBox(units);
    CB_PARABIR->addItems({qtText("Krş"), QStringLiteral("TL"), QStringLiteral("Cent"), QStringLiteral("$")});
    CB_PARABIR->setToolTip(qtText("Para birimi"));
    CBE_MIXCAPA = new QComboBox(units);
    makeNumberBox(CBE_MIXCAPA);
    // Ten entries, "1000.00" to "10000.00". The last one has 8 characters, the most that the
    // refusal in save() allows, so a longer entry added here could be picked but not saved.
    for (int c = 1000; c <= 10000; c += 1000) CBE_MIXCAPA->addItem(QStringLiteral("%1.00").arg(c));
    CBE_MIXCAPA->setToolTip(qtText("Mikser kapasitesi"));
    // The box itself is told when the focus leaves it; its line edit is not.
    CBE_MIXCAPA->installEventFilter(this);
    auto* unitForm = new QFormLayout(units);
    unitForm->addRow(qtText("Ağırlık Birimi:"), CB_AGRBIR);
    unitForm->addRow(qtText("Para Birimi:"), CB_PARABIR);
    unitForm->addRow(qtText("Karıştırıcı Kapasitesi:"), CBE_MIXCAPA);
    return units;
}

// Report viewer: codes 1 to 6.
QGroupBox* AYARLAR_DLG_WIND::makeViewerGroup() {
    QGroupBox* viewer = makeGroup(this, "Rapor Gözlem Aracı:", kColour3);
    const char* viewerTexts[] = {"NAVO Editörü", "Metin Düzenleyici", "Kelime İşlemci", "Html", "PDF",
                                 "Excel"};
    auto* viewerCol = new QVBoxLayout(viewer);
    for (int i = 0; i < 6; ++i) {
        viewerButtons[static_cast<std::size_t>(i)] = new QRadioButton(qtText(viewerTexts[i]), viewer);
        // The button's id is the viewer code, one above its index: "Excel" at index 5 has id 6.
        // idClicked hands this id to viewerClicked, and save() subtracts 1 to get back to the
        // index.
        viewerGroup_.addButton(viewerButtons[static_cast<std::size_t>(i)], i + 1);
        viewerCol->addWidget(viewerButtons[static_cast<std::size_t>(i)]);
    }
    viewerGroup_.setExclusive(false);  // "none selected" must be possible; clicks keep one selected
    return viewer;
}

// Report sections 1 to 6, with the buttons that tick or clear them all.
QGroupBox* AYARLAR_DLG_WIND::makeSectionsGroup() {
    QGroupBox* sections = makeGroup(this, "Rapor Formatı Belirle:", kColour6);
    const char* sectionTexts[] = {"Çözüme Giren Yem Maddeleri", "Çözüme Girmeyen Yem Maddeleri",
                                  "Çözüm Besin Maddeleri",      "Besin Maddesi Oranları",
                                  "Yem Maddesi Sınırlıkları",   "Yem Maddesi Grupları"};
    // The index of a box is also its index in aReportSectionFlags, both in POSTINIT and in save().
    // Reordering the texts alone would tie the stored flags to other sections.
    for (std::size_t i = 0; i < 6; ++i) sectionBoxes[i] = makeCheck(sections, sectionTexts[i]);
    PB_HSEC_BUTTON = makeButton(qtText("Hepsini Seç"), false);
    PB_HSEC_BUTTON->setToolTip(qtText("Tüm rapor unsurlarını seç."));
    PB_HKALDIR_BUTTON = makeButton(qtText("Hepsinden Kaldır"), false);
    PB_HKALDIR_BUTTON->setToolTip(qtText("Tüm rapor unsurlarında seçimi kaldır."));
    for (QPushButton* b : {PB_HSEC_BUTTON, PB_HKALDIR_BUTTON}) {
        b->setParent(sections);
        // An auto-default button takes over the role of default button while it has the focus.
        // Switching that off leaves the role with Kaydet.
        b->setAutoDefault(false);
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #b9ad8f;"
                                        " border-radius: 3px; padding: 4px 10px; }"
                                        "QPushButton:pressed { background-color: #efe2c8; }")
                             .arg(QLatin1String(kColour4)));
    }
    auto* sectionGrid = new QGridLayout(sections);
    // The first five boxes fill rows 0 to 4 of the left column and the sixth heads the right one.
    // The buttons stand in rows 2 and 3 there, with row 1 left empty between them and the box.
    for (int i = 0; i < 5; ++i) sectionGrid->addWidget(sectionBoxes[static_cast<std::size_t>(i)], i, 0);
    sectionGrid->addWidget(sectionBoxes[5], 0, 1);
    sectionGrid->addWidget(PB_HSEC_BUTTON, 2, 1);
    sectionGrid->addWidget(PB_HKALDIR_BUTTON, 3, 1);
    sectionGrid->setColumnStretch(0, 1);
    sectionGrid->setColumnStretch(1, 1);
    return sections;
}

// The description and the two buttons.
void AYARLAR_DLG_WIND::makeDescriptionAndButtons() {
    FT_ACIKLAMA =
        new QLabel(qtText("\r\n  - Formül Veri Kaynağının Dosya olarak seçilmesi durumunda dışarıdan\r\n"
                          "    alınan bir formül dosyası çözüme girebilir.\r\n\r\n"
                          "  - Değişikliklerin etkili olabilmesi için kaydedilmesi gerekmektedir."),
                   this);
    FT_ACIKLAMA->setAutoFillBackground(true);
    FT_ACIKLAMA->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid #c9cfe0;"
                                              " border-radius: 4px; padding: 0 6px 6px 6px; }")
                                   .arg(QLatin1String(kColour3)));
    KAYDET_BUTTON = makeButton(qtText("Kaydet"));
    KAYDET_BUTTON->setToolTip(qtText("Kaydet"));
    IPTAL_BUTTON = makeButton(qtText("İptal"));
    IPTAL_BUTTON->setToolTip(qtText("İptal"));
    KAYDET_BUTTON->setDefault(true);
}

// Two columns of groups, the report sections under them, the description and the buttons at the foot.
void AYARLAR_DLG_WIND::arrangeGroups(std::initializer_list<QGroupBox*> left,
                                     std::initializer_list<QGroupBox*> right, QGroupBox* sections) {
    // Both columns get the stretch factor 1, so they share the extra width equally whatever their
    // groups hold.
    auto* top = new QHBoxLayout;
    top->addLayout(stackedColumn(left), 1);
    top->addLayout(stackedColumn(right), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sections);
    layout->addLayout(textBesideButtons(FT_ACIKLAMA, {KAYDET_BUTTON, IPTAL_BUTTON}));
    // The dialog keeps the size its contents ask for and cannot be resized by the user; it follows
    // when the contents need more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// What the user does.
void AYARLAR_DLG_WIND::connectControls() {
    // clicked comes from the user's click and not from setChecked, so pairClicked can set both
    // boxes without being called again. The other signals connected here, activated and
    // textEdited, likewise stay silent when the program changes a control.
    auto pair = [this](QCheckBox* a, QCheckBox* b) {
        connect(a, &QCheckBox::clicked, this, [this, a, b] { pairClicked(a, b); });
        connect(b, &QCheckBox::clicked, this, [this, a, b] { pairClicked(b, a); });
    };
    pair(CB_GUNCELLE, CB_GUNCELLEME);
    pair(CB_RMATRIS, CB_VDOSYASI);
    pair(CBSAKLA, CBSAKMA);
    for (QCheckBox* box : sectionBoxes) connect(box, &QCheckBox::clicked, this, [this] { changed_ = true; });
    connect(&viewerGroup_, &QButtonGroup::idClicked, this, &AYARLAR_DLG_WIND::viewerClicked);
    for (QComboBox* box : {CB_AGRBIR, CB_PARABIR, CBE_MIXCAPA})
        connect(box, &QComboBox::activated, this, [this] { changed_ = true; });
    connect(SLE_GUNCELLEURL, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    // A typed capacity counts as a change too, so that "Kaydet" stores it.
    connect(CBE_MIXCAPA->lineEdit(), &QLineEdit::textEdited, this, [this] { changed_ = true; });
    connect(PB_HSEC_BUTTON, &QPushButton::clicked, this, &AYARLAR_DLG_WIND::PB_HSEC);
    connect(PB_HKALDIR_BUTTON, &QPushButton::clicked, this, &AYARLAR_DLG_WIND::PB_HKALDIR);
    connect(KAYDET_BUTTON, &QPushButton::clicked, this, &AYARLAR_DLG_WIND::PBTAMAM);
    connect(IPTAL_BUTTON, &QPushButton::clicked, this, &AYARLAR_DLG_WIND::PBIPTAL);
}

// Fills the controls from the settings and the stored address. shownUpdateUrl_ keeps the address
// exactly as it was shown, because saveUpdateAddress compares the box with it to tell an untouched
// address from an edited one.
void AYARLAR_DLG_WIND::POSTINIT() {
    CB_GUNCELLE->setChecked(settings_.lUpdateAtStart);
    CB_GUNCELLEME->setChecked(!settings_.lUpdateAtStart);
    shownUpdateUrl_ = qtText(shownUpdateUrl(folders_));
    SLE_GUNCELLEURL->setText(shownUpdateUrl_);
    // A stored text the check does not use is not shown (it may be a password), but the box says it is
    // there and how it goes.
    if (shownUpdateUrl_.isEmpty() && !updateUrl(folders_).empty())
        SLE_GUNCELLEURL->setPlaceholderText(
            qtText("(kayıtlı metin bir güncelleme adresi değil; kutu boş kaydedilirse silinir)"));
    CB_RMATRIS->setChecked(settings_.lReadyMatrixSource);
    CB_VDOSYASI->setChecked(!settings_.lReadyMatrixSource);
    CBSAKLA->setChecked(settings_.lSaveWindowSize);
    CBSAKMA->setChecked(!settings_.lSaveWindowSize);
    // No stored unit is the unit a new ration takes ("Kg", "TL").
    selectExact(CB_AGRBIR, effectiveWeightUnit(settings_.aUnitSettings));
    selectExact(CB_PARABIR, effectiveCurrency(settings_.aUnitSettings));
    selectExact(CBE_MIXCAPA, settings_.aUnitSettings.mixerCapacity);
    // A stored capacity that is not in the list is still shown, so that the user sees what is in use.
    if (CBE_MIXCAPA->currentIndex() < 0)
        CBE_MIXCAPA->setEditText(qtText(settings_.aUnitSettings.mixerCapacity));
    // When no viewer flag is set, no button is ticked, and save() then leaves the stored viewer as
    // it is.
    for (std::size_t i = 0; i < 6; ++i) {
        viewerButtons[i]->setChecked(settings_.aReportViewerFlags[i]);
        sectionBoxes[i]->setChecked(settings_.aReportSectionFlags[i]);
    }
    changed_ = false;
}

// A click on the box already ticked would clear it and leave the pair with none. Ticking the
// clicked box again and clearing its partner keeps exactly one ticked, whichever was clicked.
void AYARLAR_DLG_WIND::pairClicked(QCheckBox* clicked, QCheckBox* partner) {
    clicked->setChecked(true);
    partner->setChecked(false);
    changed_ = true;
}

void AYARLAR_DLG_WIND::viewerClicked(int code) {
    // The group is not exclusive, so a click on the ticked button has just cleared it and the
    // others are still as they were. Setting all six from the code leaves only the clicked one
    // ticked: code 4 ticks index 3.
    for (std::size_t i = 0; i < 6; ++i) viewerButtons[i]->setChecked(static_cast<int>(i) + 1 == code);
    // Code 3 needs a word processor on this computer. Without one the user is told, and the tick
    // moves to index 0, which is code 1.
    if (code == 3 && !hasWordPad_()) {
        MESS(prompter_, "Kelime işlemci sisteminizde yok!\nOnun yerine NAVO Editörünü işaretleyelim...");
        for (std::size_t i = 0; i < 6; ++i) viewerButtons[i]->setChecked(i == 0);
    }
    changed_ = true;
}

// setChecked raises no clicked signal, so the handlers of the single boxes do not run and the
// change has to be noted here. PB_HKALDIR does the same.
void AYARLAR_DLG_WIND::PB_HSEC() {
    for (QCheckBox* box : sectionBoxes) box->setChecked(true);
    changed_ = true;
}

void AYARLAR_DLG_WIND::PB_HKALDIR() {
    for (QCheckBox* box : sectionBoxes) box->setChecked(false);
    changed_ = true;
}

// Rewrites the typed capacity in the form that typedNumberText gives for two decimals. It runs
// when the focus leaves the box and again at the start of save(), since a save can begin while the
// box still has the focus.
void AYARLAR_DLG_WIND::normaliseCapacity() {
    const QString text = CBE_MIXCAPA->currentText();
    // A text that is no number, too long a one or one with a sign (pasted) stays as typed for the save to
    // refuse, never cut.
    const std::optional<std::string> formed = typedNumberText(text.toStdString(), 2, NumberSign::Unsigned);
    // A text with too many decimals, such as "2500.125", is left alone, so that save() sees it as
    // typed. setEditText raises no textEdited, so tidying the text does not count as a change by
    // the user.
    if (formed && typedDecimals(text.toStdString()) <= 2 && qtText(*formed).trimmed() != text)
        CBE_MIXCAPA->setEditText(qtText(*formed).trimmed());
}

// The event is only observed: it goes on to the base class, whose answer is returned, so the box
// still handles its own loss of focus.
bool AYARLAR_DLG_WIND::eventFilter(QObject* watched, QEvent* e) {
    if (watched == CBE_MIXCAPA && e->type() == QEvent::FocusOut) normaliseCapacity();
    return NavoDialog::eventFilter(watched, e);
}

// Returns false when an entry was refused or the address could not be written, and the callers
// then keep the dialog open. The address comes after the capacity checks and before the other
// settings, because it is the last step that can stop the save.
bool AYARLAR_DLG_WIND::save() {
    normaliseCapacity();
    // An empty stored unit whose box still shows the unit in effect stays empty.
    const auto chosen = [](const QComboBox* box, const std::string& stored, const std::string& inEffect) {
        // With nothing stored and "Kg" in effect, a box still showing "Kg" gives back the empty
        // text, while choosing "Ton" gives "Ton". Saving some other change therefore does not turn
        // the default into a stored choice.
        const std::string shown = box->currentText().toStdString();
        return isBlank(stored) && shown == inEffect ? stored : shown;
    };
    // The values stand in the order of the struct's fields: weight unit, capacity, currency. All
    // three are strings, so a swapped pair would still compile.
    UnitSettings units{
        chosen(CB_AGRBIR, settings_.aUnitSettings.weightUnit, effectiveWeightUnit(settings_.aUnitSettings)),
        CBE_MIXCAPA->currentText().toStdString(),
        chosen(CB_PARABIR, settings_.aUnitSettings.currency, effectiveCurrency(settings_.aUnitSettings))};
    // A capacity that is no number, one with more decimals than its 2, or one the store cannot hold, is
    // refused before anything is written, never cut.
    const std::string typed = CBE_MIXCAPA->currentText().toStdString();
    const NumberTextStatus capacity = readTypedNumber(units.mixerCapacity, NumberSign::Unsigned).status;
    // The first test that applies supplies the single message. "100000.00" is a plain number with
    // two decimals, so it gets as far as the last test, where its 9 characters are more than the 8
    // allowed.
    std::optional<std::string> refusal;
    if (capacity == NumberTextStatus::Malformed)
        refusal = notANumberRefusal("Karıştırıcı kapasitesi", typed);
    else if (capacity == NumberTextStatus::Negative)
        refusal = "Karıştırıcı kapasitesi eksi olamaz: " + quotedText(typed);
    else if (auto decimals = tooManyDecimalsRefusal("Karıştırıcı kapasitesi", typed, 2))
        refusal = std::move(decimals);
    else if (!storableMixerCapacity(units.mixerCapacity))
        refusal = "Karıştırıcı kapasitesi en çok 8 karakter olabilir: " + quotedText(typed);
    if (refusal) {
        refuseInput(prompter_, CBE_MIXCAPA, *refusal);
        return false;
    }
    if (!saveUpdateAddress()) return false;

    if (CB_RMATRIS->isChecked())
        ACTMATKAYCONT(folders_, prompter_, true);
    else if (CB_VDOSYASI->isChecked())
        ACTMATKAYCONT(folders_, prompter_, false);

    if (CBSAKLA->isChecked())
        CIKISEBSAKLA(folders_, settings_, prompter_, true);
    else if (CBSAKMA->isChecked())
        CIKISEBSAKLA(folders_, settings_, prompter_, false);

    for (int code = 1; code <= 6; ++code) {
        if (!viewerButtons[static_cast<std::size_t>(code - 1)]->isChecked()) continue;
        // viewerClicked checks for the word processor only on a click. A stored code 3 that
        // POSTINIT ticked comes here unchecked, so it is tested again and becomes 1 when there is
        // no word processor.
        const int stored = code == 3 && !hasWordPad_() ? 1 : code;
        SETREPORTVIEWER(folders_, prompter_, stored);
        for (std::size_t i = 0; i < 6; ++i)
            settings_.aReportViewerFlags[i] = static_cast<int>(i) + 1 == stored;
        break;
    }

    // RAPFORMATKAYDET is not handed settings_, so the flags are put there first and the running
    // program sees the new choice too. The viewer's flags above are set by hand for the same
    // reason.
    std::array<bool, kReportSections> checked{};
    for (std::size_t i = 0; i < kReportSections; ++i) checked[i] = sectionBoxes[i]->isChecked();
    settings_.aReportSectionFlags = checked;
    RAPFORMATKAYDET(folders_, prompter_, reportSectionText(checked));

    UNITSSAKLA(folders_, settings_, prompter_, units);

    if (CB_GUNCELLE->isChecked())
        GUNCELLESAKLA(folders_, settings_, prompter_, true);
    else if (CB_GUNCELLEME->isChecked())
        GUNCELLESAKLA(folders_, settings_, prompter_, false);
    return true;
}

// Handles the address box and returns whether save() may go on. Surrounding spaces do not count as
// an edit, since both texts are trimmed before they are compared.
bool AYARLAR_DLG_WIND::saveUpdateAddress() {
    const auto writeFailed = [this] {
        refuseInput(prompter_, SLE_GUNCELLEURL,
                    "Güncelleme adresi " + updateIniFile(folders_).string() + " dosyasına yazılamadı.");
        return false;
    };
    // An address left as shown stays as stored, and is the user's choice now: the start-up check asks
    // nothing more of it. One whose account an earlier version kept in clear in it is written back with
    // the account apart. A stored text the check does not use (not shown) goes with the empty box.
    if (SLE_GUNCELLEURL->text().trimmed() == shownUpdateUrl_.trimmed()) {
        // Three cases meet here: an address shown and kept is confirmed, a stored text that was
        // not shown is removed, and with nothing stored there is nothing to do.
        if (!shownUpdateUrl_.trimmed().isEmpty()) {
            storeUpdateAccountApart(folders_);
            confirmUpdateUrl(folders_);
        } else if (!updateUrl(folders_).empty() && !removeUpdateUrl(folders_)) {
            return writeFailed();
        }
        return true;
    }
    // The text differs from the shown one here, so an empty box means that the user cleared an
    // address that was on display.
    const StoredAddressChange change = changeUpdateUrl(folders_, SLE_GUNCELLEURL->text().toStdString());
    switch (change.status) {
        case StoredAddressStatus::Stored:
        case StoredAddressStatus::Removed:
            return true;
        case StoredAddressStatus::Refused:
            refuseInput(prompter_, SLE_GUNCELLEURL, change.refusal);
            return false;
        case StoredAddressStatus::WriteFailed:
            return writeFailed();
    }
    // Reached only with a status outside the cases above; it counts as a failure, so the dialog
    // stays open.
    return false;
}

// With nothing changed no store is written, yet the dialog still ends with 1. After a refused save
// changed_ stays set, so the next press tries again.
void AYARLAR_DLG_WIND::PBTAMAM() {
    if (changed_ && !save()) return;
    done(1);
}

// Leaves at once and drops the changes without a question; the question belongs to reject().
void AYARLAR_DLG_WIND::PBIPTAL() {
    done(0);
}

// Closing the dialog by its title bar comes here and not to PBIPTAL, so changes are not lost
// without asking. A close without changes ends with 0 straight away, and one that saves ends with
// 1, the same result as Kaydet.
void AYARLAR_DLG_WIND::reject() {
    if (changed_) {
        switch (askSaveChanges(prompter_, "Uyarı...", "Seçim yapıldı..!\n\nKaydetmek istiyor musunuz?")) {
            case SaveBeforeClose::Save:
                if (!save()) return;  // stays open with the value to mend
                done(1);
                return;
            case SaveBeforeClose::Discard:
                break;
            case SaveBeforeClose::Cancel:
                return;  // stays open with the choices made
        }
    }
    done(0);
}

}  // namespace navo
