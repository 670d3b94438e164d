/*
 * Asks the user to pick a group for one feed, or to tick the feeds that make up a group and name
 * it. The first dialog reports through its result code and a one-based choice, which
 * QtGroupQuestion turns into an answer. In the second one rules_ holds the ticks and decides on
 * names and saving, while the grid only displays what it says. Its closing_ flag is shared by
 * saving, cancelling and the name check, so that no check or second question starts once the
 * dialog is on its way out.
 */
#include "ui/dialogs/group_dialogs.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/common/icons.h"
#include "ui/common/qt_prompter.h"
#include "ui/common/qt_text.h"
#include "ui/dialogs/list_chooser_dialogs.h"
#include "ui/dialogs/tick_grid.h"

namespace navo {

// ---------------------------------------------------------------- GRUP_ATAMA_DLG

GRUP_ATAMA_DLG::GRUP_ATAMA_DLG(QWidget* owner, const QString& feedName,
                               const std::vector<std::string>& groups)
    : PromptingDialog(owner) {
    setWindowTitle(QString::fromUtf8("Grup Atama Diyaloğu"));
    // Takes the close button off the title bar, which leaves the two buttons as the visible ways
    // out.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    label_ = new QLabel(feedName + QStringLiteral(" YM grubunu seçiniz"), this);
    combo_ = new QComboBox(this);
    combo_->setMinimumWidth(200);
    for (const auto& g : groups) combo_->addItem(qtText(g));
    // A combo box selects its first item by itself when it is filled. Clearing that lets PBTAMAM
    // tell a real choice from none.
    combo_->setCurrentIndex(-1);
    QPushButton* ok = makeButton(QStringLiteral("Tamam"));
    QPushButton* skip = makeButton(QStringLiteral("Atla..."));
    connect(ok, &QPushButton::clicked, this, &GRUP_ATAMA_DLG::PBTAMAM);
    connect(skip, &QPushButton::clicked, this, &GRUP_ATAMA_DLG::PBATLA);

    auto* left = new QVBoxLayout;
    left->addWidget(combo_);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(ok);
    right->addWidget(skip);
    auto* row = new QHBoxLayout;
    row->addLayout(left, 1);
    row->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addLayout(row);
    combo_->setFocus();
}

void GRUP_ATAMA_DLG::PBTAMAM() {
    // No group picked: asked for in the words of the dialog's own line.
    if (combo_->currentIndex() < 0) {
        refuseInput(prompter(), combo_, "YM grubunu seçiniz!");
        return;
    }
    // Stored one-based with 0 for no choice: the third group has index 2 and is kept as 3.
    nselected_ = static_cast<unsigned>(combo_->currentIndex() + 1);
    done(1);
}

void GRUP_ATAMA_DLG::PBATLA() {
    nselected_ = 0;
    done(2);
}

GroupQuestion::Answer QtGroupQuestion::ask(std::string_view feedName,
                                           const std::vector<std::string>& offered) {
    GRUP_ATAMA_DLG d(owner_, qtText(feedName), offered);
    const int result = d.execCentred();
    // Back to a zero-based position for the caller, so 3 becomes 2. The test for more than 0 keeps
    // the unsigned subtraction from wrapping.
    if (result == 1 && d.NSELECTED() > 0) return {Outcome::Chosen, d.NSELECTED() - 1};
    if (result == 2) return {Outcome::Skipped, 0};
    // Any other end of the dialog, such as Esc, counts as closed without an answer.
    return {Outcome::Closed, 0};
}

// ---------------------------------------------------------------- GRUP_BELIR_DLG

GRUP_BELIR_DLG::GRUP_BELIR_DLG(QWidget* owner, GroupDefinitionInput input)
    : PromptingDialog(owner), rules_(std::move(input)) {
    setWindowTitle(QString::fromUtf8("Grup Yem Maddeleri Seçimi"));
    setWindowIcon(navoIcon("HAVUCH"));
    grid_ = new TickGrid(this, true);
    grid_->setColumns({QString::fromUtf8("Seç"), QStringLiteral("No:"), QStringLiteral("Yem Maddesi Adı")},
                      {Qt::AlignCenter, Qt::AlignRight, Qt::AlignLeft});
    // The input was moved into rules_ above, so its values are read from there and no longer from
    // the parameter.
    grid_->setRows(numberedRows(rules_.input().feedNames));
    grid_->showTicks(rules_.ticks());
    grid_->setMinimumSize(340, 300);
    // A click and the space bar share one handler: the grid reports the row and the tick itself
    // changes in rules_.
    connect(grid_, &TickGrid::rowClicked, this, &GRUP_BELIR_DLG::CHKSELECT);
    connect(grid_, &TickGrid::spacePressed, this, &GRUP_BELIR_DLG::CHKSELECT);

    QPushButton* save = makeButton(QStringLiteral("&Kaydet"));
    save->setToolTip(QStringLiteral("Seçilenleri kaydet ve çık"));
    QPushButton* cancel = makeButton(QString::fromUtf8("İptal"));
    cancel->setToolTip(QString::fromUtf8("Seçilenleri iptal et ve çık"));
    // Keeps either button from becoming the default by itself, which Enter typed in the name box
    // would then press.
    for (QPushButton* b : {save, cancel}) b->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &GRUP_BELIR_DLG::PBKAYDET);
    connect(cancel, &QPushButton::clicked, this, &GRUP_BELIR_DLG::PBIPTAL);
    auto* hintLabel = new QLabel(QString::fromUtf8("Tek tıklama ve boşluk tuşu ile seçim"), this);
    hintLabel->setWordWrap(true);
    hintLabel->setAlignment(Qt::AlignCenter);
    hintLabel->setMaximumWidth(110);

