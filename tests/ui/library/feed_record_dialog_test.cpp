#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/library/feed_record.h"
#include "core/library/library_fixture.h"
#include "support/scripted_prompter.h"
#include "ui/common/dialog_driver.h"
#include "ui/common/dialog_font.h"
#include "ui/common/qt_prompter.h"
#include "ui/library/feed_record_dialog.h"

namespace navo {
namespace {

using test::num;
using test::ScriptedPrompter;

LibraryTable barleyLibrary() {
    return test::libraryTable(
        LibraryType::NQVZ27,
        {{{"YM_ADI", "Arpa"}, {"GRUBU", "Kesif"}, {"KM", num("89.0000")}, {"HP", num("11.5000")}},
         {{"YM_ADI", "Yonca"}, {"GRUBU", "Kaba"}}});
}

// Types into the value cell of a row of the dialog's grid and commits it.
void typeValue(FeedRecordDialog& d, int row, const QString& text) {
    d.grid()->setCurrentIndex(d.model().index(row, d.model().valueColumn()));
    QTest::keyClicks(d.grid(), text.left(1));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : d.grid()->viewport()->findChildren<QLineEdit*>())
        if (!e->isHidden()) editor = e;
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

int rowOf(FeedRecordDialog& d, const std::string& abbreviation) {
    for (std::size_t i = 0; i < d.form().rows().size(); ++i)
        if (d.form().rows()[i].abbreviation == abbreviation) return static_cast<int>(i);
    return -1;
}

TEST(FeedRecordDialog, TheEditFormShowsTheFeedAndHandsBackATypedValue) {
    const LibraryTable table = barleyLibrary();
    ScriptedPrompter prompter;
    FeedRecordDialog d(nullptr, prompter, table, 0, FeedFormMode::Edit);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Yem Maddesi Yazımı");
    EXPECT_EQ(qobject_cast<QLineEdit*>(d.headerControl("YM_ADI"))->text(), "Arpa");
    EXPECT_EQ(qobject_cast<QLineEdit*>(d.headerControl("KOD"))->text(), "1");
    auto* groups = qobject_cast<QComboBox*>(d.headerControl("GRUBU"));
    EXPECT_EQ(groups->currentText(), "Kesif");
    EXPECT_EQ(groups->count(), 2);
    const int hp = rowOf(d, "HP");
    EXPECT_EQ(d.model().index(hp, 4).data().toString(), "11.5000");
    // Letters vanish, the value is rounded once and a changed loaded value stands out.
    typeValue(d, hp, "12a,25");
    EXPECT_EQ(d.form().rows()[static_cast<std::size_t>(hp)].value, num("12.2500"));
    EXPECT_TRUE(d.model().index(hp, 5).data(Qt::ForegroundRole).isValid());
    d.findChild<QPushButton*>("PBKAYDET")->click();
    ASSERT_TRUE(d.result());
    EXPECT_FALSE(d.result()->saveAs);
    EXPECT_EQ(d.result()->values[static_cast<std::size_t>(hp)], num("12.2500"));
    EXPECT_FALSE(d.isVisible());
}

// A value typed into a form's grid that is no number, or one its cell cannot hold, is refused with the
// message every grid gives, in the form of each library (NRC 2001's has no other number box); the value
// stays as it was.
TEST(FeedRecordDialog, AValueThatIsNoNumberIsRefusedWithTheGridsMessage) {
    for (const LibraryType type :
         {LibraryType::NQVZ27, LibraryType::INRA2018, LibraryType::NASEM21, LibraryType::NRC2001}) {
        const LibraryTable table = test::libraryTable(type, {{{"YM_ADI", "Arpa"}}});
        for (const char* refused : {"1.2.3", "123456789012"}) {
            SCOPED_TRACE(refused);
            ScriptedPrompter prompter;
            FeedRecordDialog d(nullptr, prompter, table, 0, FeedFormMode::Edit);
            d.show();
            const std::string before = d.form().rows()[0].value;
            typeValue(d, 0, refused);
            QApplication::processEvents();  // the message comes once the edit has ended
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_EQ(prompter.last().text, "Uyumsuz veri girişi...");
            EXPECT_EQ(d.form().rows()[0].value, before);
            EXPECT_FALSE(d.form().changed());
        }
    }
}

// A value of a nutrient of 0 decimals takes no fraction, as the ration's grids: refused with their
// message, the value as it was; a whole number is taken.
TEST(FeedRecordDialog, AFractionInAWholeNumberNutrientIsRefused) {
    const LibraryTable table = test::libraryTable(LibraryType::NQVZ27, {{{"YM_ADI", "Arpa"}}}, 0);
    ScriptedPrompter prompter;
    FeedRecordDialog d(nullptr, prompter, table, 0, FeedFormMode::Edit);
    d.show();
    for (const char* refused : {"0,1", "2,5"}) {
        SCOPED_TRACE(refused);
        prompter.messages.clear();
        typeValue(d, 0, refused);
        QApplication::processEvents();
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, "Uyumsuz veri girişi...");
        EXPECT_TRUE(isBlank(d.form().rows()[0].value));
        EXPECT_FALSE(d.form().changed());
    }
    typeValue(d, 0, "3");
    EXPECT_EQ(d.form().rows()[0].value, num("3.0000"));
}

// With the program's own message boxes, the refusal comes once the edit has ended: the box never runs
// while the view stores the editor's text (its events would delete that editor under the view, which
// then used it), and the form goes on with the value as it was.
TEST(FeedRecordDialog, TheRefusalsBoxComesAfterTheEditEnded) {
    const LibraryTable table = barleyLibrary();
    QtPrompter prompter(nullptr);
    FeedRecordDialog d(nullptr, prompter, table, 0, FeedFormMode::Edit);
    d.show();
    QApplication::setActiveWindow(&d);
    const int hp = rowOf(d, "HP");
    QString shown;
    test::whenModal<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    typeValue(d, hp, "1.2.3");
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, "Uyumsuz veri girişi...");
    EXPECT_EQ(d.form().rows()[static_cast<std::size_t>(hp)].value, num("11.5000"));
    typeValue(d, hp, "12");
    EXPECT_EQ(d.form().rows()[static_cast<std::size_t>(hp)].value, num("12.0000"));
}

