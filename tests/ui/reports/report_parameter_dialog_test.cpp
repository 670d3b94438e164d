#include "ui/reports/report_parameter_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/ration/ration_problem.h"
#include "core/settings/settings.h"
#include "support/scripted_prompter.h"

namespace {

using navo::GRPARMGIR_WIN;
using navo::ReportParameters;

const std::vector<std::string> kParams = {"G", "1.000", "TL", "Ton", "    123.456", "     20.000"};

class ReportParameterDialog : public ::testing::Test {
  protected:
    ReportParameterDialog() {
        problem.setRationParams(kParams);
        problem.clearChanged(navo::ProblemPart::Params);
        units.currency = "Krş";
        units.weightUnit = "Kg";
    }
    std::unique_ptr<GRPARMGIR_WIN> open() {
        auto d = std::make_unique<GRPARMGIR_WIN>(nullptr, problem, units);
        d->setPrompter(&prompter);
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }
    navo::RationProblem problem;
    navo::UnitSettings units;
    navo::test::ScriptedPrompter prompter;
};

TEST_F(ReportParameterDialog, OpensWithTheDefaultsAndOkReturnsThem) {
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "Rapor Verileri");
    EXPECT_EQ(d->HAYSAY()->text(), "1.000");
    EXPECT_EQ(d->PARABIRIM()->text(), "Krş");
    EXPECT_EQ(d->AGIRBIRIM()->text(), "Kg");
    EXPECT_TRUE(d->RB_YUZDE()->isChecked());
    EXPECT_TRUE(d->RB_DETAY()->isChecked());
    EXPECT_FALSE(d->CB_KKAPAS()->isEnabled());
    EXPECT_EQ(d->CB_KKAPAS()->currentText(), "----Kg/Kg----");
    QStringList entries;
    for (int i = 0; i < d->CB_KKAPAS()->count(); ++i) entries << d->CB_KKAPAS()->itemText(i);
    EXPECT_EQ(entries, (QStringList{"----Kg/Kg----", " 1000", " 2000", " 3000", " 4000", " 5000", " 6000",
                                    " 7000", " 8000", " 9000", "10000"}));

    d->okButton()->click();
    EXPECT_EQ(d->RESULT(), 1);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->values(), (ReportParameters{"1.000", "Kg", "Krş", 100, 2}));
    EXPECT_EQ(problem.rationParams(), kParams);  // nothing was typed
}

TEST_F(ReportParameterDialog, ParametersMarkedChangedBeforeTakeTheShownUnits) {
    problem.markChanged(navo::ProblemPart::Params);
    auto d = open();
    d->okButton()->click();
    EXPECT_EQ(problem.rationParams(),
              (std::vector<std::string>{"G", "1.000", "Krş", "Kg", "    123.456", "     20.000"}));
}

TEST_F(ReportParameterDialog, AnimalCountWithACommaIsFormattedWhenItsFieldLosesTheFocus) {
    auto d = open();
    d->HAYSAY()->setFocus();
    d->HAYSAY()->selectAll();
    QTest::keyClicks(d->HAYSAY(), "12,5");
    EXPECT_TRUE(problem.lParamsChanged());
    EXPECT_EQ(d->HAYSAY()->text(), "12,5");
    QTest::keyClick(d->HAYSAY(), Qt::Key_Tab);
    EXPECT_FALSE(d->HAYSAY()->hasFocus());
    EXPECT_EQ(d->HAYSAY()->text(), "     12.500");

    d->okButton()->click();
    EXPECT_EQ(d->values().CHAYSAX, "12.500");
    EXPECT_EQ(problem.rationParams()[1], "12.500");
    EXPECT_EQ(problem.rationParams()[2], "Krş");
    EXPECT_TRUE(problem.lParamsChanged());
}

TEST_F(ReportParameterDialog, MixerCapacityAndReportType) {
    auto d = open();
    QTest::mouseClick(d->RB_KKAPAS(), Qt::LeftButton, {}, QPoint(5, d->RB_KKAPAS()->height() / 2));
    ASSERT_TRUE(d->RB_KKAPAS()->isChecked());
    EXPECT_TRUE(d->CB_KKAPAS()->isEnabled());
    d->CB_KKAPAS()->setCurrentIndex(3);
    d->RB_OZET()->setChecked(true);
    d->okButton()->click();
    EXPECT_EQ(d->RESULT(), 1);
    EXPECT_EQ(d->values().NKKAPAX, 3000);
    EXPECT_EQ(d->values().NRTIPI, 1);

    auto back = open();
    back->RB_KKAPAS()->setChecked(true);
    back->CB_KKAPAS()->setCurrentIndex(5);
    back->RB_YUZDE()->setChecked(true);
    EXPECT_FALSE(back->CB_KKAPAS()->isEnabled());
    EXPECT_EQ(back->CB_KKAPAS()->currentText(), " 5000");  // kept while disabled
    back->okButton()->click();
    EXPECT_EQ(back->values().NKKAPAX, 100);
    EXPECT_EQ(back->values().NRTIPI, 2);
}

