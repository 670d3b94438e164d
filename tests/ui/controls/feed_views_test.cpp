/*
 * Checks two dialogs that read a RationProblem: one lists the nutrient content of a single feed,
 * the other the share of each feed in the total of one nutrient. Each test fills a problem through
 * solvedRation, builds a view on it and compares the table texts through cell(), padding included.
 * The expected numbers follow from the amounts and matrix cells set in solvedRation, so changing a
 * value there means recalculating them here. Names that the ration does not have must give a table
 * without rows.
 */
#include "ui/controls/feed_views.h"

#include <gtest/gtest.h>

#include "control_pictures.h"
#include "core/common/utf8_text.h"
#include "core/ration/ration_problem.h"

namespace navo {
namespace {

// A solved ration of three feeds; "Saman" has no solution. `dryMatter` is "KM" or, for INRA, "DM".
void solvedRation(RationProblem& p, NutrientSystem system, const char* dryMatter) {
    // Nutrients become matrix rows 0 to 3 and feeds columns 0 to 2, in the order they are added.
    // The cells set below rely on that order: row 1 is dry matter, row 2 is HP.
    p.setNutrientSystem(system);
    p.addNutrient({padRight("KMT", 15), padRight("Kg/Gün", 11)});
    p.addNutrient({padRight(dryMatter, 15), padRight("%", 11)});
    p.addNutrient({padRight("HP", 15), padRight("g/Gün", 11)});
    p.addNutrient({padRight("NDF", 15), padRight("%", 11)});
    for (const char* f : {"Arpa", "Saman", "Yonca"}) p.addFeed({padRight(f, 30)}, f);
    p.setFeedCell(0, FeedColumn::OptimalAmount, "      2.000");
    // The trailing asterisk is part of the stored text. The shares view has to calculate with
    // 3.000 and still show the asterisk.
    p.setFeedCell(2, FeedColumn::OptimalAmount, "      3.000*");
    p.setMatrixCell(1, 0, "    88.0000");
    p.setMatrixCell(2, 0, "    20.5000");
    p.setMatrixCell(2, 1, "     9.0000");
    p.setMatrixCell(2, 2, "     2.5000");
}

// A missing item reads as an empty string, so a wrong table fails the comparison instead of
// crashing the test.
QString cell(const QTableWidget* t, int r, int c) {
    const QTableWidgetItem* item = t->item(r, c);
    return item ? item->text() : QString();
}

TEST(FeedViews, CompositionOfOneFeed) {
    struct Case {
        NutrientSystem system;
        const char* dryMatter;
    };
    // The dry matter row has a different name in each system, yet both passes must give the same
    // figures.
    for (const Case c : {Case{NutrientSystem::Base, "KM"}, Case{NutrientSystem::Inra, "DM"}}) {
        RationProblem p;
        solvedRation(p, c.system, c.dryMatter);
        BM_MUHT_GOR_WIN view(nullptr, p, "Arpa");
        const QTableWidget* t = view.table();
        EXPECT_EQ(view.windowTitle(), QString::fromUtf8("Seçi YM'nin BM Muhtevası"));
        ASSERT_EQ(t->rowCount(), 3) << c.dryMatter;  // no "KMT" row
        EXPECT_EQ(t->columnCount(), 5);
        EXPECT_EQ(t->horizontalHeaderItem(3)->text(), QStringLiteral("KM de"));
        for (int r = 0; r < 3; ++r) EXPECT_EQ(cell(t, r, 0), QString::number(r + 1).rightJustified(2));
        EXPECT_EQ(cell(t, 0, 1), QString::fromLatin1(c.dryMatter));
        EXPECT_EQ(cell(t, 0, 4), QStringLiteral("    88.0000"));
        EXPECT_EQ(cell(t, 1, 2), QStringLiteral("g/Kg"));
        EXPECT_EQ(cell(t, 1, 3), QStringLiteral("    20.5000"));
        // The content as fed is the dry matter value times the dry matter share: 20.5 * 88 / 100 =
        // 18.04.
        EXPECT_EQ(cell(t, 1, 4), QStringLiteral("    18.0400"));
        EXPECT_TRUE(cell(t, 2, 3).trimmed().isEmpty());  // an empty cell stays empty
        // The NDF cell was not set, so it counts as zero in the calculated column although column
        // 3 stays blank.
        EXPECT_EQ(cell(t, 2, 4), QStringLiteral("     0.0000"));
        EXPECT_EQ(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_TRUE(t->showGrid());
        // Both passes would save under the same name, so just one of them writes the picture.
        if (c.system == NutrientSystem::Base) {
            view.resize(view.sizeHint());
            EXPECT_TRUE(test::saveControlPicture(view, "feed_composition_view"));
        }
    }
    RationProblem p;
    solvedRation(p, NutrientSystem::Base, "KM");
    // "Buğday" is not among the feeds of the ration.
    EXPECT_EQ(BM_MUHT_GOR_WIN(nullptr, p, "Buğday").table()->rowCount(), 0);
}

TEST(FeedViews, SharesOfOneNutrient) {
    RationProblem p;
    solvedRation(p, NutrientSystem::Base, "KM");
    const std::string name = "HP", amount = "*48.5";
    HYM_KATILIYOR_WIN view(nullptr, p, name, amount);
    EXPECT_EQ(amount, "*48.5");  // the caller's text is not changed
    const QTableWidget* t = view.table();
    EXPECT_EQ(view.windowTitle(), QString::fromUtf8("Seçili BM'ye YM Katkıları"));
    ASSERT_EQ(t->rowCount(), 2);  // "Saman" has no solution; no totals row
    // The number is the feed's place in the ration, not the table row, so it jumps from 1 to 3
    // where "Saman" is left out.
    EXPECT_EQ(cell(t, 0, 0), QStringLiteral("   1"));
    EXPECT_EQ(cell(t, 1, 0), QStringLiteral("   3"));
    // Arpa gives 2 * 20.5 = 41 and Yonca 3 * 2.5 = 7.5, together 48.5. The shares are 41 / 48.5 =
    // 84.54 % and 7.5 / 48.5 = 15.46 %. The asterisk in front of the amount must not disturb the
    // division.
    EXPECT_EQ(cell(t, 0, 3), QStringLiteral("   84.54"));  // 41 of 48.5
    EXPECT_EQ(cell(t, 1, 2), QStringLiteral("      3.000*"));
    EXPECT_EQ(cell(t, 1, 3), QStringLiteral("   15.46"));
    view.resize(view.sizeHint());
    EXPECT_TRUE(test::saveControlPicture(view, "feed_shares_view"));

    // An amount without a number leaves the table without columns, while an unknown nutrient
    // leaves it without rows.
    EXPECT_EQ(HYM_KATILIYOR_WIN(nullptr, p, "HP", " * ").table()->columnCount(), 0);
    EXPECT_EQ(HYM_KATILIYOR_WIN(nullptr, p, "Ca", "10").table()->rowCount(), 0);
}

TEST(FeedViews, TamamClosesTheView) {
    RationProblem p;
    solvedRation(p, NutrientSystem::Base, "KM");
    HYM_KATILIYOR_WIN view(nullptr, p, "HP", "48.5");
    // show() returns at once, so the click can follow. A dialog that was not shown would pass the
    // visibility check without being closed.
    view.show();
    view.okButton()->click();
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace navo