TEST(FeedRecordDialog, SavingWithoutAChangeHandsNothingBack) {
    const LibraryTable table = barleyLibrary();
    ScriptedPrompter prompter;
    FeedRecordDialog d(nullptr, prompter, table, 0, FeedFormMode::Edit);
    d.show();
    d.findChild<QRadioButton*>("RB_HKURU")->click();  // the basis alone is no change
    d.findChild<QPushButton*>("PBKAYDET")->click();
    EXPECT_FALSE(d.result());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST(FeedRecordDialog, SaveAsAsksAndAFailedDryMatterCheckKeepsTheDialogOpen) {
    const LibraryTable table = barleyLibrary();
    ScriptedPrompter prompter({Answer::Yes, Answer::Yes});
    FeedRecordDialog d(nullptr, prompter, table, 1, FeedFormMode::Edit);  // Yonca: no dry matter
    d.show();
    typeValue(d, rowOf(d, "HP"), "2");
    d.findChild<QRadioButton*>("RB_HKURU")->click();
    d.findChild<QPushButton*>("PBFKAYDET")->click();
    EXPECT_EQ(prompter.messages.front().text,
              "Yem maddesi içeriği farklı kaydedilecek...\n\nOnaylıyor musunuz...");
    EXPECT_EQ(prompter.last().text, "Kuru Madde oranı (% KM) girilmedi...");
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.result());
    // With a dry matter of 40 the copy goes back on dry-matter basis.
    typeValue(d, rowOf(d, "KM"), "40");
    d.findChild<QPushButton*>("PBFKAYDET")->click();
    ASSERT_TRUE(d.result());
    EXPECT_TRUE(d.result()->saveAs);
    EXPECT_EQ(d.result()->values[static_cast<std::size_t>(rowOf(d, "HP"))], num("5.0000"));
    EXPECT_TRUE(d.findChild<QRadioButton*>("RB_ES_KM")->isChecked());
}

