#include "ui/common/matching_dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/common/messages.h"
#include "ui/common/qv_controls.h"

namespace navo {

namespace {
QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}
// A carriage return alone does not break a line in a label.
// The operand's name in its messages: the dialog's label.
constexpr std::string_view kOperandLabel = "Seçili kolona uygulanacak değer";
QString shownLines(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}
}  // namespace

// ---------------------------------------------------------------- CB_HSEC

CB_HSEC::CB_HSEC(QWidget* owner, const QString& unmatchedName, const QStringList& candidates)
    : PromptingDialog(owner) {
    setWindowTitle(QString::fromUtf8("Eşleştirme Diyaloğu"));
    setEnterMovesFocus(true);

    std::vector<std::string> names;
    for (const QString& c : candidates) names.push_back(c.toStdString());
    candidates_ = sortedCandidates(names);

    nameLabel_ = new QLabel(shownLines(fromStd(unmatchedNameText(unmatchedName.toStdString()))), this);
    nameLabel_->setWordWrap(true);
    nameLabel_->setMinimumWidth(170);
    combo_ = new QComboBox(this);
    makeNameBox(combo_);
    combo_->setMinimumWidth(200);
    for (const auto& c : candidates_) combo_->addItem(fromStd(c.name));
    combo_->setCurrentIndex(-1);
    warningLabel_ = new QLabel(shownLines(fromStd(matrixMismatchText())).trimmed(), this);
    warningLabel_->setWordWrap(true);
    QFont wf = warningLabel_->font();
    wf.setBold(true);
    warningLabel_->setFont(wf);
    warningLabel_->setStyleSheet(QStringLiteral("color: #a61b1b;"));

    QPushButton* ok = makeButton(QStringLiteral("Tamam"));
    QPushButton* skip = makeButton(QStringLiteral("Atla..."));
    cancel_ = makeButton(QString::fromUtf8("İptal"));
    connect(ok, &QPushButton::clicked, this, &CB_HSEC::PBTAMAM);
    connect(skip, &QPushButton::clicked, this, &CB_HSEC::PB_ATLA);
    connect(cancel_, &QPushButton::clicked, this, &CB_HSEC::PBIPTAL);

    auto* grid = new QGridLayout;
    grid->addWidget(nameLabel_, 0, 0, Qt::AlignTop);
    grid->addWidget(combo_, 0, 1, Qt::AlignTop);
    grid->addWidget(warningLabel_, 1, 0, 1, 2);
    grid->setRowStretch(2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(skip);
    buttons->addSpacing(12);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    combo_->setFocus();
}

void CB_HSEC::IPTAL(bool remove) {
    if (remove && cancel_) {
        delete cancel_;
        cancel_ = nullptr;
    }
}

void CB_HSEC::PBTAMAM() {
    nselected_ = 0;
    const int i = combo_->currentIndex();
    // A typed text that is not an entry of the list counts as no choice, and is asked for.
    if (i < 0 || combo_->currentText() != combo_->itemText(i)) {
        refuseInput(prompter(), combo_, "Eşini listeden seçiniz!");
        return;
    }
    nselected_ = static_cast<unsigned>(candidates_[static_cast<std::size_t>(i)].position);
    done(1);
}

void CB_HSEC::PB_ATLA() {
    nselected_ = 0;
    done(2);
}

void CB_HSEC::PBIPTAL() {
    nselected_ = 0;
    done(0);
}

// ---------------------------------------------------------------- COLONMATHS

COLONMATHS::COLONMATHS(QWidget* owner, const std::vector<std::string>& fieldNames,
                       const std::string& matrixType)
    : PromptingDialog(owner), rules_(operandFields(fieldNames, matrixType)) {
    setWindowTitle(QString::fromUtf8("Kolon Aritmetiği"));
    setAccessibleDescription(QString::fromUtf8("Şeçili kolona dört işlem uygulanır."));
    setEnterMovesFocus(true);

    auto* label = new QLabel(QString::fromUtf8("Seçili kolona uygulanacak değer:"), this);
    label->setWordWrap(true);
    label->setMaximumWidth(130);
    combo_ = new QVCOMBOBOX(this);
    combo_->setMinimumWidth(130);
    for (const auto& f : rules_.AFIELDS()) combo_->addItem(fromStd(f));
    combo_->setCurrentIndex(-1);
    combo_->setEditText(QString());
    combo_->lineEdit()->installEventFilter(this);
    connect(combo_, &QComboBox::activated, this, [this] {
        rules_.listSelected();
        operandChanged_ = true;
    });
    connect(combo_->lineEdit(), &QLineEdit::textEdited, this, [this] { operandChanged_ = true; });

    auto opButton = [this](const QString& text, void (COLONMATHS::*slot)()) {
        QPushButton* b = makeButton(text, false);
        QFont f = b->font();
        f.setPointSizeF(f.pointSizeF() * 10.0 / 9.0);
        f.setBold(true);
        b->setFont(f);
        b->setMinimumWidth(40);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* ops = new QHBoxLayout;
    ops->addWidget(opButton(QStringLiteral("+"), &COLONMATHS::PBARTI));
    ops->addWidget(opButton(QStringLiteral("--"), &COLONMATHS::PBEKSI));
    ops->addWidget(opButton(QStringLiteral("*"), &COLONMATHS::PBCARPI));
    ops->addWidget(opButton(QStringLiteral("/"), &COLONMATHS::PBBOLU));
    QPushButton* copy = opButton(QStringLiteral("K"), &COLONMATHS::PBKOP);
    copy->setToolTip(QStringLiteral("Kopyala"));
    QPushButton* cancel = makeButton(QString::fromUtf8("&İptal"));
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &COLONMATHS::PBIPTAL);

    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(combo_, 1, Qt::AlignVCenter);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(copy);
    bottom->addStretch();
    bottom->addWidget(cancel);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(ops);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    combo_->setFocus();
}

void COLONMATHS::checkOperand() {
    if (!operandChanged_) return;
    operandChanged_ = false;
    const std::string shown = rules_.checkOperand(combo_->currentText().toStdString());
    combo_->setEditText(fromStd(shown));
}

bool COLONMATHS::eventFilter(QObject* watched, QEvent* e) {
    if (watched == combo_->lineEdit() && e->type() == QEvent::FocusOut) checkOperand();
    return PromptingDialog::eventFilter(watched, e);
}

void COLONMATHS::operate(const char* operation) {
    checkOperand();  // also when the button is pressed by the keyboard
    const std::string operand = combo_->currentText().toStdString();
    if (!rules_.operate(operation, operand)) {
        // An empty operand is named as missing; any other is refused by name, as typed.
        const auto refusal = rules_.operandRefusal(operand);
        refuseInput(prompter(), combo_, refusal.value_or(blankFieldRefusal(kOperandLabel)));
        return;
    }
    done(1);
}

void COLONMATHS::PBIPTAL() {
    rules_.cancel();
    done(0);
}

}  // namespace navo
