// What a new user meets first: Qt's own dialogs in Turkish, accelerators on "İ" reached with the i key,
// Return that presses a dialog's default button on every desktop, and the date fields' mask.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>

#include <initializer_list>
#include <memory>

#include "app/application.h"
#include "core/farms/register_rules.h"
#include "core/ration/ration_problem.h"
#include "core/settings/settings.h"
#include "support/temp_dir.h"
#include "ui/common/dialog_return.h"
#include "ui/common/help_key.h"
#include "ui/common/qt_translation.h"
#include "ui/common/turkish_mnemonics.h"
#include "ui/farms/datafile_dialog.h"
#include "ui/farms/farms_fixture.h"
#include "ui/reports/report_parameter_dialog.h"

namespace {

// Removes the catalogues a test installed, so that later tests see Qt's own texts again.
struct TranslatorsRemoved {
    ~TranslatorsRemoved() {
        for (QTranslator* t : qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
};

QStringList menuTexts(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out << a->text();
    return out;
}

TEST(FirstUse, QtDialogsAndTheEditMenuSpeakTurkishWhenTheCatalogueIsInstalled) {
    TranslatorsRemoved cleanup;
    if (!QFile::exists(navo::qtTranslationsFolder() + "/qtbase_tr.qm"))
        GTEST_SKIP() << "qtbase_tr.qm not installed";
    ASSERT_TRUE(navo::installQtTurkish());

    QFileDialog files(nullptr, QStringLiteral("Aç..."));
    files.setOption(QFileDialog::DontUseNativeDialog);
    auto* box = files.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->button(QDialogButtonBox::Cancel));
    EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("İptal"));

    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    bool paste = false;
    for (QString t : menuTexts(menu.get()))
        paste = paste || t.remove('&').startsWith(QStringLiteral("Yapıştır"));
    EXPECT_TRUE(paste) << menuTexts(menu.get()).join(" | ").toStdString();
}

TEST(FirstUse, WithoutTheCatalogueQtKeepsItsEnglishTextsSilently) {
    TranslatorsRemoved cleanup;
    navo::test::TempDir empty;
    EXPECT_FALSE(navo::installQtTurkish(QString::fromStdString(empty.path().string())));
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    EXPECT_TRUE(menuTexts(menu.get()).join(" ").contains(QStringLiteral("Paste")));
}

TEST(FirstUse, MnemonicsFollowTheTurkishCaseRules) {
    EXPECT_EQ(navo::mnemonicOf(QStringLiteral("Yeni &İşletme Aç")), QChar(0x130));
    EXPECT_EQ(navo::mnemonicOf(QStringLiteral("&Dosya")), QChar('D'));
    EXPECT_EQ(navo::mnemonicOf(QStringLiteral("Kaydet && Çık")), QChar());
    EXPECT_EQ(navo::turkishUpper(QChar('i')), QChar(0x130));
    EXPECT_EQ(navo::turkishUpper(QChar(0x131)), QChar('I'));
}

TEST(FirstUse, TheIKeyReachesAnItemOnDottedCapitalI) {
    navo::TurkishMnemonics::install();
    QMenu menu;
    QAction* open = menu.addAction(QStringLiteral("&Aç..."));
    QAction* farm = menu.addAction(QStringLiteral("Yeni &İşletme Aç"));
    QSignalSpy opened(open, &QAction::triggered);
    QSignalSpy farmed(farm, &QAction::triggered);
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_I);
    EXPECT_EQ(farmed.count(), 1);
    EXPECT_EQ(opened.count(), 0);
    EXPECT_FALSE(menu.isVisible());

    // On a button: Alt+i presses "&İptal".
    QDialog dialog;
    auto* cancel = new QPushButton(QStringLiteral("&İptal"), &dialog);
    auto* edit = new QLineEdit(&dialog);
    (void)cancel;
    QSignalSpy pressed(cancel, &QPushButton::clicked);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(pressed.count(), 1);
}