TEST(FeedRecordDialog, TheNewFeedFormEstimatesOnlyWhenTheFormulasAreOn) {
    const LibraryTable table = barleyLibrary();
    ScriptedPrompter prompter({Answer::Yes, Answer::Yes});
    FeedRecordDialog d(nullptr, prompter, table, 1, FeedFormMode::New);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Yeni Yem Maddesini Formda Yaz");
    EXPECT_EQ(qobject_cast<QLineEdit*>(d.headerControl("KOD"))->text(), "2");
    auto* calculate = d.findChild<QPushButton*>("PBHYURUT");
    auto* formulas = d.findChild<QCheckBox*>("FORMUL_ON");
    EXPECT_FALSE(calculate->isEnabled());
    formulas->click();
    EXPECT_TRUE(calculate->isEnabled());
    calculate->click();
    EXPECT_EQ(prompter.last().text, "Henüz veriler girilmedi...");
    typeValue(d, rowOf(d, "KM"), "89");
    typeValue(d, rowOf(d, "HP"), "11,5");
    typeValue(d, rowOf(d, "HY"), "2");
    typeValue(d, rowOf(d, "HS"), "5,5");
    typeValue(d, rowOf(d, "HK"), "2,8");
    qobject_cast<QComboBox*>(d.headerControl("GRUBU"))->setEditText("Kesif");
    calculate->click();
    EXPECT_EQ(d.form().rows()[static_cast<std::size_t>(rowOf(d, "ME_RU"))].value, num("2.8710"));
    EXPECT_EQ(d.form().rows()[static_cast<std::size_t>(rowOf(d, "NE_Y"))].value, num("1.9243"));
    EXPECT_FALSE(formulas->isChecked());
    EXPECT_FALSE(calculate->isEnabled());
    qobject_cast<QLineEdit*>(d.headerControl("YM_ADI"))->setText("Arpa 2");
    qobject_cast<QLineEdit*>(d.headerControl("YM_ADI"))->setModified(true);
    emit qobject_cast<QLineEdit*>(d.headerControl("YM_ADI"))->editingFinished();
    d.findChild<QPushButton*>("PBKAYDET")->click();
    ASSERT_TRUE(d.result());
    EXPECT_EQ(d.result()->header[0], (std::pair<std::string, std::string>{"YM_ADI", "Arpa 2"}));
}

TEST(FeedRecordDialog, ThePriceIsFormattedWhenLeftAndTheCloseQuestionGuardsChanges) {
    const LibraryTable table = barleyLibrary();
    ScriptedPrompter prompter({Answer::No});
    FeedRecordDialog d(nullptr, prompter, table, 0, FeedFormMode::Edit);
    d.show();
    auto* price = qobject_cast<QLineEdit*>(d.headerControl("FIATI"));
    price->setFocus();
    QTest::keyClicks(price, "12x,5");
    EXPECT_EQ(price->text(), "12,5");
    emit price->editingFinished();
    EXPECT_EQ(price->text(), "12.500");
    EXPECT_TRUE(d.form().changed());
    d.findChild<QPushButton*>("PBIPTAL")->click();
    EXPECT_EQ(prompter.last().text, "Seçili Yem Maddesinin içeriği değişti!\n\nKaydetmek istiyor musunuz?");
    EXPECT_FALSE(d.result());
    EXPECT_FALSE(d.isVisible());
}

