// The face and the keyboard of every requirement-model dialog, held against a checked file: the title and
// icon, the controls in Tab order page by page with their captions, tips and the default button, and what
// Return, the down arrow and Esc do on the first control. The dialogs share their buttons and rows, so a
// change to one shared part shows here in every dialog it touches.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <vector>

#include "model_dialog_cases.h"
#include "support/report_lines.h"
#include "ui/common/icons.h"

namespace navo {
namespace {

QString iconName(const QWidget* dialog) {
    const QImage shown = dialog->windowIcon().pixmap(QSize(32, 32)).toImage();
    for (const char* name : {"NVTTOD", "COWCOW"})
        if (navoIcon(name).pixmap(QSize(32, 32)).toImage() == shown) return name;
    return "other";
}

// A control as a user tells it: its kind, its caption (or its label's), its tip, default and closed.
QString describe(const QWidget* w) {
    QString caption;
    for (const QLabel* label : w->window()->findChildren<QLabel*>())
        if (label->buddy() == w) caption = label->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) caption = b->text();
    QString s = QString("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), caption);
    if (!w->toolTip().isEmpty()) s += QString(" tip \"%1\"").arg(w->toolTip());
    if (const auto* b = qobject_cast<const QPushButton*>(w); b && b->isDefault()) s += " default";
    if (!w->isEnabled()) s += " off";
    return s;
}

// The controls Tab reaches (or would, once enabled), in order.
std::vector<QWidget*> tabChain(QWidget* dialog) {
    std::vector<QWidget*> chain;
    for (QWidget* w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(dialog) && !w->focusProxy())
            chain.push_back(w);
    return chain;
}

QWidget* firstOpen(QWidget* dialog) {
    for (QWidget* w : tabChain(dialog))
        if (w->isEnabled()) return w;
    return nullptr;
}

// What `key` typed on the first open control of a new dialog does.
QString afterKey(const test::Case& c, QWidget* owner, Prompter& prompter, Qt::Key key) {
    auto dialog = c.make(owner, prompter);
    dialog->show();
    if (!QTest::qWaitForWindowActive(dialog.get())) return "not active";
    QWidget* first = firstOpen(dialog.get());
    if (!first) return "no control";
    first->setFocus();
    QTest::keyClick(first, key);
    QApplication::processEvents();
    if (!dialog->isVisible()) return dialog->result() == QDialog::Accepted ? "accepted" : "rejected";
    QWidget* focus = QApplication::focusWidget();
    if (focus == first) return "stays";
    return focus ? "focus " + describe(focus) : "no focus";
}

std::string face(const test::Case& c, QWidget* owner, Prompter& prompter) {
    QString text;
    const auto line = [&text](const QString& s) { text += s + "\r\n"; };
    auto dialog = c.make(owner, prompter);
    line(QString("[%1] \"%2\" icon %3")
             .arg(QLatin1String(c.dialog), dialog->windowTitle(), iconName(dialog.get())));
    auto* tabs = dialog->findChild<QTabWidget*>();
    for (int page = 0; page < (tabs ? tabs->count() : 1); ++page) {
        if (tabs) {
            tabs->setCurrentIndex(page);
            line(QString(" page \"%1\"").arg(tabs->tabText(page)));
        }
        for (const QWidget* w : tabChain(dialog.get())) line("  " + describe(w));
    }
    line(" Return: " + afterKey(c, owner, prompter, Qt::Key_Return));
    line(" Down: " + afterKey(c, owner, prompter, Qt::Key_Down));
    line(" Esc: " + afterKey(c, owner, prompter, Qt::Key_Escape));
    return text.toStdString();
}

TEST(ModelDialogKeys, EveryDialogKeepsItsControlsTabOrderAndKeys) {
    test::FakeWindowHost host;
    test::HostedOwner window(host);
    std::string all;
    for (const test::Case& c : test::modelDialogCases()) all += face(c, &window, host.prompts);
    test::expectGolden(all, "model_dialog_keys.txt", "nutrition");
}

}  // namespace
}  // namespace navo