// Return and Enter press a focused radio button or check box, as Qt's GNOME, Xfce, MATE and Cinnamon
// themes make them do (the offscreen platform does not). Installed on the application before the
// program's filter, it sees the key after that filter, as the theme does in the button's own handling.
class DesktopButtonKeys : public QObject {
  public:
    DesktopButtonKeys() { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || qobject_cast<QPushButton*>(button) || (key != Qt::Key_Return && key != Qt::Key_Enter))
            return false;
        button->click();
        return true;
    }
};

// A group box as the same themes make it: it takes Return, Enter and Space as a press on its own check
// box and stops them there.
class DesktopGroupBox : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) return true;
        }
        return QGroupBox::event(e);
    }
};

// A log-in-like dialog: a password box inside a plain group box, a line edit inside a checkable one,
// two radio buttons and a check box (as in "Rapor Verileri"), and a default "Tamam".
struct GroupBoxDialog {
    QDialog dialog;
    DesktopGroupBox* plain = new DesktopGroupBox(QStringLiteral("Kimlik denetimi:"), &dialog);
    DesktopGroupBox* checkable = new DesktopGroupBox(QStringLiteral("Seçenek"), &dialog);
    QLineEdit* password = new QLineEdit(plain);
    QLineEdit* option = new QLineEdit(checkable);
    QRadioButton* detail = new QRadioButton(QStringLiteral("Detay"), &dialog);
    QRadioButton* summary = new QRadioButton(QStringLiteral("Özet"), &dialog);
    QCheckBox* tick = new QCheckBox(QStringLiteral("Görüntüle"), &dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("Tamam"), &dialog);
    QSignalSpy pressed{ok, &QPushButton::clicked};

    GroupBoxDialog() {
        checkable->setCheckable(true);
        checkable->setFocusPolicy(Qt::StrongFocus);
        detail->setChecked(true);
        ok->setDefault(true);
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{plain, checkable, detail, summary, tick, ok})
            layout->addWidget(w);
        new QVBoxLayout(plain);
        plain->layout()->addWidget(password);
        new QVBoxLayout(checkable);
        checkable->layout()->addWidget(option);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }
    // Types Return (or the keypad's Enter) at `w` with the focus there; true when "Tamam" was pressed.
    bool returnPresses(QWidget* w, Qt::Key key = Qt::Key_Return) {
        w->setFocus();
        pressed.clear();
        QTest::keyClick(w, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        return pressed.count() == 1;
    }
};

