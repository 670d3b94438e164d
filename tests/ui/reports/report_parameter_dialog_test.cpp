#include "ui/reports/report_parameter_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include "core/ration/ration_problem.h"
#include "core/settings/settings.h"

namespace {

using navo::GRPARMGIR_WIN;
using navo::ReportParameters;

const std::vector<std::string> kParams = {"G", "1.000", "TL", "Ton", "    123.456", "     20.000"};

class ReportParameterDialog : public ::testing::Test {
  protected:
    ReportParameterDialog() {
        problem.aRationParams = kParams;
        units.currency = "Krş";
        units.weightUnit = "Kg";
    }
    std::unique_ptr<GRPARMGIR_WIN> open() {
        auto d = std::make_unique<GRPARMGIR_WIN>(nullptr, problem, units);
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }
    navo::RationProblem problem;
    navo::UnitSettings units;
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
    EXPECT_EQ(problem.aRationParams, kParams);  // nothing was typed
}

TEST_F(ReportParameterDialog, ParametersMarkedChangedBeforeTakeTheShownUnits) {
    problem.lParamsChanged = true;
    auto d = open();
    d->okButton()->click();
    EXPECT_EQ(problem.aRationParams,
              (std::vector<std::string>{"G", "1.000", "Krş", "Kg", "    123.456", "     20.000"}));
}

TEST_F(ReportParameterDialog, AnimalCountWithACommaIsFormattedWhenItsFieldLosesTheFocus) {
    auto d = open();
    d->HAYSAY()->setFocus();
    d->HAYSAY()->selectAll();
    QTest::keyClicks(d->HAYSAY(), "12,5");
    EXPECT_TRUE(problem.lParamsChanged);
    EXPECT_EQ(d->HAYSAY()->text(), "12,5");
    QTest::keyClick(d->HAYSAY(), Qt::Key_Tab);
    EXPECT_FALSE(d->HAYSAY()->hasFocus());
    EXPECT_EQ(d->HAYSAY()->text(), "     12.500");

    d->okButton()->click();
    EXPECT_EQ(d->values().CHAYSAX, "12.500");
    EXPECT_EQ(problem.aRationParams[1], "12.500");
    EXPECT_EQ(problem.aRationParams[2], "Krş");
    EXPECT_TRUE(problem.lParamsChanged);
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
        problem.lParamsChanged = before;
        auto d = open();
        d->PARABIRIM()->setFocus();
        QTest::keyClicks(d->PARABIRIM(), "$");
        EXPECT_TRUE(problem.lParamsChanged);
        d->cancelButton()->click();
        EXPECT_EQ(d->RESULT(), 0);
        EXPECT_EQ(problem.aRationParams, kParams);
        EXPECT_EQ(problem.lParamsChanged, before);
    }

    // Esc in an edit field cancels too.
    problem.lParamsChanged = false;
    auto d = open();
    d->AGIRBIRIM()->setFocus();
    QTest::keyClicks(d->AGIRBIRIM(), "x");
    QTest::keyClick(d->AGIRBIRIM(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->RESULT(), 0);
    EXPECT_FALSE(problem.lParamsChanged);
    EXPECT_EQ(problem.aRationParams, kParams);
}

}  // namespace
