// The nutrient, ratio and matrix grid models: their column tables, the typed cells each keeps, and
// how they follow the problem's shape.
#include <gtest/gtest.h>
#include <QIcon>

#include "core/entry/nutrient_fixture.h"
#include "ui/common/problem_notifier.h"
#include "ui/models/matrix_table_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/models/ratio_table_model.h"

namespace navo {
namespace {

using test::num;

// Checks that three table models read and write the cells of one RationProblem correctly. Each
// test builds the problem, then a notifier on it, then the model on the notifier, since each is
// handed the one before. Text typed through setData is read back from the problem as a padded
// string, so the leading spaces count too. HP's two decimals, set here, go to the nutrient and
// matrix models.
const std::vector<NutrientDecimals> kDecimals{{1, "HP", 2}};

TEST(NutrientModel, TypedLimitsKeepTheRowsDecimalsAndReservedRowsRefuse) {
    RationProblem p(test::nutrientSideRation());
    ProblemNotifier notifier(p);
    NutrientTableModel m(notifier, kDecimals);
    EXPECT_EQ(m.columnCount(), 14);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Besin Maddesi\nAdı");
    EXPECT_EQ(
        m.headerData(NutrientTableModel::columnOf(NutrientColumn::ShadowPrice), Qt::Horizontal).toString(),
        "Gölge\nFiyat");
    const int fixed = NutrientTableModel::columnOf(NutrientColumn::Fixed);
    // The comma is read as the decimal sign, and the stored text is padded to eleven characters.
    ASSERT_TRUE(m.setData(m.index(4, fixed), "12,5"));
    EXPECT_EQ(p.nutrientCell(4, NutrientColumn::Fixed), "     12.500");
    // Extra decimals are rounded here: 1,23456 is kept as 1.235.
    ASSERT_TRUE(m.setData(m.index(2, fixed), "1,23456"));
    EXPECT_EQ(p.nutrientCell(2, NutrientColumn::Fixed), "      1.235");
    EXPECT_EQ(m.limitRefusal(1), kDryMatterRowWarning);
    EXPECT_FALSE(m.setData(m.index(1, fixed), "5"));
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Fixed), kBlankCell);
    EXPECT_FALSE(m.setData(m.index(2, fixed), "abc"));
    EXPECT_FALSE(m.flags(m.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

TEST(NutrientModel, PicturesOnlyAfterAnOptimalSolve) {
    RationData d = test::nutrientSideRation();
    // Row 4 gets an optimal value to go with the solve count and status below; row 2 is given none
    // here and must show no picture.
    d.aNutrientRows[4][columnIndex(NutrientColumn::OptimalValue)] = num("10");
    d.results.nSolveCount = 1;
    d.results.cSolveStatus = "E";
    RationProblem p(d);
    ProblemNotifier notifier(p);
    NutrientTableModel m(notifier, kDecimals);
    EXPECT_FALSE(m.index(4, NutrientTableModel::kPictureColumn).data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(m.index(2, NutrientTableModel::kPictureColumn).data(Qt::DecorationRole).isNull());
}

TEST(RatioModel, TypedLimitsKeepTheirSign) {
    RationProblem p(test::nutrientSideRation());
    ProblemNotifier notifier(p);
    RatioTableModel m(notifier);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Besin Maddesi\nAdı-II");
    ASSERT_TRUE(m.setData(m.index(0, RatioTableModel::columnOf(RatioColumn::Lower)), "-.5"));
    EXPECT_EQ(p.ratioCell(0, RatioColumn::Lower), "     -0.500");
    // A leading star must give the result a text colour; which colour is not checked.
    p.setRatioResult(0, RatioColumn::OptimalValue, "*     1.000");
    EXPECT_TRUE(
        m.index(0, RatioTableModel::columnOf(RatioColumn::OptimalValue)).data(Qt::ForegroundRole).isValid());
}

TEST(MatrixModel, LabelsCaptionsAndTypedCells) {
    RationProblem p(test::nutrientSideRation());
    ProblemNotifier notifier(p);
    MatrixTableModel m(notifier, kDecimals);
    EXPECT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.index(2, 0).data().toString(), "CA, g/Kg");
    EXPECT_FALSE(m.flags(m.index(2, 0)).testFlag(Qt::ItemIsSelectable));
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "Mısır\nGluten Unu");
    EXPECT_FALSE(m.setData(m.index(2, 1), "1-2.5"));  // no number by the one number rule
    // Column 0 holds the labels, so model column 1 is feed 0 in the problem.
    ASSERT_TRUE(m.setData(m.index(2, 1), "12,5"));
    EXPECT_EQ(p.matrixCell(2, 0), "    12.5000");
    // Here the extra decimals are cut, not rounded: 3,4567 becomes 3.45, where rounding would give
    // 3.46.
    ASSERT_TRUE(m.setData(m.index(4, 2), "3,4567"));
    EXPECT_EQ(p.matrixCell(4, 1), "     3.4500");  // HP keeps two decimals, shown with four

    // Rows and columns follow the nutrients and feeds.
    p.deleteNutrient(3);
    EXPECT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.index(3, 0).data().toString(), "HP, g/Kg");
    // The second feed moves up into column 1, bringing its own value in row 2.
    p.deleteFeed(0);
    EXPECT_EQ(m.columnCount(), 2);
    EXPECT_EQ(m.index(2, 1).data().toString(), "1.5000");
}

}  // namespace
}  // namespace navo
