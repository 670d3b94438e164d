/*
 * Asks the user for the parameters of a ration report in a modal dialog and returns them, or
 * nothing on cancel. The constructor builds the boxes, lays them out, fills in defaults and
 * connects signals last, so that filling triggers none of the handlers. On OK the controls are
 * read into a plain form, which is checked, then accepted against the ration problem; a refusal at
 * either step leaves the dialog open. Typing marks the ration's parameters changed at once, so the
 * flag's state at opening is kept and handed over on cancel.
 */
#include "ui/reports/report_parameter_dialog.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "core/common/number_entry_rule.h"
#include "core/ration/ration_problem.h"
#include "core/settings/settings.h"
#include "ui/common/number_box_typing.h"

namespace navo {

// `changedBefore_` takes the flag before the user can type; read later, it could already hold this
// dialog's own change. The buttons must exist before layOut, which places them.
GRPARMGIR_WIN::GRPARMGIR_WIN(QWidget* owner, RationProblem& problem, const UnitSettings& units)
    : PromptingDialog(owner), problem_(problem), changedBefore_(problem.lParamsChanged()) {
    setObjectName(QStringLiteral("GRPARMGIR_WIN"));
    setWindowTitle(QStringLiteral("Rapor Verileri"));
    setHelpTopic(kHelpReportData);
    QGroupBox* general = buildGeneralBox();
    QGroupBox* mixing = buildMixingBox();
    QGroupBox* type = buildTypeBox();
    buildButtons();
    layOut(general, mixing, type);
    fillDefaults(units);
    connectControls();
}

QGroupBox* GRPARMGIR_WIN::buildGeneralBox() {
    // The width fits eleven characters of the dialog's font plus 12 pixels, so the three fields
    // line up and follow the font size.
    const int editWidth = fontMetrics().horizontalAdvance(QStringLiteral("0000000.000")) + 12;
    auto makeEdit = [&](const char* name) {
        auto* e = new QVSLE(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedWidth(editWidth);
        return e;
    };
    HAYSAY_ = makeEdit("HAYSAY");
    // The count keeps digits, "." and ","; a letter typed over it gives it back.
    keepTypedNumber(*HAYSAY_, [](std::string_view typed) { return CHGALPHA2(typed); });
    PARABIRIM_ = makeEdit("PARABIRIM");
    AGIRBIRIM_ = makeEdit("AGIRBIRIM");

    auto* general = new QGroupBox(QStringLiteral("Genel: "), this);
    general->setObjectName(QStringLiteral("GB_GENEL"));
    auto* generalGrid = new QGridLayout(general);
    generalGrid->addWidget(new QLabel(QStringLiteral("Hayvan sayısı:"), general), 0, 0);
    generalGrid->addWidget(HAYSAY_, 0, 1);
    generalGrid->addWidget(new QLabel(QStringLiteral("Para birimi......:"), general), 1, 0);
    generalGrid->addWidget(PARABIRIM_, 1, 1);
    generalGrid->addWidget(new QLabel(QStringLiteral("Ağırlık birimi....:"), general), 2, 0);
    generalGrid->addWidget(AGIRBIRIM_, 2, 1);
    generalGrid->setVerticalSpacing(10);
    return general;
}

QGroupBox* GRPARMGIR_WIN::buildMixingBox() {
    auto* mixing = new QGroupBox(QStringLiteral("Karışım Sonuçları:"), this);
    mixing->setObjectName(QStringLiteral("GB_KSONUC"));
    // Radio buttons exclude each other among siblings of one parent. Giving this pair the box as
    // parent keeps it independent of the report type pair.
    RB_YUZDE_ = new QRadioButton(QStringLiteral("Yüzde (%)"), mixing);
    RB_KKAPAS_ = new QRadioButton(QStringLiteral("Karıştırıcıda"), mixing);
    CB_KKAPAS_ = new QComboBox(mixing);
    // A mixer of any size: the box takes a typed capacity besides the listed ones.
    makeNumberBox(CB_KKAPAS_);
    RB_YUZDE_->setObjectName(QStringLiteral("RB_YUZDE"));
    RB_KKAPAS_->setObjectName(QStringLiteral("RB_KKAPAS"));
    CB_KKAPAS_->setObjectName(QStringLiteral("CB_KKAPAS"));
    auto* mixingGrid = new QGridLayout(mixing);
    mixingGrid->addWidget(RB_YUZDE_, 0, 0);
    mixingGrid->addWidget(RB_KKAPAS_, 1, 0);
    mixingGrid->addWidget(CB_KKAPAS_, 1, 1);
    return mixing;
}

QGroupBox* GRPARMGIR_WIN::buildTypeBox() {
    auto* type = new QGroupBox(QStringLiteral("Rapor tipi:"), this);
    type->setObjectName(QStringLiteral("RBG_RTIPI"));
    RB_DETAY_ = new QRadioButton(QStringLiteral("Detay"), type);
    RB_OZET_ = new QRadioButton(QStringLiteral("Özet"), type);
    RB_DETAY_->setObjectName(QStringLiteral("RB_DETAY"));
    RB_OZET_->setObjectName(QStringLiteral("RB_OZET"));
    auto* typeBox = new QVBoxLayout(type);
    typeBox->addWidget(RB_DETAY_);
    typeBox->addWidget(RB_OZET_);
    return type;
}

void GRPARMGIR_WIN::buildButtons() {
    PBTAMAM_ = makeButton(QStringLiteral("&Tamam"));
    PBIPTAL_ = makeButton(QStringLiteral("&İptal"));
    PBTAMAM_->setObjectName(QStringLiteral("PBTAMAM"));
    PBIPTAL_->setObjectName(QStringLiteral("PBIPTAL"));
    PBTAMAM_->setDefault(true);
    PBTAMAM_->setAutoDefault(true);
    // Without this, İptal would take over Enter when it gets the focus; Enter there goes to Tamam,
    // the default button.
    PBIPTAL_->setAutoDefault(false);
}

void GRPARMGIR_WIN::layOut(QGroupBox* general, QGroupBox* mixing, QGroupBox* type) {
    auto* middle = new QVBoxLayout;
    middle->addWidget(mixing);
    middle->addWidget(type);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PBTAMAM_);
    buttons->addWidget(PBIPTAL_);
    auto* left = new QVBoxLayout;
    left->addWidget(general);
    left->addStretch(1);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(middle);
    top->addLayout(buttons);
    // The dialog keeps exactly the size its contents ask for, and the user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);
}

void GRPARMGIR_WIN::fillDefaults(const UnitSettings& units) {
    const ReportParameterForm defaults = reportParameterDefaults(problem_, units);
    HAYSAY_->setText(QString::fromStdString(defaults.animalCount));
    PARABIRIM_->setText(QString::fromStdString(defaults.currencyUnit));
    AGIRBIRIM_->setText(QString::fromStdString(defaults.weightUnit));
    RB_YUZDE_->setChecked(true);
    for (const std::string& entry : mixerCapacityList(units))
        CB_KKAPAS_->addItem(QString::fromStdString(entry));
    // findText gives -1 for a capacity not in the list, and max turns that into 0, the first
    // entry; a match at index 2 stays 2. The list must therefore be filled first.
    CB_KKAPAS_->setCurrentIndex(
        std::max(0, CB_KKAPAS_->findText(QString::fromStdString(defaults.capacityText))));
    // Set by hand to match the percent choice: the toggle connection does not exist yet, and the
    // mixer button has not changed state.
    CB_KKAPAS_->setEnabled(false);
    RB_DETAY_->setChecked(true);
}

void GRPARMGIR_WIN::connectControls() {
    // The capacity box is for the mixer only; it keeps its choice or typing while disabled.
    connect(RB_KKAPAS_, &QRadioButton::toggled, CB_KKAPAS_, &QComboBox::setEnabled);
    // Only the user's typing marks the ration's parameters changed, not texts the program places.
    for (QVSLE* e : {HAYSAY_, PARABIRIM_, AGIRBIRIM_})
        connect(e, &QLineEdit::textEdited, this, [this] { problem_.markChanged(ProblemPart::Params); });
    // Kept apart from the ration's changed flag, because this one is cleared each time the count
    // is formatted.
    connect(HAYSAY_, &QLineEdit::textEdited, this, [this] { animalCountEdited_ = true; });
    // The focus events go to the field, not to the dialog, so the dialog has to watch it for the
    // moment the user leaves.
    HAYSAY_->installEventFilter(this);

    connect(PBTAMAM_, &QPushButton::clicked, this, &GRPARMGIR_WIN::PBTAMAM);
    connect(PBIPTAL_, &QPushButton::clicked, this, &GRPARMGIR_WIN::PBIPTAL);
}

// Runs on leaving the field and again on OK; the edit flag makes the second call do nothing unless
// something was typed in between. setText does not emit textEdited, so the formatted text neither
// sets the flag again nor marks the ration changed.
void GRPARMGIR_WIN::formatAnimalCountField() {
    if (!animalCountEdited_) return;
    animalCountEdited_ = false;
    // A text that is no count, or too long a one, stays as typed for OK to refuse, never cut.
    if (const auto shown = formatAnimalCount(HAYSAY_->text().toStdString()))
        HAYSAY_->setText(QString::fromStdString(*shown));
}

bool GRPARMGIR_WIN::eventFilter(QObject* watched, QEvent* event) {
    if (watched == HAYSAY_ && event->type() == QEvent::FocusOut) formatAnimalCountField();
    // The event is passed on, not swallowed, so the field still does its own work on losing focus.
    return PromptingDialog::eventFilter(watched, event);
}

ReportParameterForm GRPARMGIR_WIN::form() const {
    ReportParameterForm f;
    f.animalCount = HAYSAY_->text().toStdString();
    f.currencyUnit = PARABIRIM_->text().toStdString();
    f.weightUnit = AGIRBIRIM_->text().toStdString();
    f.percent = RB_YUZDE_->isChecked();
    // Read even while the box is disabled; `percent` tells whether the capacity counts.
    f.capacityText = CB_KKAPAS_->currentText().toStdString();
    f.summary = RB_OZET_->isChecked();
    return f;
}

// The mixer capacity leaves the switch and shares the final return, so every path gives a box to
// select.
QWidget* GRPARMGIR_WIN::refusedBox(ReportField field) const {
    switch (field) {
        case ReportField::AnimalCount:
            return HAYSAY_;
        case ReportField::CurrencyUnit:
            return PARABIRIM_;
        case ReportField::WeightUnit:
            return AGIRBIRIM_;
        case ReportField::MixerCapacity:
            break;
    }
    return CB_KKAPAS_;
}

void GRPARMGIR_WIN::PBTAMAM() {
    // A count typed and confirmed by Enter, the focus still in its field, is taken as leaving shows it.
    formatAnimalCountField();
    const ReportParameterForm filled = form();
    if (const std::optional<ReportField> refused = refusedReportField(filled)) {
        // The field holds no count (empty, 0, negative, too large, not a number), a unit the ration file
        // cannot hold or no capacity (empty, 0, the placeholder, not a number): the message names it,
        // then the user types or picks one, and what is there is selected to be typed over.
        prompter().show(MessageKind::Information, "Uyarı...", reportFieldRefusal(filled, *refused));
        selectRefusedBox(refusedBox(*refused));
        return;
    }
    const std::optional<ReportParameters> p = acceptReportParameters(filled, problem_);
    // Acceptance can still fail after the field check; the dialog then stays open and `values_` is
    // untouched.
    if (!p) return;
    // Stored before done, since ask reads the values as soon as the dialog's loop ends.
    values_ = *p;
    ended_ = true;
    done(1);
}

void GRPARMGIR_WIN::PBIPTAL() {
    // `ended_` keeps the cancel step from running after an accepted OK or a second time.
    if (!ended_) cancelReportParameters(problem_, changedBefore_);
    ended_ = true;
    done(0);
}

// Esc and the window's close button arrive here. Sending them through PBIPTAL gives them the same
// cancel step as the button; PBIPTAL ends with done, not reject, so the two do not call each other
// endlessly.
void GRPARMGIR_WIN::reject() {
    PBIPTAL();
}

std::optional<ReportParameters> QtReportParameterQuestion::ask() {
    GRPARMGIR_WIN dialog(owner_, problem_, units_);
    // 0 is the code PBIPTAL passes to done, 1 the one from PBTAMAM.
    if (dialog.execCentred() == 0) return std::nullopt;
    return dialog.values();
}

}  // namespace navo