TEST_F(ReportParameterDialog, PlaceholderCapacityRefusesOk) {
    auto d = open();
    d->RB_KKAPAS()->setChecked(true);
    d->okButton()->click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->CB_KKAPAS()->hasFocus());
    d->CB_KKAPAS()->setCurrentIndex(10);
    d->okButton()->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->values().NKKAPAX, 10000);
}

// The mixer capacity of the settings waits in the capacity list for the user who picks the mixer.
TEST_F(ReportParameterDialog, TheSettingsMixerCapacityIsTheListsFirstChoice) {
    units.mixerCapacity = "3000.00";
    auto d = open();
    EXPECT_TRUE(d->RB_YUZDE()->isChecked());
    EXPECT_EQ(d->CB_KKAPAS()->currentText(), " 3000");
    d->RB_KKAPAS()->setChecked(true);
    d->okButton()->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->values().NKKAPAX, 3000);
}

TEST_F(ReportParameterDialog, CancelLeavesTheParametersAsTheyWere) {
    for (bool before : {false, true}) {
        if (before)
            problem.markChanged(navo::ProblemPart::Params);
        else
            problem.clearChanged(navo::ProblemPart::Params);
        auto d = open();
        d->PARABIRIM()->setFocus();
        QTest::keyClicks(d->PARABIRIM(), "$");
        EXPECT_TRUE(problem.lParamsChanged());
        d->cancelButton()->click();
        EXPECT_EQ(d->RESULT(), 0);
        EXPECT_EQ(problem.rationParams(), kParams);
        EXPECT_EQ(problem.lParamsChanged(), before);
    }

    // Esc in an edit field cancels too.
    problem.clearChanged(navo::ProblemPart::Params);
    auto d = open();
    d->AGIRBIRIM()->setFocus();
    QTest::keyClicks(d->AGIRBIRIM(), "x");
    QTest::keyClick(d->AGIRBIRIM(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->RESULT(), 0);
    EXPECT_FALSE(problem.lParamsChanged());
    EXPECT_EQ(problem.rationParams(), kParams);
}

// A mixer outside the list: the box takes the typed capacity, and Return confirms it.
TEST_F(ReportParameterDialog, ATypedCapacityIsTheMixersLoad) {
    auto d = open();
    ASSERT_TRUE(d->CB_KKAPAS()->isEditable());
    d->RB_KKAPAS()->setFocus();
    QTest::keyClick(d->RB_KKAPAS(), Qt::Key_Space);
    ASSERT_TRUE(d->RB_KKAPAS()->isChecked());
    d->CB_KKAPAS()->setFocus();
    d->CB_KKAPAS()->lineEdit()->selectAll();
    QTest::keyClicks(d->CB_KKAPAS(), "500");
    EXPECT_EQ(d->CB_KKAPAS()->currentText(), "500");
    QTest::keyClick(d->CB_KKAPAS(), Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->RESULT(), 1);
    EXPECT_EQ(d->values().NKKAPAX, 500);
    EXPECT_FALSE(problem.lParamsChanged());  // the capacity is no parameter of the ration
}

// The settings' capacity that the list lacks joins it in its place, and the box starts on it.
TEST_F(ReportParameterDialog, TheSettingsCapacityJoinsTheList) {
    units.mixerCapacity = "500.00";
    auto d = open();
    EXPECT_EQ(d->CB_KKAPAS()->currentText(), "  500");
    ASSERT_EQ(d->CB_KKAPAS()->count(), 12);
    EXPECT_EQ(d->CB_KKAPAS()->itemText(1), "  500");
    EXPECT_EQ(d->CB_KKAPAS()->itemText(2), " 1000");
    d->RB_KKAPAS()->setChecked(true);
    d->okButton()->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->values().NKKAPAX, 500);
}

