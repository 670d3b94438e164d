// What a new user meets first: Qt's own dialogs in Turkish, accelerators on "İ" reached with the i key,
// and the date fields' mask.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "core/farms/register_rules.h"
#include "support/temp_dir.h"
#include "ui/common/qt_translation.h"
#include "ui/common/turkish_mnemonics.h"
#include "ui/farms/datafile_dialog.h"
#include "ui/farms/farms_fixture.h"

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