// The program's filter, removed when the test ends, so other tests meet the application as they found it.
struct ReturnFilterRemoved {
    ReturnFilterRemoved() { remove(); }
    ~ReturnFilterRemoved() { remove(); }
    static void remove() {
        delete qApp->findChild<navo::DialogReturnFilter*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

TEST(FirstUse, ReturnPassesGroupBoxesRadioButtonsAndCheckBoxesToTheDefaultButton) {
    ReturnFilterRemoved cleanup;
    DesktopButtonKeys desktop;
    {
        GroupBoxDialog d;
        EXPECT_FALSE(d.returnPresses(d.password)) << "the desktop's group box no longer stops Return";
        EXPECT_FALSE(d.returnPresses(d.summary)) << "the desktop's radio button no longer takes Return";
        EXPECT_TRUE(d.summary->isChecked());
    }
    navo::DialogReturnFilter::install();
    navo::DialogReturnFilter::install();  // once only
    EXPECT_EQ(qApp->findChildren<navo::DialogReturnFilter*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    GroupBoxDialog d;
    EXPECT_TRUE(d.returnPresses(d.password));
    EXPECT_TRUE(d.returnPresses(d.password, Qt::Key_Enter));
    EXPECT_TRUE(d.returnPresses(d.option));  // inside a checkable box that does not hold the focus
    // A focused radio button or check box stays as it was and the dialog takes the key.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        EXPECT_TRUE(d.returnPresses(d.summary, key));
        EXPECT_TRUE(d.returnPresses(d.tick, key));
    }
    EXPECT_TRUE(d.detail->isChecked());
    EXPECT_FALSE(d.tick->isChecked());
    // Space still presses them.
    QTest::keyClick(d.summary, Qt::Key_Space);
    EXPECT_TRUE(d.summary->isChecked());
    // A checkable box with the focus keeps the key for its own check box.
    EXPECT_FALSE(d.returnPresses(d.checkable));
}

// "Rapor Verileri" under such a theme: Return on a focused radio button makes the report with the choices
// as they were.
TEST(FirstUse, ReturnOnARadioButtonOfTheReportDataPressesTamam) {
    ReturnFilterRemoved cleanup;
    DesktopButtonKeys desktop;
    navo::DialogReturnFilter::install();
    navo::RationProblem problem;
    problem.setRationParams({"G", "1.000", "TL", "Ton", "    123.456", "     20.000"});
    navo::GRPARMGIR_WIN d(nullptr, problem, navo::UnitSettings{});
    for (QRadioButton* focused : {d.RB_OZET(), d.RB_KKAPAS()}) {
        d.setResult(0);
        d.show();
        QApplication::setActiveWindow(&d);
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(d.RESULT(), 1);
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(focused->isChecked());
    }
}

QStringList checkBoxTexts(const QWidget& w) {
    QStringList texts;
    for (const QCheckBox* b : w.findChildren<QCheckBox*>()) texts << b->text();
    return texts;
}

// Qt's catalogue leaves "Strikeout" in English; the program's own texts fill the gap, whether or not the
// catalogue is installed, and touch no other dialog.
TEST(FirstUse, TheFontDialogsEffectsSpeakTurkish) {
    TranslatorsRemoved cleanup;
    navo::installFontDialogTurkish();
    navo::installFontDialogTurkish();  // once only
    EXPECT_EQ(qApp->findChildren<navo::FontDialogTurkish*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    QFontDialog fonts;
    const QStringList effects = checkBoxTexts(fonts);
    EXPECT_TRUE(effects.contains(QStringLiteral("Ü&stü çizili"))) << effects.join(" | ").toStdString();
    EXPECT_TRUE(effects.contains(QStringLiteral("&Altı çizili"))) << effects.join(" | ").toStdString();
    EXPECT_EQ(QCoreApplication::translate("QCheckBox", "Stri&keout"), QStringLiteral("Stri&keout"));
}

TEST(FirstUse, StartUpInstallsTheReturnFilterAndTheFontDialogsTexts) {
    TranslatorsRemoved translators;
    ReturnFilterRemoved cleanup;
    navo::prepareApplication();
    GroupBoxDialog d;
    EXPECT_TRUE(d.returnPresses(d.password));
    QFontDialog fonts;
    EXPECT_TRUE(checkBoxTexts(fonts).contains(QStringLiteral("Ü&stü çizili")));
    // F1 in every dialog.
    EXPECT_EQ(qApp->findChildren<navo::DialogHelpKey*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

class DateFields : public navo::test::FarmsUiTest {};

TEST_F(DateFields, KeysGiveTheMaskedDate) {
    navo::DATAFILE_DETAY d(nullptr, context());
    d.show();
    EXPECT_NE(d.findChild<QLabel*>("FT_YARDIM")->text().indexOf("'25/05/15'"), -1);
    QTest::keyClicks(d.startBox(), QStringLiteral("010126"));
    EXPECT_EQ(d.startBox()->text(), QStringLiteral("01/01/26"));
    EXPECT_EQ(navo::registerDateFromText(d.startBox()->text().toStdString()), (navo::DbfDate{2026, 1, 1}));
    // An untouched field is an empty date.
    EXPECT_EQ(navo::registerDateFromText(d.endBox()->text().toStdString()), navo::DbfDate{});
}

}  // namespace
