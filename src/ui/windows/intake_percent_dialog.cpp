#include "ui/windows/intake_percent_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/common/messages.h"
#include "core/common/utf8_text.h"
#include "core/entry/intake_percent.h"
#include "ui/common/qt_text.h"
#include "ui/common/qv_controls.h"

namespace navo {

YZDE_GRUP_GIR::YZDE_GRUP_GIR(QWidget* owner, const RationProblem& problem, Prompter& prompter, int preset)
    : NavoDialog(owner), prompter_(prompter) {
    setObjectName("YZDE_GRUP_GIR");
    setWindowTitle("Yüzde Grup Gir");
    setEnterMovesFocus(true);
    auto* grid = new QGridLayout(this);
    auto* intakeLabel = new QLabel(this);
    intakeLabel->setObjectName("FT_KM_IHT");
    grid->addWidget(intakeLabel, 0, 0, 1, 3);

    auto* box = new QGroupBox("Sınır tipi:", this);
    box->setObjectName("RBG_STIPI");
    auto* radios = new QVBoxLayout(box);
    fixed_ = new QRadioButton("Sabit", box);
    lower_ = new QRadioButton("Alt Sınır", box);
    upper_ = new QRadioButton("Üst Sınır", box);
    for (QRadioButton* b : {fixed_, lower_, upper_}) {
        radios->addWidget(b);
        // A click turns the others off and gives the focus back to the percentage.
        connect(b, &QRadioButton::clicked, this, [this] { percent_->setFocus(); });
    }
    auto* group = new QButtonGroup(this);
    group->addButton(fixed_);
    group->addButton(lower_);
    group->addButton(upper_);
    grid->addWidget(box, 1, 0, 3, 1);

    grid->addWidget(new QLabel("İstenen oranı seç/gir (%):", this), 1, 1);
    percent_ = new QComboBox(this);
    percent_->setObjectName("CB_OYZDE");
    makeNumberBox(percent_);
    // The list shows ascending, as a sorted list does.
    for (int p = 10; p <= 80; p += 5) percent_->addItem(QString::number(p) + ".00");
    percent_->setCurrentIndex(-1);
    grid->addWidget(percent_, 2, 1);

    value_ = new QLabel("Hesaplanan değer (kg/kg): ", this);
    value_->setObjectName("FT_HSP_KMM");
    grid->addWidget(value_, 4, 0, 1, 2);
    ok_ = new QPushButton("Tamam", this);
    ok_->setObjectName("PBTAMAM");
    ok_->setDefault(true);
    ok_->setEnabled(false);
    auto* cancel = new QPushButton("İptal", this);
    cancel->setObjectName("PBIPTAL");
    grid->addWidget(ok_, 2, 2);
    grid->addWidget(cancel, 3, 2);
    connect(ok_, &QPushButton::clicked, this, &YZDE_GRUP_GIR::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // `POSTINIT`
    if (preset == 2) fixed_->setChecked(true);
    if (preset == 3) lower_->setChecked(true);
    if (preset == 4) upper_->setChecked(true);
    const IntakeForPercent intake = intakeForPercent(problem);
    if (!intake.error.empty()) {
        ERRMESS(prompter, std::nullopt, intake.error);
        return;
    }
    if (!intake.notice.empty()) {
        prompter.show(MessageKind::Information, "Uyarı...", intake.notice);
        return;
    }
    intake_ = intake.intake;
    intakeLabel->setText("Kuru Madde İhtiyacı (kg): " + qtText(intake.intakeText));
    ready_ = true;

    connect(percent_, &QComboBox::activated, this, [this] { takePercent(); });
    // What the field shows: a letter the box refused never enters. Any text but an emptied box, a minus
    // alone or white space may be confirmed, so that one that is no percentage ("1.2.3", "abc", a pasted
    // "-3") is refused by name.
    connect(percent_->lineEdit(), &QLineEdit::textEdited, this,
            [this] { ok_->setEnabled(typedPercent(percent_->currentText().toStdString())); });
    // The box itself is told when the focus leaves it (Tab, Enter, a click elsewhere); its line edit
    // is not.
    percent_->installEventFilter(this);
    percent_->setFocus();
}

int YZDE_GRUP_GIR::SINTYPE() const {
    if (fixed_->isChecked()) return 2;
    if (lower_->isChecked()) return 3;
    if (upper_->isChecked()) return 4;
    return 0;
}

bool YZDE_GRUP_GIR::takePercent() {
    const std::string p = cleanPercent(percent_->currentText().toStdString());
    if (p.empty()) return false;
    if (percent_->currentText() != qtText(p)) percent_->setEditText(qtText(p));
    calcVal_ = percentOfIntake(p, intake_);
    value_->setText("Hesaplanan değer (kg/kg): " + qtText(trimText(calcVal_)));
    ok_->setEnabled(!calcVal_.empty());
    return !calcVal_.empty();
}

void YZDE_GRUP_GIR::confirm() {
    // What the field shows now wins over a value computed earlier (a list choice typed over since).
    if (!takePercent()) {
        prompter_.show(MessageKind::Information, "Uyarı...",
                       percentRefusal(percent_->currentText().toStdString()));
        selectRefusedBox(percent_);
        return;
    }
    accept();
}

bool YZDE_GRUP_GIR::eventFilter(QObject* watched, QEvent* event) {
    // The field losing the focus takes its percentage; the button keeps the state typing gave it. A
    // dropped-down list takes the focus only for the moment of the choice, which computes on its own.
    if (watched == percent_ && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
        !percent_->currentText().isEmpty()) {
        const bool enabled = ok_->isEnabled();
        takePercent();
        ok_->setEnabled(enabled);
    }
    return NavoDialog::eventFilter(watched, event);
}

}  // namespace navo