// What is no capacity keeps the dialog open with the focus on the box, by the button and by Return;
// Tab then leaves the box and Escape cancels.
TEST_F(ReportParameterDialog, TextsThatAreNoCapacityAreRefused) {
    for (const char* typed : {"", "0", "0,00", "abc", "500 1000", "-500", "----Kg/Kg----"}) {
        auto d = open();
        d->RB_KKAPAS()->setChecked(true);
        d->CB_KKAPAS()->setEditText(QString::fromUtf8(typed));
        d->okButton()->click();
        EXPECT_TRUE(d->isVisible()) << typed;
        EXPECT_TRUE(d->CB_KKAPAS()->hasFocus()) << typed;
        // A typed text that is no number is said to be none; the list's placeholder asks for a capacity.
        const bool noNumber = navo::isMalformedNumber(typed) && std::string_view(typed) != "----Kg/Kg----";
        EXPECT_EQ(prompter.last().text,
                  noNumber ? "Karıştırıcı kapasitesi bir sayı olmalıdır: " + std::string(typed)
                           : std::string("Karıştırıcı kapasitesi için 0'dan büyük bir sayı giriniz!"));
        QTest::keyClick(d->CB_KKAPAS(), Qt::Key_Return);
        EXPECT_TRUE(d->isVisible()) << typed;
        EXPECT_TRUE(d->CB_KKAPAS()->hasFocus()) << typed;
        QTest::keyClick(d->CB_KKAPAS(), Qt::Key_Tab);
        EXPECT_FALSE(d->CB_KKAPAS()->hasFocus()) << typed;
        d->CB_KKAPAS()->setFocus();
        QTest::keyClick(d->CB_KKAPAS(), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << typed;
        EXPECT_EQ(d->RESULT(), 0) << typed;
    }
}

// "Hayvan sayısı" refuses what is no count of animals as "Karıştırıcıda" refuses what is no capacity:
// OK and Return keep the dialog open, with a message naming the field, the focus in the field and its
// text selected, whether the text was typed or came with the ration; nothing reaches the ration. A
// count too long for the field or the report, with a second point or with more decimals than its three,
// stays as typed: never cut.
TEST_F(ReportParameterDialog, CountsThatAreNoCountAreRefused) {
    struct Case {
        const char* stored;  // the ration's count
        const char* typed;   // typed over it, or null
        const char* shown;   // the field after the typing and Tab; null: as typed
    };
    const Case cases[] = {
        {"1.000", "", "           "},  {"1.000", "0", "      0.000"},      {"1.000", "0,000", "      0.000"},
        {"1.000", ".", nullptr},       {"1.000", "123456789012", nullptr}, {"1.000", "12345678", nullptr},
        {"1.000", "1.2.3", nullptr},   {"           ", nullptr, nullptr},  {"-2.000", nullptr, nullptr},
        {"1.000", "100000", nullptr},  {"0.000", nullptr, nullptr},        {"abc", nullptr, nullptr},
        {"1.000", "12,3456", nullptr}, {"1.000", "0,0001", nullptr},       {"12.3456", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + (c.typed ? c.typed : "-"));
        problem.setRationParams({"G", c.stored, "TL", "Ton", "    123.456", "     20.000"});
        problem.clearChanged(navo::ProblemPart::Params);
        const std::vector<std::string> before = problem.rationParams();
        auto d = open();
        if (c.typed) {
            d->HAYSAY()->setFocus();
            d->HAYSAY()->selectAll();
            QTest::keyClick(d->HAYSAY(), Qt::Key_Backspace);
            QTest::keyClicks(d->HAYSAY(), QString::fromUtf8(c.typed));
            QTest::keyClick(d->HAYSAY(), Qt::Key_Tab);
            EXPECT_EQ(d->HAYSAY()->text(), QString::fromUtf8(c.shown ? c.shown : c.typed));
        }
        prompter.messages.clear();
        d->okButton()->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->HAYSAY()->hasFocus());
        EXPECT_EQ(d->HAYSAY()->selectedText(), d->HAYSAY()->text());
        ASSERT_EQ(prompter.messages.size(), 1u);
        const std::string count = navo::trimText(d->HAYSAY()->text().toStdString());
        EXPECT_EQ(prompter.last().text,
                  navo::isMalformedNumber(count) ? "Hayvan sayısı bir sayı olmalıdır: " + count
                  : navo::typedDecimals(count) > 3
                      ? "Hayvan sayısı en çok 3 ondalık hane alır: " + count
                      : std::string("Hayvan sayısı için 0.001 ile 99999.999 arasında bir sayı giriniz!"));
        QTest::keyClick(d->HAYSAY(), Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->HAYSAY()->hasFocus());
        EXPECT_EQ(prompter.messages.size(), 2u);
        // A count typed over it is taken.
        QTest::keyClicks(d->HAYSAY(), "3");
        QTest::keyClick(d->HAYSAY(), Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->RESULT(), 1);
        EXPECT_EQ(d->values().CHAYSAX, "3.000");
    }
}

