// A user's walk through the dialogs on a fixture library: feeds and a nutrient picked into an empty
// ration, then the composition of a picked feed read in its viewer.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/dialogs/picker_commands.h"
#include "core/library/library_fixture.h"
#include "core/ration/ration_problem.h"
#include "dialogs_fixture.h"
#include "support/temp_dir.h"
#include "ui/common/qt_name_matcher.h"
#include "ui/dialogs/picker_dialogs.h"
#include "ui/dialogs/viewer_dialogs.h"

using navo::test::buttonOf;
using navo::test::cell;
using navo::test::clickRow;

TEST(DialogWalk, PickFeedsAndANutrientIntoAnEmptyRationAndReadAComposition) {
    navo::test::TempDir dir;
    navo::test::writeDescriptions(dir.path(), navo::LibraryType::NQVZ27, {{"KM", "%"}, {"TSBM", "%"}});
    navo::test::writeMatrix(dir.path(), navo::LibraryType::NQVZ27,
                            {{{"KOD", "1"},
                              {"YM_ADI", "Arpa"},
                              {"GRUBU", "Kesif"},
                              {"FIATI", navo::test::num("8.50")},
                              {"KM", navo::test::num("88.0000")},
                              {"TSBM", navo::test::num("80.0000")}},
                             {{"KOD", "2"},
                              {"YM_ADI", "Saman"},
                              {"GRUBU", "Kaba"},
                              {"FIATI", navo::test::num("2.00")},
                              {"KM", navo::test::num("90.0000")},
                              {"TSBM", navo::test::num("40.0000")}},
                             {{"KOD", "3"},
                              {"YM_ADI", "Yonca"},
                              {"GRUBU", "Kaba"},
                              {"FIATI", navo::test::num("5.00")},
                              {"KM", navo::test::num("89.0000")},
                              {"TSBM", navo::test::num("60.0000")}}});
    navo::RationProblem p;
    p.nNutrientSystem = 1;
    navo::SilentPrompter silent;
    navo::QtNameMatcher matcher(nullptr);

    // The feed picker: the roughages, both ticked by clicks, then "Ekle... ".
    navo::test::whenModal<navo::DATADLGSENSITIVESEARCH>([](navo::DATADLGSENSITIVESEARCH* d) {
        d->groups()->setCurrentText("Kaba");
        QApplication::processEvents();
        ASSERT_EQ(d->grid()->rowCount(), 2);
        clickRow(d->grid(), 0);
        clickRow(d->grid(), 1);
        buttonOf(d, "Ekle... ")->click();
    });
    navo::ReferenceMatrixServers feedServers(silent, dir.path());
    navo::QtFeedPicker feedPicker(nullptr);
    ASSERT_EQ(navo::addFeedsFromLibrary(p, feedServers, feedPicker, matcher), 1);
    const navo::RationLists lists = navo::rationListsOf(p);
    EXPECT_EQ(lists.feedNames, (std::vector<std::string>{"Saman", "Yonca"}));
    EXPECT_EQ(lists.nutrientNames, (std::vector<std::string>{"KMT", "KM"}));

    // The nutrient picker: "TSBM" ticked with the space bar.
    navo::test::whenModal<navo::BBESMADEKLE_DLG>([](navo::BBESMADEKLE_DLG* d) {
        ASSERT_EQ(cell(d->grid(), 1, 2), "TSBM");
        d->grid()->setCurrentCell(1, 2);
        QTest::keyClick(d->grid(), Qt::Key_Space);
        buttonOf(d, "Ekle ")->click();
    });
    navo::ReferenceMatrixServers nutrientServers(silent, dir.path());
    navo::QtNutrientPicker nutrientPicker(nullptr, false);
    ASSERT_EQ(navo::addNutrientsFromLibrary(p, nutrientServers, nutrientPicker, matcher), 1);
    EXPECT_EQ(navo::rationListsOf(p).nutrientNames, (std::vector<std::string>{"KMT", "KM", "TSBM"}));
    EXPECT_EQ(navo::rationListsOf(p).nutrientUnits[2], "Kg/Gün");

    // The composition of "Yonca": 60 % of dry matter is 0.6 kg per kg, 89 % of that as fed.
    navo::QtRationViewers viewers(nullptr, p);
    navo::test::whenModal<navo::YM_BM_MUHT_GOR_DLG>([](navo::YM_BM_MUHT_GOR_DLG* d) {
        ASSERT_EQ(d->grid()->rowCount(), 2);
        EXPECT_EQ(cell(d->grid(), 1, 1), "TSBM");
        EXPECT_EQ(cell(d->grid(), 1, 2), "Kg/Kg");
        EXPECT_EQ(cell(d->grid(), 1, 3), "     0.6000");
        EXPECT_EQ(cell(d->grid(), 1, 4), "     0.5340");
        buttonOf(d, "Tamam")->click();
    });
    viewers.showComposition("Yonca");
}
