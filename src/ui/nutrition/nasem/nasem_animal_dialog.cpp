/*
 * Shows the NASEM animal description on two tabs and keeps it in step with form_, which holds the
 * state of every control. User actions go to the form through type(), select() or click();
 * showForm() then writes texts, enabled states and check marks back to the widgets. controls_
 * links the two sides, with one widget at the index of each NasemControl value. On OK the form
 * checks itself, and an accepted description marks the ration problem's model inputs as changed.
 */
#include "ui/nutrition/nasem/nasem_animal_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "core/nutrition/nrc/nrc2001_model.h"
#include "core/ration/ration_problem.h"
#include "ui/nutrition/model_pictures.h"

namespace navo {

namespace {

using C = NasemControl;

// The pale fills of the group boxes and the notes.
const QColor kGrazingFill(0xe3, 0xf1, 0xd8);
const QColor kNoteFill(0xfd, 0xf3, 0xcf);
const QColor kProteinFill(0xdc, 0xeb, 0xf7);
const QColor kHerdFill(0xec, 0xe2, 0xf4);

// What the temperature sets: the cold and heat stress of an animal under 100 kg (a calf, a light heifer)
// and every animal's water intake; every type reads it.
const char* const kTemperatureNote =
    "\n  Sıcaklık, 100 kg'ın altındaki buzağı ve\n  düvelerin soğuk ve sıcak stresini ve bütün\n"
    "  hayvanların su tüketimi tahminini belirler;\n  her hayvan tipi için girilmelidir. ";
const char* const kGrazingNote =
    "\n  UYARI: İnekler otluyorsa, otlatma\n  ihtiyaçlarını tahmin etmek için diyete mera\n"
    "  kategorisinden bir yem eklemelisiniz. Eğer\n  otlamıyorsa, diyette mera kategorisinden\n"
    "  bir yem bulunmadığından da emin olun.";

// Sets both the colour and auto-fill, since a child widget normally lets its parent's background
// show through.
void fill(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

template <std::size_t N>
QStringList listOf(const std::array<const char*, N>& texts) {
    QStringList items;
    for (const char* t : texts) items << QString::fromUtf8(t);
    return items;
}

// A box's label that states its range ("{}"), the widest its rule takes over the types.
QString rangeLabelOf(const char* label, NasemControl box) {
    // The rule is dereferenced unchecked, so `box` must be a control that has one; the same holds
    // in numberBox().
    return QString::fromStdString(rangeLabel(label, *NasemAnimalForm::rule(box)));
}

}  // namespace

const char* NasemAnimalDialog::helpTopic() const {
    // The topic follows the tab in front at the time of the call: index 1 is production, anything
    // else the animal page.
    return tabs_->currentIndex() == 1 ? kHelpNasemProduction : kHelpNasemAnimal;
}

NasemAnimalDialog::NasemAnimalDialog(QWidget* owner, Prompter& prompter, RationProblem* problem)
    : ModelDialog(owner, prompter, QString::fromUtf8(kNasemAnimalCaption)), problem_(problem) {
    // The form's state is opened before any widget exists; showForm() at the end of the
    // constructor is what first puts it on screen.
    form_.open();
    // The buttons come first in the Tab order, before the tabs.
    QHBoxLayout* buttons = okCancelRow(kUnderlinedButtons);

    tabs_ = new QTabWidget(this);
    tabs_->addTab(buildAnimalPage(), modelTabIcon("HAYBIL"), "Hayvan Tanımı/Yönetim");
    tabs_->addTab(buildProductionPage(), modelTabIcon("MENAJER"), "Üretim");
    tabs_->setCurrentIndex(0);

    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs_);
    column->addLayout(buttons);