// A letter typed over the count gives the field its count back: the report and the ration keep it.
// A count confirmed by Return with the focus still in its field is taken as leaving the field shows it.
TEST_F(ReportParameterDialog, ALetterOverTheCountKeepsIt) {
    auto d = open();
    d->HAYSAY()->setFocus();
    d->HAYSAY()->selectAll();
    QTest::keyClicks(d->HAYSAY(), "R");
    EXPECT_EQ(d->HAYSAY()->text(), "1.000");
    QTest::keyClick(d->HAYSAY(), Qt::Key_Tab);
    EXPECT_EQ(d->HAYSAY()->text().trimmed(), "1.000");
    d->okButton()->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->values().CHAYSAX, "1.000");
    EXPECT_EQ(problem.rationParams()[1], "1.000");

    auto typed = open();
    typed->HAYSAY()->setFocus();
    typed->HAYSAY()->selectAll();
    QTest::keyClicks(typed->HAYSAY(), "12,5");
    QTest::keyClick(typed->HAYSAY(), Qt::Key_Return);
    EXPECT_FALSE(typed->isVisible());
    EXPECT_EQ(typed->values().CHAYSAX, "12.500");  // not "12,5", which a report reads as 12
    EXPECT_EQ(problem.rationParams()[1], "12.500");
}

}  // namespace

// A unit the ration file cannot hold is refused at OK by its box's name, the box selected; nothing
// reaches the ration, and the unit typed again is taken.
TEST_F(ReportParameterDialog, UnitsTheRationFileCannotHoldAreRefusedAtOk) {
    struct Case {
        bool currency;
        const char* typed;
        const char* refusal;
        const char* taken;
    };
    const Case cases[] = {
        {true, "₺", "Para birimi \"₺\" içinde dosyaya yazılamayan bir karakter var: \"₺\". TL yazınız.",
         "TL"},
        {true, "≤TL", "Para birimi \"≤TL\" içinde dosyaya yazılamayan bir karakter var: \"≤\". TL yazınız.",
         "TL"},
        {false, "㎏",
         "Ağırlık birimi \"㎏\" içinde dosyaya yazılamayan bir karakter var: \"㎏\". Kg yazınız.", "Kg"},
        {false, "Kg ≤",
         "Ağırlık birimi \"Kg ≤\" içinde dosyaya yazılamayan bir karakter var: \"≤\". Kg yazınız.", "Kg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        problem.markChanged(navo::ProblemPart::Params);
        auto d = open();
        QLineEdit* box = c.currency ? d->PARABIRIM() : d->AGIRBIRIM();
        box->setText(QString::fromUtf8(c.typed));
        prompter.messages.clear();
        d->okButton()->click();
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, c.refusal);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), box->text());
        EXPECT_EQ(problem.rationParams(), kParams);

        box->setText(QString::fromUtf8(c.taken));
        d->okButton()->click();
        EXPECT_EQ(d->RESULT(), 1);
        EXPECT_EQ(problem.rationParams()[c.currency ? 2 : 3], c.taken);
        problem.setRationParams(kParams);
    }
}

// The mixer capacity takes no more decimals than the report prints of it, never cut to them.
TEST_F(ReportParameterDialog, ACapacityWithMoreDecimalsThanTheReportPrintsIsRefused) {
    auto d = open();
    d->RB_KKAPAS()->setChecked(true);
    d->CB_KKAPAS()->setEditText("1000,12345");
    d->okButton()->click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(prompter.last().text, "Karıştırıcı kapasitesi en çok 2 ondalık hane alır: 1000,12345");
    EXPECT_TRUE(d->CB_KKAPAS()->hasFocus());
    d->CB_KKAPAS()->setEditText("1000,12");
    d->okButton()->click();
    EXPECT_EQ(d->RESULT(), 1);
    EXPECT_DOUBLE_EQ(d->values().NKKAPAX, 1000.12);
}
