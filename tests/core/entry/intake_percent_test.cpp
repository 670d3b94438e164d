// The percent-of-intake group limit: the intake of the ration's intake row and a limit as a percentage.
#include "core/entry/intake_percent.h"

#include <gtest/gtest.h>

#include "core/common/number_cell_text.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"

namespace navo {
namespace {

// An amount of 0 leaves the fixed cell blank, which gives a row that exists but has no intake.
void intakeRow(RationProblem& p, const char* name, double fixed) {
    p.addNutrient({name, "Kg"});
    if (fixed > 0) p.setNutrientCell(p.nutrientCount() - 1, NutrientColumn::Fixed, numberText(fixed, 11, 3));
}

// The percentage is cleaned to text first and then applied: 35 % of 20 is 7. Shares above 100 are
// allowed, so 120 % gives 24.
TEST(IntakePercent, ComputesAShareOfTheIntake) {
    RationProblem p;
    intakeRow(p, "KMT", 20);
    const IntakeForPercent intake = intakeForPercent(p);
    ASSERT_TRUE(intake.usable());
    EXPECT_EQ(intake.intakeText, "    20.0000");
    EXPECT_EQ(percentOfIntake(cleanPercent("35.00"), intake.intake), "      7.000");
    EXPECT_EQ(cleanPercent("12,5"), "12.50");
    EXPECT_EQ(percentOfIntake(cleanPercent("12,5"), intake.intake), "      2.500");
    EXPECT_EQ(percentOfIntake(cleanPercent("120"), intake.intake), "     24.000");
    EXPECT_EQ(cleanPercent("abc"), "");
    EXPECT_EQ(cleanPercent("1.2.3"), "");  // no number, not 1.23
    // More decimals than the box's two: refused by name, never cut to 12.55.
    EXPECT_EQ(cleanPercent("12.555"), "");
    // A third decimal that is zero loses nothing, so it is dropped along with the percent sign.
    EXPECT_EQ(cleanPercent("12.550%"), "12.55");
    EXPECT_EQ(percentRefusal("12.555"), "İstenen oran (%) en çok 2 ondalık hane alır: 12.555");
    // A refused percentage arrives here as an empty text and must give an empty limit, not 0.000.
    EXPECT_EQ(percentOfIntake("", intake.intake), "");
}

TEST(IntakePercent, KmtWinsOverDmi) {
    RationProblem p;
    intakeRow(p, "DMI", 18);
    // KMT is added second, so it wins by its name and not by its position.
    intakeRow(p, "KMT", 20);
    EXPECT_DOUBLE_EQ(intakeForPercent(p).intake, 20.0);
}

// A missing row and a row without an amount are reported separately, as error and as notice.
TEST(IntakePercent, WithoutAnIntakeTheDialogEnds) {
    RationProblem none;
    EXPECT_EQ(intakeForPercent(none).error, kNoIntakeRow);

    RationProblem zero;
    intakeRow(zero, "DMI", 0);
    const IntakeForPercent intake = intakeForPercent(zero);
    EXPECT_FALSE(intake.usable());
    // rfind with position 0 tests just the beginning of the notice.
    EXPECT_EQ(intake.notice.rfind("DMI değeri yok...", 0), 0u);
}

}  // namespace
}  // namespace navo