    // The tab order is the order of the controls on each page.
    for (std::size_t i = 1; i < kNasemControls; ++i) setTabOrder(controls_[i - 1], controls_[i]);
    showForm();
}

ModelNumberEdit* NasemAnimalDialog::box(NasemControl c) const {
    // Gives null for a control that is not a number field, such as a list or a check box.
    return qobject_cast<ModelNumberEdit*>(control(c));
}

ModelNumberEdit* NasemAnimalDialog::numberBox(QWidget* page, NasemControl c) {
    auto* e = new ModelNumberEdit(*NasemAnimalForm::rule(c), page);
    e->setFixedWidth(80);
    controls_[static_cast<std::size_t>(c)] = e;
    // The box filters its own typing and formats itself when left; the form keeps what it shows (read
    // from the box: a letter the box refused is followed by a change notice that still carries it).
    connect(e, &QLineEdit::textChanged, this, [this, e, c] {
        // While showForm() writes to the box, the change comes from the form itself and must not
        // be sent back as typing.
        if (showing_) return;
        // The form returns the text it keeps. If that differs, setText() triggers this handler
        // again, and the exchange stops once the form returns the box's text unchanged.
        const QString kept = QString::fromStdString(form_.type(c, e->text().toStdString()));
        if (kept != e->text()) e->setText(kept);
    });
    return e;
}

QComboBox* NasemAnimalDialog::list(QWidget* page, NasemControl c, const QStringList& items) {
    auto* b = new QComboBox(page);
    b->addItems(items);
    b->setEditable(false);
    controls_[static_cast<std::size_t>(c)] = b;
    // activated is emitted for a choice by the user and not for setCurrentIndex(), so the refresh
    // in showForm() does not come back here.
    connect(b, &QComboBox::activated, this, [this, b, c] {
        // The form is told the item's text, not its index, and showForm() finds the item again by
        // that text. One choice can change other controls, hence the full refresh.
        form_.select(c, b->currentText().toStdString());
        showForm();
    });
    return b;
}

QAbstractButton* NasemAnimalDialog::button(QAbstractButton* b, NasemControl c) {
    // The form keeps the radio pairs: a type can turn both grazing buttons off.
    b->setAutoExclusive(false);
    controls_[static_cast<std::size_t>(c)] = b;
    // clicked comes from the user and not from setChecked(). Qt has already toggled the button by
    // then, and showForm() sets it to the form's state: a second click on a chosen radio button
    // would otherwise leave it off, as exclusivity is disabled.
    connect(b, &QAbstractButton::clicked, this, [this, c] {
        form_.click(c);
        showForm();
    });
    return b;
}

// Lays out the crude and real protein radio buttons in column 0 and returns the grid, so that the
// caller can place its own number field in column 1.
QGridLayout* NasemAnimalDialog::proteinChoice(QGroupBox* group, const QColor& colour, const QString& crude,
                                              NasemControl crudeControl, const QString& real,
                                              NasemControl realControl) {
    fill(group, colour);
    auto* grid = new QGridLayout(group);
    grid->addWidget(button(new QRadioButton(crude, group), crudeControl), 0, 0);
    grid->addWidget(button(new QRadioButton(real, group), realControl), 1, 0);
    return grid;
}

QWidget* NasemAnimalDialog::buildAnimalPage() {
    // Each helper call below both creates a widget and records it in controls_, so a control left
    // out here would leave an empty slot for the constructor and showForm() to trip over.
    auto* page = new QWidget(tabs_);
    // The left column.
    auto* left = new QGridLayout;
    addLabelledRow(left, 0, 0, "Hayvan Tipi:", list(page, C::CB_ANITYPE, listOf(kNasemAnimalTypes)));
    addLabelledRow(left, 1, 0, "Hayvan Irkı:", list(page, C::CB_ANIBREED, listOf(kNrc2001Breeds)));
    addLabelledRow(left, 2, 0, "Ergin Ağırlık (kg):", numberBox(page, C::SLE_MWEIGHT));
    left->addWidget(button(new QCheckBox("Ergin ağırlığı ırk değerlerinden hesapla", page), C::CB_MW_FBREED),
                    3, 0, 1, 2);
    addLabelledRow(left, 4, 0, "Yaş (ay):", numberBox(page, C::SLE_AGE));
    addLabelledRow(left, 5, 0, "Vücut Ağırlığı (kg):", numberBox(page, C::SLE_BWEIGHT));
    // The range in the caption comes from the same rule the field is built with, so the two cannot
    // drift apart.
    addLabelledRow(left, 6, 0, rangeLabelOf("Kondüsyon Skoru ({}):", C::SLE_CSCORE),
                   numberBox(page, C::SLE_CSCORE));
    left->setRowStretch(7, 1);
    // The middle column.
    auto* middle = new QGridLayout;
    addLabelledRow(middle, 0, 0, rangeLabelOf("Yüzde İlk Parite ({}):", C::SLE_PFPARITY),
                   numberBox(page, C::SLE_PFPARITY));
    addLabelledRow(middle, 1, 0, "Lak. Gün Sayısı (gün):", numberBox(page, C::SLE_DIMILK));
    addLabelledRow(middle, 2, 0, "İlkine Buzağılama Yaşı (ay):", numberBox(page, C::SLE_FCALAGE));
    addLabelledRow(middle, 3, 0, "Gebelikte Gün (gün):", numberBox(page, C::SLE_DPREGNANT));
    addLabelledRow(middle, 4, 0, "Çevre Sıcaklığı (°C)", numberBox(page, C::SLE_TEMP));
    middle->setRowStretch(5, 1);
    // The grazing group on the right.
    auto* grazing = new QGroupBox("Otlama Durumu:", page);
    fill(grazing, kGrazingFill);
    auto* g = new QGridLayout(grazing);
    g->addWidget(button(new QRadioButton("Otluyor", grazing), C::RB_GRAZING), 0, 0, 1, 2);
    g->addWidget(button(new QRadioButton("Otlamıyor", grazing), C::RB_NGRAZING), 1, 0, 1, 2);
    addLabelledRow(g, 2, 0, "Topografya:", list(grazing, C::CB_TOPOGRAFY, listOf(kNasemTopographies)));
    // Kept in a variable only to add the tooltip; the form reaches the field through controls_.
    auto* distance = numberBox(grazing, C::SLE_DFPMILKING);
    distance->setToolTip("Mera ile sağım ünitesi arası mesafe");
    addLabelledRow(g, 3, 0, "Mera ile Sağım Arası Mesafe (km):", distance);
    auto* trips = numberBox(grazing, C::SLE_OWTRIP);
    trips->setToolTip("Günde tek yönlü gidiş sayısı");
    addLabelledRow(g, 4, 0, "Tek-Yön Gidişler (gün):", trips);
    // The two notes, one under the other, beside the grazing group below the two columns: the page fits a
    // small screen whole.
    auto* notes = new QVBoxLayout;
    for (const char* note : {kTemperatureNote, kGrazingNote}) {
        auto* text = new QLabel(QString::fromUtf8(note), page);
        fill(text, kNoteFill);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        notes->addWidget(text);
    }
    notes->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(middle);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(grazing, 0, Qt::AlignTop);
    bottom->addLayout(notes);
    bottom->addStretch();
    auto* all = new QVBoxLayout(page);
    all->addLayout(top);
    all->addLayout(bottom);
    // The stretch takes up spare height, so the rows stay at the top when the other tab is the
    // taller one.
    all->addStretch();
    return page;
}

QWidget* NasemAnimalDialog::buildProductionPage() {
    auto* page = new QWidget(tabs_);
    // Gains on the left.
    auto* left = new QGridLayout;
    addLabelledRow(left, 0, 0, "Buzağı Doğum Ağırlığı (kg):", numberBox(page, C::SLE_CBWEIGHT));
    // button() returns the base type, which is enough for the tooltip and the layout.
    auto* fromMature =
        button(new QCheckBox("Buzağı Doğum Ağırlığını Ergin Ağırlık ve Pariteden Hesapla", page),
               C::CB_CBW_MWPARITE);
    fromMature->setToolTip("Buzaği doğum ağırlığını ergin ağırlık ve pariteden hesapla");
    left->addWidget(fromMature, 1, 0, 1, 2);
    addLabelledRow(left, 2, 0, "Büyüme Hızı (kg/gün):", numberBox(page, C::SLE_GRATE));
    addLabelledRow(left, 3, 0, "Vücut Rezervi Yenileme Oranı (kg/gün):", numberBox(page, C::SLE_BRES_RRATE));
    left->setRowStretch(4, 1);
    // Milk and its composition on the right.
    auto* milk = new QGridLayout;
    auto* yield = numberBox(page, C::SLE_MPROD);
    auto* milkings = numberBox(page, C::SLE_TMILKED_PERDAY);
    addLabelledRow(milk, 0, 0, "Süt Verimi (kg/gün):", yield);
    addLabelledRow(milk, 1, 0, "Günde Sağım Sayısı (adet/gün):", milkings);
    milk->addWidget(
        button(new QCheckBox("Süt Bileşenlerini Irk Değerlerinden Hesapla", page), C::CB_CMCOMP_FBREED), 2, 0,
        1, 2);

    auto* composition = new QGroupBox("Süt Bileşenleri:", page);
    fill(composition, kNoteFill);
    auto* c = new QGridLayout(composition);
    addLabelledRow(c, 0, 0, "Süt Yağı (%):", numberBox(composition, C::SLE_MILKFAT));
    auto* protein = new QGroupBox("Süt Proteini:", composition);
    QGridLayout* p = proteinChoice(protein, kProteinFill, "Ham Protein (%):", C::RB_CPROTEIN,
                                   "Gerçek Protein (%):", C::RB_RPROTEIN);
    // One field serves both choices and spans the two rows; the radio button beside it says
    // whether its number is crude or real protein.
    p->addWidget(numberBox(protein, C::SLE_CRUDEOREAL_PROT), 0, 1, 2, 1, Qt::AlignVCenter);
    c->addWidget(protein, 1, 0, 1, 2);
    addLabelledRow(c, 2, 0, "Süt Laktozu (%):", numberBox(composition, C::SLE_MLACTOSE));

    auto* herd = new QGroupBox("Süt Proteini: Dönen Sürü Ortalaması (DSO):", page);
    QGridLayout* h =
        proteinChoice(herd, kHerdFill, "Ham Protein:", C::RB_CPROT2, "Gerçek Protein:", C::RB_RPROT2);
    // Here the field takes only the first row, because the unit label stands under it.
    h->addWidget(numberBox(herd, C::SLE_CRUDEOREAL_PROT2), 0, 1);
    h->addWidget(new QLabel("(kg/305 gün)", herd), 1, 1);

    // The milk's composition and the herd's protein under the gains and the milk: the page fits a small
    // screen whole.
    auto* groups = new QHBoxLayout;
    groups->addWidget(composition, 0, Qt::AlignTop);
    groups->addWidget(herd, 0, Qt::AlignTop);
    groups->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(milk);
    auto* all = new QVBoxLayout(page);
    all->addLayout(top);
    all->addLayout(groups);
    all->addStretch();
    return page;
}

void NasemAnimalDialog::showForm() {
    // Raised for the whole pass: every setText() below emits textChanged, and the number fields'
    // handlers would otherwise write to the form while it is being read.
    showing_ = true;
    for (std::size_t i = 0; i < kNasemControls; ++i) {
        const auto c = static_cast<C>(i);
        QWidget* w = controls_[i];
        const NasemControlState& s = form_.state(c);
        // Enabled states come only from the form, so a rule such as which type may graze needs no
        // code in the dialog.
        w->setEnabled(s.enabled);
        const QString text = QString::fromStdString(s.text);
        if (auto* e = qobject_cast<ModelNumberEdit*>(w)) {
            // An equal text is not set again, because setText() would move the cursor to the end.
            if (e->text() != text) e->setText(text);
        } else if (auto* b = qobject_cast<QComboBox*>(w)) {
            const QSignalBlocker quiet(b);
            // findText() gives -1 for a text that is not in the list, which leaves the list with
            // no selection.
            b->setCurrentIndex(b->findText(text));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const QSignalBlocker quiet(button);
            // With auto-exclusion off, setting one radio button does not clear its partner; each
            // gets its own state from the form.
            button->setChecked(s.checked);
        }
    }
    showing_ = false;
}

bool NasemAnimalDialog::accepting() {
    auto* type = qobject_cast<QComboBox*>(control(C::CB_ANITYPE));
    // Taken before the check, so it holds the type shown at the last press of OK even when the
    // form was refused.
    shayTip_ = type->currentText().trimmed();
    const NasemFormCheck check = form_.check();
    if (!check.accepted) {
        // The form counts pages from 1 and the tab widget from 0: page 2 is tab 1. The tab is
        // switched before the warning, since a field on a hidden page could not take the focus.
        tabs_->setCurrentIndex(check.page - 1);
        warn(control(check.control), check.message);
        return false;
    }
    // The requirement model's inputs of the open ration have changed.
    if (problem_) problem_->markChanged(ProblemPart::ModelInputs);
    return true;
}

}  // namespace navo