    name_ = new QLineEdit(this);
    name_->setMaxLength(static_cast<int>(kGroupNameWidth));
    // Lets eventFilter see the box lose the focus, which is what starts the name check.
    name_->installEventFilter(this);
    auto* nameLabel = new QLabel(QString::fromUtf8("Grup adı:"), this);
    QFont bold = nameLabel->font();
    bold.setBold(true);
    nameLabel->setFont(bold);
    // The name of an existing group is only shown. A disabled box cannot take the focus, so it
    // starts no name check either.
    if (!rules_.newGroup()) {
        name_->setText(qtText(*rules_.input().existingName));
        name_->setEnabled(false);
    }

    auto* right = new QVBoxLayout;
    right->addStretch();
    right->addWidget(save);
    right->addWidget(cancel);
    right->addWidget(hintLabel);
    right->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(grid_, 1);
    top->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(nameLabel);
    bottom->addWidget(name_);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    grid_->goToRow(0);
    grid_->setFocus();
}

std::vector<std::size_t> GRUP_BELIR_DLG::ANSELECTED() const {
    std::vector<std::size_t> out;
    // The rules count feeds from 0 and callers of this method from 1: feeds 0 and 4 come out as 1
    // and 5.
    for (std::size_t i : rules_.answer().feeds) out.push_back(i + 1);
    return out;
}

QString GRUP_BELIR_DLG::CGRPNAME() const {
    return qtText(rules_.answer().name);
}

void GRUP_BELIR_DLG::CHKSELECT(int row) {
    // A negative row stands for no row; the cast below would turn it into a huge index.
    if (row < 0) return;
    rules_.toggle(static_cast<std::size_t>(row));
    // All ticks are shown again from the rules, so the grid cannot drift away from what will be
    // saved.
    grid_->showTicks(rules_.ticks());
}

bool GRUP_BELIR_DLG::eventFilter(QObject* watched, QEvent* e) {
    // The name is checked once the focus has left the box for another control of the dialog: a refusal
    // then gives the box its focus back whole, with its caret and its text selected, which the box's own
    // handling of the focus it is losing would take away again. A message box or another window taking
    // the focus is no leaving (it would name a taken name twice, over Kaydet's own refusal).
    const auto reason =
        e->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(e)->reason() : Qt::NoFocusReason;
    // The box is the context object of the call, so a check still waiting is dropped if the box is
    // destroyed first.
    if (watched == name_ && e->type() == QEvent::FocusOut && !closing_ &&
        reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        QTimer::singleShot(0, name_, [this] {
            // Tested again here because the dialog may have begun to close between the loss of
            // focus and this call.
            if (closing_ || !isVisible()) return;
            if (const auto refusal = rules_.checkName(name_->text().toStdString())) {
                prompter().show(MessageKind::Information, "Uyarı...", *refusal);
                selectRefusedBox(name_);
            }
        });
    // The event is only observed, so it goes on through the base class to the box as usual.
    return PromptingDialog::eventFilter(watched, e);
}

void GRUP_BELIR_DLG::PBKAYDET() {
    const auto result = rules_.save(name_->text().toStdString());
    if (result.outcome == GroupDefinition::SaveOutcome::Refused) {
        prompter().show(MessageKind::Warning, "Uyarı...", result.refusal);
        // The refusal tells where the correction is needed: in the name, or otherwise among the
        // ticks of the grid.
        if (result.focusName)
            selectRefusedBox(name_);
        else
            grid_->setFocus();
        return;
    }
    // Set before done, because hiding the dialog can take the focus from the name box and that
    // must not start another check. Calling done directly also passes by reject and its question
    // about saving.
    closing_ = true;
    done(RESULT());
}

// Decides whether the dialog may close. True means there was nothing to ask, the ticks were saved
// or they were given up; false keeps the dialog open.
bool GRUP_BELIR_DLG::SONKONT() {
    if (!rules_.asksOnClose()) return true;
    switch (askSaveChanges(prompter(), "Uyarı...", kSaveGroupQuestion)) {
        case SaveBeforeClose::Save:
            if (const auto notice = rules_.saveOnClose(name_->text().toStdString())) {
                // Nothing was saved: the dialog stays open with its ticks for the name to be typed.
                prompter().show(MessageKind::Information, "Uyarı...", *notice);
                selectRefusedBox(name_);
                return false;
            }
            return true;
        case SaveBeforeClose::Discard:
            return true;
        case SaveBeforeClose::Cancel:
            return false;
    }
    // The three answers have returned above; this gives the function a result on every path.
    return false;
}

void GRUP_BELIR_DLG::PBIPTAL() {
    reject();
}

void GRUP_BELIR_DLG::reject() {
    if (closing_) return;
    // Set before the question is asked: a second reject while the message is up returns at once,
    // and the focus moving to the message starts no name check.
    closing_ = true;
    // A cancelled question, or a save without a name, keeps the dialog open with its ticks.
    if (!SONKONT()) {
        // The dialog stays in use, so name checks and a later attempt to close must work again.
        closing_ = false;
        return;
    }
    done(RESULT());
}

GroupDefinitionAnswer QtGroupDefiner::define(const GroupDefinitionInput& input) {
    GRUP_BELIR_DLG d(owner_, input);
    // The result code is not used here; the caller gets the answer object whichever way the dialog
    // was closed.
    d.execCentred();
    return d.answer();
}

}  // namespace navo