// The price of a feed in the edit form of each library that keeps one: a letter typed over it (Ctrl+A, a
// letter, Tab) gives the box its price back and "Kaydet" changes nothing; an emptied box (Backspace or
// Delete) stores a blank price, as Delete does in the feed grid, and 0 stays a price.
TEST(FeedRecordDialog, ALetterKeepsThePriceAndAnEmptiedPriceIsStoredBlank) {
    struct Case {
        LibraryType type;
        const char* field;
    };
    // The NRC 2001 library keeps no price.
    const Case cases[] = {
        {LibraryType::NQVZ27, "FIATI"}, {LibraryType::INRA2018, "FIATI"}, {LibraryType::NASEM21, "FD_PRICE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + std::string(" ") + std::to_string(static_cast<int>(c.type)));
        const std::string name = c.type == LibraryType::NASEM21 ? "FD_NAME" : "YM_ADI";
        LibraryTable table = test::libraryTable(c.type, {{{name, "Arpa"}, {c.field, "8.50"}}});
        const std::size_t column = table.columnOf(c.field).value();
        const std::string stored = table.cellText(0, column);
        // Ends the edit as a user does: Ctrl+A, the keys, Tab; then "Kaydet". The feed handed back, if any.
        const auto edit = [&](const std::function<void(QLineEdit*)>& keys) {
            ScriptedPrompter prompter;
            FeedRecordDialog d(nullptr, prompter, table, 0, FeedFormMode::Edit);
            d.show();
            QApplication::setActiveWindow(&d);
            auto* price = qobject_cast<QLineEdit*>(d.headerControl(c.field));
            EXPECT_TRUE(price);
            price->setFocus();
            QTest::keyClick(price, Qt::Key_A, Qt::ControlModifier);
            keys(price);
            QTest::keyClick(price, Qt::Key_Tab);
            const QString shown = price->text();
            d.findChild<QPushButton*>("PBKAYDET")->click();
            EXPECT_TRUE(prompter.messages.empty());
            return std::pair{shown, d.result()};
        };

        const auto [afterLetter, letterResult] = edit([](QLineEdit* p) { QTest::keyClicks(p, "R"); });
        EXPECT_EQ(afterLetter, "8.50");
        EXPECT_FALSE(letterResult);  // nothing changed: the stored price stays

        for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
            const auto [afterEmptied, emptiedResult] = edit([key](QLineEdit* p) {
                QTest::keyClick(p, key);
                QTest::keyClicks(p, "R");  // a letter into the empty box leaves it empty
            });
            EXPECT_EQ(afterEmptied, "");
            ASSERT_TRUE(emptiedResult);
            LibraryTable saved = table;
            ASSERT_TRUE(placeFeed(saved, 0, FeedPlacement::Save, *emptiedResult));
            EXPECT_TRUE(isBlank(saved.cellText(0, column))) << saved.cellText(0, column);
            EXPECT_EQ(table.cellText(0, column), stored);
        }

        const auto [afterZero, zeroResult] = edit([](QLineEdit* p) { QTest::keyClicks(p, "0"); });
        ASSERT_TRUE(zeroResult);
        LibraryTable saved = table;
        ASSERT_TRUE(placeFeed(saved, 0, FeedPlacement::Save, *zeroResult));
        EXPECT_EQ(trimText(saved.cellText(0, column)), afterZero.toStdString());
        EXPECT_EQ(numberTextValue(afterZero.toStdString()), 0.0);
    }
}

// Escape and the title bar's close button ask the close question as "İptal" does: Cancel keeps the form
// open with what was typed, No closes without a feed, Yes hands the feed back.
TEST(FeedRecordDialog, EscapeAndTheTitleBarAskAndCancelKeepsTheForm) {
    enum class Way { Escape, TitleBar, Button };
    struct Case {
        Way way;
        Answer answer;
    };
    const Case cases[] = {{Way::Escape, Answer::Cancel}, {Way::TitleBar, Answer::Cancel},
                          {Way::Button, Answer::Cancel}, {Way::Escape, Answer::No},
                          {Way::TitleBar, Answer::Yes},  {Way::Escape, Answer::Yes}};
    const LibraryTable table = barleyLibrary();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way) * 10 + static_cast<int>(c.answer));
        ScriptedPrompter prompter({c.answer});
        FeedRecordDialog d(nullptr, prompter, table, 0, FeedFormMode::Edit);
        d.show();
        auto* price = qobject_cast<QLineEdit*>(d.headerControl("FIATI"));
        price->setFocus();
        QTest::keyClicks(price, "12,5");
        emit price->editingFinished();
        switch (c.way) {
            case Way::Escape:
                QTest::keyClick(&d, Qt::Key_Escape);
                break;
            case Way::TitleBar:
                d.close();
                break;
            case Way::Button:
                d.findChild<QPushButton*>("PBIPTAL")->click();
                break;
        }
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text,
                  "Seçili Yem Maddesinin içeriği değişti!\n\nKaydetmek istiyor musunuz?");
        EXPECT_EQ(prompter.last().buttons, Buttons::YesNoCancel);
        EXPECT_EQ(d.isVisible(), c.answer == Answer::Cancel);
        EXPECT_EQ(d.result().has_value(), c.answer == Answer::Yes);
        if (c.answer == Answer::Cancel) {
            EXPECT_TRUE(d.form().changed());
            EXPECT_EQ(price->text(), "12.500");
        }
    }
}

