/*
 * Builds three modal dialogs around one text field and a pair of buttons each. The constructors
 * lay out the controls and connect the buttons to PBTAMAM, which checks the text, stores it and
 * ends with result 1, and to PBIPTAL, which ends with 0. A refused text never reaches the stored
 * answer: the message is shown, the slot returns and the dialog stays open. The macro value dialog
 * also rewrites its number through normalise(), both when the edit loses the focus and on
 * confirmation.
 */
#include "ui/common/entry_dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "ui/common/number_box_typing.h"
#include "ui/common/qv_controls.h"
#include "ui/common/side_button_edits.h"

namespace navo {

namespace {
// The stretch comes first, so both buttons sit at the right edge. The row has no parent yet: the
// caller must add it to a layout, which then owns it.
QHBoxLayout* buttonRow(QPushButton* ok, QPushButton* cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
// The macro value's name in its messages.
constexpr std::string_view kNewValueLabel = "Yeni değer";
}  // namespace

// ---------------------------------------------------------------- YENIDOSYAWINDOW

YENIDOSYAWINDOW::YENIDOSYAWINDOW(QWidget* owner) : PromptingDialog(owner) {
    setWindowTitle(QStringLiteral("Yeni..."));
    // One field: Enter confirms the name, as "Tamam" does.
    auto* label = new QLabel(QString::fromUtf8("Yeni bir veri dosyası adı giriniz:"), this);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    edit_ = new QVSLE(this);
    // The limit counts surrounding blanks too, as they are trimmed only on confirmation.
    edit_->setMaxLength(65);
    edit_->setMinimumWidth(380);
    QPushButton* ok = makeButton(QStringLiteral("Tamam"));
    QPushButton* cancel = makeButton(QString::fromUtf8("İptal"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &YENIDOSYAWINDOW::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, &YENIDOSYAWINDOW::PBIPTAL);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edit_);
    layout->addSpacing(6);
    layout->addLayout(buttonRow(ok, cancel));
    // Holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edit_->setFocus();
}

void YENIDOSYAWINDOW::PBTAMAM() {
    // A name of blanks names no file: it is asked for, and İptal stays the way out.
    if (edit_->text().trimmed().isEmpty()) {
        refuseBlankField(prompter(), edit_, "Veri dosyası adı");
        return;
    }
    // Only here does the answer lose its surrounding blanks; the field itself keeps them.
    cdosya_ = edit_->text().trimmed();
    done(1);
}

void YENIDOSYAWINDOW::PBIPTAL() {
    cdosya_.clear();
    done(0);
}

// ---------------------------------------------------------------- MBM_WIND

MBM_WIND::MBM_WIND(QWidget* owner, const QString& labelText, const QString& value) : PromptingDialog(owner) {
    setWindowTitle(QString::fromUtf8("Makro BM Yeni Değer Girişi"));
    // Enter in the edit moves on to the next control, and the lost focus then runs normalise()
    // through the event filter.
    setEnterMovesFocus(true);
    label_ = new QLabel(labelText, this);
    QFont f = label_->font();
    // Enlarges the label in proportion to the desktop's font: 9 points become 10.
    f.setPointSizeF(f.pointSizeF() * 10.0 / 9.0);
    label_->setFont(f);
    label_->setWordWrap(true);
    label_->setMinimumWidth(240);
    edit_ = new QVSLE(value, this);
    // The value keeps "-.,0123456789"; a letter typed over it gives it back.
    keepTypedNumber(*edit_, [](std::string_view typed) { return CHGALPHA1(typed); });
    edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit_->setFixedWidth(100);
    // Lets eventFilter() see the edit lose the focus.
    edit_->installEventFilter(this);
    // The answer starts as the caller's value, which is what CTXTVAL returns after a cancel.
    ctxtval_ = value;
    QPushButton* ok = makeButton(QStringLiteral("&Tamam"));
    QPushButton* cancel = makeButton(QString::fromUtf8("&İptal"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &MBM_WIND::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, &MBM_WIND::PBIPTAL);

    auto* top = new QHBoxLayout;
    top->addWidget(label_, 1);
    top->addWidget(edit_, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edit_->setFocus();
}

bool MBM_WIND::normalise() {
    // Only a text changed by the user is rewritten; the caller's value passes unchecked and
    // unformatted. A rewrite clears the mark, so clicking the button after the focus has left does
    // not format twice. A failed one leaves it set, so PBTAMAM meets the same failure again.
    if (!edit_->isModified()) return true;
    // A text that is no number, or too long a one, stays as typed, never cut; an emptied field becomes
    // blank, which the callers take as no new value.
    const std::string text = edit_->text().toStdString();
    // With 4 decimals and the point taking 5 of the 11 characters, 6 remain for the whole part and
    // its sign: 123456 fits, 1234567 does not.
    const std::optional<std::string> value =
        isBlank(text) ? std::optional<std::string>(kBlankCell) : typedNumberText(text, 4);
    if (!value) return false;
    edit_->setText(QString::fromStdString(*value));
    edit_->setModified(false);
    return true;
}

bool MBM_WIND::eventFilter(QObject* watched, QEvent* e) {
    // The result is ignored on purpose of leaving quietly: a wrong text is reported only on
    // confirmation. The event still goes on to the edit.
    if (watched == edit_ && e->type() == QEvent::FocusOut) normalise();
    return NavoDialog::eventFilter(watched, e);
}

void MBM_WIND::PBTAMAM() {
    // Also when confirmed by the keyboard, without the edit losing the focus. What is no value keeps the
    // dialog open with the text selected to be typed over.
    const std::string typed = edit_->text().toStdString();
    // Tested before normalise(), which turns an emptied field into a blank cell and returns true,
    // so a blank would otherwise be stored as the answer.
    if (isBlank(typed)) {
        refuseBlankField(prompter(), edit_, kNewValueLabel);
        return;
    }
    if (!normalise()) {
        // A number too large gets its own message; any other refused text falls back to the
        // general mismatch one. `typed` still matches the field, since a failed normalise() leaves
        // it alone.
        const auto tooLarge = tooLargeRefusal(kNewValueLabel, typed, 4, NumberSign::Signed);
        refuseInput(prompter(), edit_,
                    tooLarge ? *tooLarge : boxRefusal(kNewValueLabel, typed, std::string(kMismatchError)));
        return;
    }
    ctxtval_ = edit_->text();
    done(1);
}

void MBM_WIND::PBIPTAL() {
    // Unlike the other two dialogs, the answer is not cleared, so the caller must look at the
    // result to tell a cancel from a confirmation.
    done(0);
}

// ---------------------------------------------------------------- QVFOLDERDIALOGWINDOW

QVFOLDERDIALOGWINDOW::QVFOLDERDIALOGWINDOW(QWidget* owner, const QString& backupFolder,
                                           const QString& fileName)
    : PromptingDialog(owner) {
    setWindowTitle(QStringLiteral("RM Dosyası (dBF) Yedekleme/Alma"));
    build(backupFolder, fileName);
    // Must follow build(), which creates the edit.
    edit_->SFDIALOGCAPTION = QString::fromUtf8("RM Dosyası Yedekleme/Alma Dizinini Seçiniz:");
}

QVFOLDERDIALOGWINDOW::QVFOLDERDIALOGWINDOW(QWidget* owner, const QString& backupFolder,
                                           const QString& fileName, const QString& caption)
    : PromptingDialog(owner) {
    build(backupFolder, fileName);
    // Describes, in the same order, the two patterns that build() put into XFILTER.
    edit_->XFILTERDESC = {QString::fromUtf8("Veritabanı Dosyaları"), QString::fromUtf8("Tüm Dosyalar")};
    edit_->SFDIALOGCAPTION = QString::fromUtf8("RM Dosyası Yedekli Dizini Seçiniz");
    setWindowTitle(caption);
}

void QVFOLDERDIALOGWINDOW::build(const QString& backupFolder, const QString& fileName) {
    auto* label = new QLabel(QString::fromUtf8("Dizin girişi:"), this);
    edit_ = new PBFILESLE(this);
    edit_->NDIALOGTYPE = 2;
    // Folder "/yedek" with file "A.DBF" shows "/yedek/A.DBF"; without a file name the folder
    // stands alone.
    edit_->setText(fileName.isEmpty() ? backupFolder : backupFolder + QLatin1Char('/') + fileName);
    edit_->XFILTER = {QStringLiteral("*.DBF"), QStringLiteral("*.*")};
    edit_->SDBFNAME = fileName;
    edit_->setMinimumWidth(460);
    label->setBuddy(edit_);
    QPushButton* ok = makeButton(QStringLiteral("&Tamam"));
    QPushButton* cancel = makeButton(QString::fromUtf8("&İptal"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QVFOLDERDIALOGWINDOW::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, &QVFOLDERDIALOGWINDOW::PBIPTAL);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edit_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addSpacing(6);
    layout->addLayout(buttonRow(ok, cancel));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edit_->setFocus();
}

void QVFOLDERDIALOGWINDOW::PBTAMAM() {
    // A folder of blanks names no folder either.
    if (edit_->text().trimmed().isEmpty()) {
        refuseBlankField(prompter(), edit_, "Dizin");
        return;
    }
    // The trimming above serves only the test: the path is stored as it stands in the field.
    sfftxtval_ = edit_->text();
    done(1);
}

void QVFOLDERDIALOGWINDOW::PBIPTAL() {
    sfftxtval_.clear();
    done(0);
}

}  // namespace navo
