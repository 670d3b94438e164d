#include "ui/common/turkish_mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include "ui/common/application_filter.h"

namespace navo {

namespace {

constexpr char16_t kCapitalDottedI = u'\u0130';
constexpr char16_t kSmallDotlessI = u'\u0131';

// The Turkish upper case of the typed letter, when it differs from what Qt would match.
QChar turkishOnlyUpper(const QKeyEvent* e) {
    QChar c;
    if (e->text().size() == 1)
        c = e->text().at(0);
    else if (e->key() == Qt::Key_I)
        c = QLatin1Char('i');  // Alt+i often comes without text
    if (c == QLatin1Char('i') || c == QChar(kSmallDotlessI) || c == QChar(kCapitalDottedI))
        return turkishUpper(c);
    return {};
}

QList<QAction*> matching(const QList<QAction*>& actions, QChar letter) {
    QList<QAction*> out;
    for (QAction* a : actions)
        if (a->isVisible() && a->isEnabled() && !a->isSeparator() && mnemonicOf(a->text()) == letter)
            out.push_back(a);
    return out;
}

// The next of several matches after the current one, as Qt cycles through clashing accelerators.
QAction* nextMatch(const QList<QAction*>& found, QAction* current) {
    const qsizetype at = found.indexOf(current);
    return found.at(at < 0 ? 0 : (at + 1) % found.size());
}

bool handleMenu(QMenu* menu, QChar letter) {
    const QList<QAction*> found = matching(menu->actions(), letter);
    if (found.isEmpty()) return false;
    QAction* target = nextMatch(found, menu->activeAction());
    menu->setActiveAction(target);
    if (found.size() == 1) {
        // Return on the active item: opens its submenu or runs the command and closes the menus.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    }
    return true;
}

bool handleWindow(QWidget* window, QChar letter) {
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (!bar->isVisible()) continue;
        const QList<QAction*> found = matching(bar->actions(), letter);
        if (found.isEmpty()) continue;
        QAction* target = found.first();
        // Opened once the key has been handled, as a click on the title would.
        QPointer<QMenuBar> guard(bar);
        QTimer::singleShot(0, bar, [guard, target] {
            if (guard) guard->setActiveAction(target);
        });
        return true;
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || b->window() != window) continue;
        if (mnemonicOf(b->text()) != letter) continue;
        b->setFocus(Qt::ShortcutFocusReason);
        b->animateClick();
        return true;
    }
    return false;
}

}  // namespace

QChar mnemonicOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&')) continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;  // "&&" is a literal ampersand
            continue;
        }
        return turkishUpper(caption.at(i + 1));
    }
    return {};
}

QChar turkishUpper(QChar c) {
    if (c == QLatin1Char('i')) return QChar(kCapitalDottedI);
    if (c == QChar(kSmallDotlessI)) return QLatin1Char('I');
    return c.toUpper();
}

void TurkishMnemonics::install() {
    installApplicationFilter<TurkishMnemonics>();
}

bool TurkishMnemonics::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QChar letter = turkishOnlyUpper(key);
    if (letter.isNull()) return false;
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
        if (mods != Qt::NoModifier && mods != Qt::AltModifier) return false;
        return handleMenu(menu, letter);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Alt+letter once per key: at the widget with the focus (or a window without one).
    if (mods != Qt::AltModifier || !widget) return false;
    if (!widget->isWindow() && widget != QApplication::focusWidget()) return false;
    return handleWindow(widget->window(), letter);
}

}  // namespace navo