TEST(FeedRecordDialog, TheHelpListsTheComputedEquations) {
    const QString text = YARDIM_DLG::helpText();
    EXPECT_TRUE(text.contains("%NÖZ := 100 - ( %HP + %HY + %HS + %HK )"));
    EXPECT_TRUE(text.contains("ME_RU Mcal/Kg = (3381.9 - 19.98 x NDF%) / 1000"));
    EXPECT_TRUE(text.startsWith("\n     "));
}

TEST(FeedRecordDialog, EachLibraryHasItsOwnHeaderFields) {
    ScriptedPrompter prompter({Answer::Yes});
    // NRC 2001: name and three lists of the library's values.
    const auto nrc =
        test::libraryTable(LibraryType::NRC2001, {{{"FEEDNAME", "Alfalfa"}, {"CATEGORY", "Forage"}}});
    FeedRecordDialog n(nullptr, prompter, nrc, 0, FeedFormMode::Edit);
    EXPECT_EQ(n.objectName(), "YM_YAZ_FKAYDET_DDLG");
    EXPECT_EQ(qobject_cast<QComboBox*>(n.headerControl("CATEGORY"))->currentText(), "Forage");
    ASSERT_TRUE(n.headerControl("ENEQCLASS"));
    // Each form keeps its own grid captions.
    EXPECT_EQ(n.model().headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "O. Dğerler");
    // INRA: the copy takes the next free code of its group.
    const auto inra = test::libraryTable(
        LibraryType::INRA2018,
        {{{"INR_FKOD", "FV0099"}, {"YM_ADI", "Ot"}}, {{"INR_FKOD", "FV0100"}, {"YM_ADI", "Ot 2"}}});
    FeedRecordDialog i(nullptr, prompter, inra, 0, FeedFormMode::Edit);
    i.show();
    // The price box cuts nothing to fit its 8-wide field: what does not fit is refused by name.
    EXPECT_EQ(qobject_cast<QLineEdit*>(i.headerControl("FIATI"))->maxLength(), QLineEdit().maxLength());
    i.findChild<QPushButton*>("PBFKAYDET")->click();
    ASSERT_TRUE(i.result());
    EXPECT_EQ(i.result()->header[0], (std::pair<std::string, std::string>{"INR_FKOD", "FV0101"}));
}

