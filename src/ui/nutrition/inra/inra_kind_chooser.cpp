/*
 * Shows a small frameless window with two stacked buttons and returns the number of the one
 * pressed. The sheep and goat factories differ only in captions, tooltips and help topic; ask()
 * places the window, runs it and deletes it. The answer travels through kind_, not through the
 * result code of exec().
 */
#include "ui/nutrition/inra/inra_kind_chooser.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "core/app/help.h"
#include "ui/common/dialog_font.h"

namespace navo {

InraKindChooser::InraKindChooser(QWidget* owner, const QString& first, const QString& firstTip,
                                 const QString& second, const QString& secondTip, const char* helpTopic)
    : NavoDialog(owner) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setHelpTopic(helpTopic);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QFont font = dialogFont(8);
    const auto button = [this, column, &font](const QString& text, const QString& tip, int kind) {
        auto* b = new QPushButton(text, this);
        b->setFont(font);
        // Push buttons in a QDialog are auto-default, which lets Enter press one; this switches
        // that off for both choices.
        b->setAutoDefault(false);
        b->setMinimumWidth(260);
        if (!tip.isEmpty()) b->setToolTip(tip);
        column->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, kind] {
            // The choice is stored before done() ends the modal loop, because ask() reads kind()
            // as soon as exec() returns. done() closes the dialog directly, so the empty reject()
            // does not stand in the way.
            kind_ = kind;
            done(1);
        });
        return b;
    };
    first_ = button(first, firstTip, 1);
    second_ = button(second, secondTip, 2);
}

InraKindChooser* makeSheepKindChooser(QWidget* owner) {
    return new InraKindChooser(owner, "Süt Veren / Emziren", "Süt veren/gebe koyun (şişek)", "Büyüyen / Besi",
                               "Büyüyen (damızlık)/Besi (kuzu/toklu)", kHelpInraSheepKind);
}

InraKindChooser* makeGoatKindChooser(QWidget* owner) {
    return new InraKindChooser(owner, "Süt Veren/Gebe", {}, "Büyüyen/Damızlık", {}, kHelpInraGoatKind);
}

namespace {

int ask(InraKindChooser* made) {
    // Takes ownership of the dialog, which is deleted on return even though it may have a parent;
    // the int is copied out first.
    std::unique_ptr<InraKindChooser> chooser(made);
    // The size must be settled before the move, since the centring uses the dialog's own rect.
    chooser->adjustSize();
    const QWidget* owner = chooser->parentWidget();
    const QRect area =
        owner ? owner->frameGeometry()
              : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                  : QRect());
    // Without an owner the primary screen's free area is used; with no screen either, the rect is
    // invalid and the position is left alone.
    if (area.isValid()) chooser->move(area.center() - chooser->rect().center());
    chooser->exec();
    return chooser->kind();
}

}  // namespace

int chooseSheepKind(QWidget* owner) {
    return ask(makeSheepKindChooser(owner));
}

int chooseGoatKind(QWidget* owner) {
    return ask(makeGoatKindChooser(owner));
}

}  // namespace navo
