#include "ui/library/nutrient_property_dialog.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "core/common/number_entry_rule.h"
#include "ui/common/number_box_typing.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {
// The places of a nutrient's name in the description table.
constexpr int kNameWidth = 30;
}  // namespace

BM_EKLE_DLG::BM_EKLE_DLG(QWidget* owner, const std::vector<std::string>& values, Prompter& prompter)
    : NavoDialog(owner), form_(values), prompter_(prompter) {
    setWindowTitle(qtText("Besin Maddesi Özellik Yazımı"));
    setObjectName("BM_EKLE_DLG");
    setHelpTopic(kHelpNutrientProperty);
    auto* grid = new QGridLayout;
    static const char* const labels[] = {"Besin maddesi adı:", "Kısaltma:", "Birim:", "Desimal hane sayısı:"};
    static const char* const names[] = {"SLE_BMADI", "SLE_KISALTMA", "SLE_BRIM", "SLE_DESIM"};
    for (int i = 0; i < 4; ++i) {
        const auto f = static_cast<NutrientPropertyForm::Field>(i);
        auto* e = new QLineEdit(this);
        e->setObjectName(names[i]);
        e->setText(qtText(form_.text(f)));
        grid->addWidget(new QLabel(qtText(labels[i]), this), i, 0);
        grid->addWidget(e, i, 1);
        edits_[static_cast<std::size_t>(i)] = e;
        // The number of decimals keeps digits, "." and ","; a letter typed over it gives it back.
        if (f == NutrientPropertyForm::Decimals)
            keepTypedNumber(*e, [](std::string_view typed) { return CHGALPHA2(typed); });
        // The abbreviation is cut to its length before the form takes it.
        if (f == NutrientPropertyForm::Abbreviation && form_.abbreviationEditable())
            keepAbbreviationLength(*e);
        // The form takes what the field shows once its typing rule has run.
        connect(e, &QLineEdit::textEdited, this, [this, f, e] { form_.edit(f, e->text().toStdString()); });
        e->installEventFilter(this);
    }
    // The name comes padded to its 30 places; the field shows all of them, or the caret at the end
    // scrolls the start of a long name out of view.
    QLineEdit* name = edits_[NutrientPropertyForm::Name];
    const QFontMetrics metrics = name->fontMetrics();
    const int frame = name->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    name->setMinimumWidth(metrics.horizontalAdvance(QString(kNameWidth, QLatin1Char('N'))) + frame);
    QLineEdit* abbreviation = edits_[NutrientPropertyForm::Abbreviation];
    abbreviation->setToolTip(
        qtText("Referans Matris yapısına girdiği için sadece yeni BM girişinde değiştirilebiliyor"));
    if (!form_.abbreviationEditable()) abbreviation->setEnabled(false);
    limitNotice_ = new QLabel(qtText(NutrientPropertyForm::abbreviationLimitText()), this);
    limitNotice_->setObjectName("LBL_KISALTMA_SINIR");
    limitNotice_->setVisible(false);
    grid->addWidget(limitNotice_, 4, 1);

    ok_ = makeButton(qtText("&Tamam"));
    ok_->setObjectName("PB_OK");
    ok_->setDefault(true);
    cancel_ = makeButton(qtText("&İptal"));
    cancel_->setObjectName("PB_IPTAL");
    connect(ok_, &QPushButton::clicked, this, &BM_EKLE_DLG::PB_OK);
    connect(cancel_, &QPushButton::clicked, this, &BM_EKLE_DLG::PB_IPTAL);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void BM_EKLE_DLG::keepAbbreviationLength(QLineEdit& box) {
    // A box that silently stops taking keys, or cuts a paste, leaves the user wondering where the
    // characters went: what goes beyond the length is cut here, the part typed or pasted last, and the
    // notice under the box says so until the text fits again.
    connect(&box, &QLineEdit::textEdited, this, [this, &box](const QString& text) {
        const auto most = static_cast<qsizetype>(NutrientPropertyForm::kAbbreviationLength);
        const bool tooLong = text.size() > most;
        limitNotice_->setVisible(tooLong);
        if (!tooLong) return;
        const qsizetype excess = text.size() - most;
        const qsizetype cut = std::max<qsizetype>(box.cursorPosition() - excess, 0);
        const bool modified = box.isModified();
        box.setText(text.left(cut) + text.mid(cut + excess));
        box.setCursorPosition(static_cast<int>(cut));
        box.setModified(modified);
    });
}

bool BM_EKLE_DLG::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 4; ++i)
            if (watched == edits_[static_cast<std::size_t>(i)])
                leave(static_cast<NutrientPropertyForm::Field>(i));
    }
    return NavoDialog::eventFilter(watched, event);
}

void BM_EKLE_DLG::leave(NutrientPropertyForm::Field f) {
    QLineEdit* e = edits_[f];
    const QString cleaned = qtText(form_.leave(f));
    if (e->text() != cleaned) e->setText(cleaned);
}

void BM_EKLE_DLG::PB_OK() {
    const auto outcome = form_.ok(prompter_);
    // The form cleaned the abbreviation and the decimals: the edits show what it accepted.
    for (auto f : {NutrientPropertyForm::Abbreviation, NutrientPropertyForm::Decimals}) {
        const QString shown = qtText(form_.text(f));
        if (outcome.focus && edits_[f]->text() != shown) edits_[f]->setText(shown);
    }
    if (outcome.focus) {
        selectRefusedBox(edits_[*outcome.focus]);
        return;
    }
    done(outcome.result);
}

void BM_EKLE_DLG::PB_IPTAL() {
    form_.cancel();
    done(0);
}

void BM_EKLE_DLG::startTyping(const QString& text) {
    QLineEdit* name = edits_[NutrientPropertyForm::Name];
    name->setFocus();
    name->setText(text);
    form_.edit(NutrientPropertyForm::Name, text.toStdString());
    typing_ = true;
}

void BM_EKLE_DLG::setVisible(bool visible) {
    NavoDialog::setVisible(visible);
    // Showing gives the name its focus as if by Tab, which selects the text; the next key would
    // replace what was typed instead of following it.
    if (visible && typing_) {
        QLineEdit* name = edits_[NutrientPropertyForm::Name];
        name->deselect();
        name->end(false);
    }
}

std::optional<NutrientPropertyChange> BM_EKLE_DLG::ask(QWidget* owner, const std::vector<std::string>& values,
                                                       Prompter& prompter, const QString& typed) {
    BM_EKLE_DLG dialog(owner, values, prompter);
    if (!typed.isEmpty()) dialog.startTyping(typed);
    if (dialog.execCentred() != 1) return std::nullopt;
    return dialog.form().change();
}

}  // namespace navo