TEST(FeedRecordDialog, TheNasemNewFormWantsATypeACategoryAndAName) {
    const auto nasem =
        test::libraryTable(LibraryType::NASEM21, {{{"FD_NAME", "Hay"}, {"FD_CATEGRY", "Grass"}}});
    ScriptedPrompter prompter;
    FeedRecordDialog d(nullptr, prompter, nasem, 0, FeedFormMode::New);
    d.show();
    EXPECT_EQ(qobject_cast<QLineEdit*>(d.headerControl("UID"))->text(), "NRC16F");
    EXPECT_EQ(d.model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Cod");
    auto* type = qobject_cast<QComboBox*>(d.headerControl("FD_TYPE"));
    EXPECT_EQ(type->currentText(), "< Bir Yem Tipi Seçiniz >");
    typeValue(d, 0, "40");
    d.findChild<QPushButton*>("PBKAYDET")->click();
    EXPECT_EQ(prompter.last().text, "Yem Tipi/Kategorisi seçilmedi...");
    EXPECT_TRUE(d.isVisible());
    type->setCurrentIndex(type->findText("Kesif yem"));
    auto* category = qobject_cast<QComboBox*>(d.headerControl("FD_CATEGRY"));
    // The prompt is wider than the library's 20 characters; typed text is not.
    category->lineEdit()->selectAll();
    QTest::keyClicks(category->lineEdit(), QString(25, 'x'));
    EXPECT_EQ(category->currentText(), QString(20, 'x'));
    category->setCurrentIndex(category->findText("Grass"));
    auto* name = qobject_cast<QLineEdit*>(d.headerControl("FD_NAME"));
    name->setText("Corn");
    name->setModified(true);
    emit name->editingFinished();
    emit type->activated(type->currentIndex());
    emit category->activated(category->currentIndex());
    d.findChild<QPushButton*>("PBKAYDET")->click();
    ASSERT_TRUE(d.result());
    EXPECT_EQ(d.result()->values[0], num("40.00"));
}

TEST(FeedRecordDialog, TheInraNewFormProposesTheCodeOfTheChosenGroup) {
    const auto inra = test::libraryTable(
        LibraryType::INRA2018,
        {{{"INR_FKOD", "FV0010"}, {"YM_ADI", "Ot"}}, {{"INR_FKOD", "CC0003"}, {"YM_ADI", "Arpa"}}});
    ScriptedPrompter prompter;
    FeedRecordDialog d(nullptr, prompter, inra, 1, FeedFormMode::New);
    d.show();
    auto* types = d.findChild<QComboBox*>("CB_YM_TYPE");
    auto* groups = qobject_cast<QComboBox*>(d.headerControl("GRUBU"));
    auto* code = qobject_cast<QLineEdit*>(d.headerControl("INR_FKOD"));
    ASSERT_TRUE(types);
    EXPECT_FALSE(groups->isEnabled());
    d.findChild<QPushButton*>("PBKAYDET")->click();
    EXPECT_EQ(prompter.last().text, "Henüz Yem Tipi/Grubu seçilmedi...");
    EXPECT_TRUE(d.isVisible());

    types->setCurrentIndex(1);  // "Kaba yem"
    emit types->activated(1);
    ASSERT_TRUE(groups->isEnabled());
    EXPECT_EQ(groups->itemText(1), "Taze yem");
    groups->setCurrentIndex(1);
    emit groups->activated(1);
    EXPECT_EQ(code->text(), "FV0011");

    types->setCurrentIndex(4);  // "Vitamin"
    emit types->activated(4);
    EXPECT_EQ(code->text(), "VT0010");
    EXPECT_FALSE(groups->isEnabled());
    EXPECT_FALSE(d.headerControl("GR_STAGE")->isEnabled());
    // A name typed and not left yet is taken by Kaydet, without its "-".
    auto* name = qobject_cast<QLineEdit*>(d.headerControl("YM_ADI"));
    QTest::keyClicks(name, "Vit-A");
    d.findChild<QPushButton*>("PBKAYDET")->click();
    EXPECT_EQ(name->text(), "Vit_A");
    ASSERT_TRUE(d.result());
    const auto& header = d.result()->header;
    EXPECT_NE(std::find(header.begin(), header.end(), std::pair<std::string, std::string>{"YM_ADI", "Vit_A"}),
              header.end());
    EXPECT_NE(
        std::find(header.begin(), header.end(), std::pair<std::string, std::string>{"INR_FKOD", "VT0010"}),
        header.end());
    EXPECT_NE(
        std::find(header.begin(), header.end(), std::pair<std::string, std::string>{"GRUBU", "Vitamin"}),
        header.end());
}

TEST(FeedRecordDialog, EveryGridCaptionFitsItsColumn) {
    ScriptedPrompter prompter;
    const std::vector<LibraryTable> tables{
        barleyLibrary(), test::libraryTable(LibraryType::INRA2018, {{{"YM_ADI", "Ot"}}}),
        test::libraryTable(LibraryType::NASEM21, {{{"FD_NAME", "Hay"}}}),
        test::libraryTable(LibraryType::NRC2001, {{{"FEEDNAME", "Alfalfa"}}})};
    for (const LibraryTable& table : tables)
        for (FeedFormMode mode : {FeedFormMode::Edit, FeedFormMode::New}) {
            FeedRecordDialog d(nullptr, prompter, table, 0, mode);
            d.show();
            QCoreApplication::processEvents();
            QHeaderView* header = d.grid()->horizontalHeader();
            // The captions are painted on the header's viewport, in its font.
            const QFontMetrics metrics(header->viewport()->font());
            EXPECT_EQ(header->viewport()->font().family(), dialogFont(8, QFont::Bold).family());
            EXPECT_TRUE(header->viewport()->font().bold());
            for (int c = 0; c < d.model().columnCount(); ++c) {
                const QString caption = d.model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                for (const QString& line : caption.split('\n'))
                    EXPECT_GE(header->sectionSize(c), metrics.horizontalAdvance(line.trimmed()))
                        << d.objectName().toStdString() << " column " << c << " " << line.toStdString();
            }
        }
}

// The object names of the controls Enter walks through, from the focus the dialog opens with until the
// grid has it.
QStringList enterWalk(FeedRecordDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QStringList walk;
    for (int i = 0; i < 10 && QApplication::focusWidget() && QApplication::focusWidget() != d.grid(); ++i) {
        walk << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    return walk;
}

TEST(FeedRecordDialog, EnterWalksTheHeaderFieldsInOrderAndThenIntoTheValues) {
    ScriptedPrompter prompter;
    const LibraryTable base = barleyLibrary();
    FeedRecordDialog own(nullptr, prompter, base, 1, FeedFormMode::Edit);
    own.grid()->setCurrentIndex(own.model().index(3, 0));
    own.show();
    QApplication::setActiveWindow(&own);
    EXPECT_EQ(QApplication::focusWidget(), own.headerControl("YM_ADI"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto* price = qobject_cast<QLineEdit*>(own.headerControl("FIATI"));
    QTest::keyClicks(price, "12,5");
    // The price typed on the way is formatted when it is left.
    EXPECT_EQ(enterWalk(own), (QStringList{"SLE_FIATI", "CB_GRUB"}));
    EXPECT_EQ(price->text(), "12.500");
    EXPECT_EQ(QApplication::focusWidget(), own.grid());
    // The grid is entered on its first row's value.
    EXPECT_EQ(own.grid()->currentIndex(), own.model().index(0, own.model().valueColumn()));
    // Enter in the grid stays in the grid.
    QTest::keyClick(own.grid(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), own.grid());
    EXPECT_EQ(own.grid()->currentIndex().row(), 1);

    const auto inra = test::libraryTable(LibraryType::INRA2018, {{{"INR_FKOD", "FV0010"}, {"YM_ADI", "Ot"}}});
    FeedRecordDialog inraForm(nullptr, prompter, inra, 0, FeedFormMode::Edit);
    EXPECT_EQ(enterWalk(inraForm),
              (QStringList{"SLE_YMAD_ADI", "SLE_BMUHAFA", "SLE_GSTAGE", "SLE_GS_DETAIL", "SLE_FIATI"}));
    const auto nasem = test::libraryTable(LibraryType::NASEM21, {{{"FD_NAME", "Hay"}}});
    FeedRecordDialog nasemForm(nullptr, prompter, nasem, 0, FeedFormMode::Edit);
    EXPECT_EQ(enterWalk(nasemForm),
              (QStringList{"SLE_FDNAME", "CB_FDCATEGORY", "CB_FDTYPE", "SLE_FDCONCENT", "SLE_FDPRICE"}));
    const auto nrc = test::libraryTable(LibraryType::NRC2001, {{{"FEEDNAME", "Alfalfa"}}});
    FeedRecordDialog nrcForm(nullptr, prompter, nrc, 0, FeedFormMode::New);
    EXPECT_EQ(enterWalk(nrcForm), (QStringList{"SLE_YMADI", "CB_FCATEGORI", "CB_EESINIFI", "CB_FORDESC"}));
    EXPECT_EQ(QApplication::focusWidget(), nrcForm.grid());
}

// Tab leaves the grid of each library's form for the next control, so the buttons under it can be
// reached by the keyboard; the arrow keys move between the values.
TEST(FeedRecordDialog, TabLeavesTheGridOfEveryForm) {
    ScriptedPrompter prompter;
    const std::vector<LibraryTable> tables{
        barleyLibrary(), test::libraryTable(LibraryType::INRA2018, {{{"YM_ADI", "Ot"}}}),
        test::libraryTable(LibraryType::NASEM21, {{{"FD_NAME", "Hay"}}}),
        test::libraryTable(LibraryType::NRC2001, {{{"FEEDNAME", "Alfalfa"}}})};
    for (const LibraryTable& table : tables) {
        FeedRecordDialog d(nullptr, prompter, table, 0, FeedFormMode::Edit);
        d.show();
        SCOPED_TRACE(d.objectName().toStdString());
        const QWidget* next = test::focusAfterTab(d.grid());
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, d.grid());
        EXPECT_FALSE(d.grid()->isAncestorOf(next));

        d.grid()->setFocus();
        d.grid()->setCurrentIndex(d.model().index(0, d.model().valueColumn()));
        QTest::keyClick(d.grid(), Qt::Key_Down);
        EXPECT_EQ(d.grid()->currentIndex().row(), 1);
    }
}

}  // namespace
}  // namespace navo
