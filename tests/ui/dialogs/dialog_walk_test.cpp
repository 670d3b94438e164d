// A user's walk through the dialogs on a fixture library: feeds and a nutrient picked into an empty
// ration, the composition of a picked feed read in its viewer, and a nutrient the library lacks
// matched in the matching dialog.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/dialogs/picker_commands.h"
#include "core/library/library_encipher.h"
#include "core/library/library_fixture.h"
#include "core/ration/ration_problem.h"
#include "dialogs_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/common/matching_dialogs.h"
#include "ui/common/qt_name_matcher.h"
#include "ui/dialogs/picker_dialogs.h"
#include "ui/dialogs/viewer_dialogs.h"

using navo::test::buttonOf;
using navo::test::cell;
using navo::test::clickRow;

namespace {

// Three feeds with dry matter and TDN (per cent of dry matter).
void writeLibrary(const std::filesystem::path& dir) {
    using navo::test::num;
    navo::test::writeDescriptions(dir, navo::LibraryType::NQVZ27, {{"KM", "%"}, {"TSBM", "%"}});
    navo::test::writeMatrix(dir, navo::LibraryType::NQVZ27,
                            {{{"KOD", "1"},
                              {"YM_ADI", "Arpa"},
                              {"GRUBU", "Kesif"},
                              {"FIATI", num("8.50")},
                              {"KM", num("88.0000")},
                              {"TSBM", num("80.0000")}},
                             {{"KOD", "2"},
                              {"YM_ADI", "Saman"},
                              {"GRUBU", "Kaba"},
                              {"FIATI", num("2.00")},
                              {"KM", num("90.0000")},
                              {"TSBM", num("40.0000")}},
                             {{"KOD", "3"},
                              {"YM_ADI", "Yonca"},
                              {"GRUBU", "Kaba"},
                              {"FIATI", num("5.00")},
                              {"KM", num("89.0000")},
                              {"TSBM", num("60.0000")}}});
}

}  // namespace

TEST(DialogWalk, PickFeedsAndANutrientIntoAnEmptyRationAndReadAComposition) {
    navo::test::TempDir dir;
    writeLibrary(dir.path());
    navo::RationProblem p;
    p.setNutrientSystem(navo::NutrientSystem::Base);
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
    EXPECT_EQ(p.feedNames(), (std::vector<std::string>{"Saman", "Yonca"}));
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "KM"}));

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
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "KM", "TSBM"}));
    EXPECT_EQ(p.nutrientUnits()[2], "Kg/Gün");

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

TEST(DialogWalk, ANutrientTheLibraryLacksIsMatchedWhileFeedsAreAdded) {
    navo::test::TempDir dir;
    writeLibrary(dir.path());
    navo::RationProblem p;
    p.setNutrientSystem(navo::NutrientSystem::Base);
    p.addNutrient({navo::padRight("KMT", 15), navo::padRight("Kg/Gün", 11)});
    p.addNutrient({navo::padRight("TDN", 15), navo::padRight("Kg/Gün", 11)});
    navo::SilentPrompter silent;
    navo::ReferenceMatrixServers own(silent, dir.path());
    navo::QtFeedPicker picker(nullptr);
    navo::QtNameMatcher matcher(nullptr);

    navo::test::whenModal<navo::DATADLGSENSITIVESEARCH>([](navo::DATADLGSENSITIVESEARCH* d) {
        d->groups()->setCurrentText("Hepsi");
        QApplication::processEvents();
        buttonOf(d, "Hep. Seç ")->click();
        navo::test::whenModal<navo::CB_HSEC>([](navo::CB_HSEC* m) {
            m->combo()->setCurrentIndex(m->combo()->findText("TSBM"));
            buttonOf(m, "Tamam")->click();
        });
        buttonOf(d, "Ekle... ")->click();
    });
    EXPECT_EQ(navo::addFeedsFromLibrary(p, own, picker, matcher), 1);
    EXPECT_EQ(p.feedNames(), (std::vector<std::string>{"Arpa", "Saman", "Yonca"}));
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "TSBM"}));
    // "TDN" renamed to "TSBM": its matrix row holds the library's TSBM share of dry matter.
    EXPECT_EQ(p.matrix()[1], (navo::TextRow{"     0.8000", "     0.4000", "     0.6000"}));
}

// The INRA nutrient picker over the shipped list: its "Birim" column shows the unit each row takes in
// the ration ("UF/kg" of UFV as "UFV/Gün", DCAD as "mEq/Gün"); "Hep. Seç" adds the first LysDI, MetDI
// and HisDI rows (shares of PDI) and a notice names the g/kg rows of the same names that were not added.
TEST(DialogWalk, TheInraNutrientPickerShowsRationUnitsAndNamesTheRowsItLeavesOut) {
    navo::test::TempDir dir;
    for (const char* table : {"IFUSKUMAD.DBF", "IFUSBMDESC.DBF"})
        std::filesystem::copy_file(std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / table, dir.path() / table);
    navo::test::ScriptedPrompter prompter;
    ASSERT_TRUE(navo::REFMATCRYPT3(dir.path(), prompter));
    prompter.messages.clear();
    navo::RationProblem p;
    p.setNutrientSystem(navo::NutrientSystem::Inra);

    navo::test::whenModal<navo::INRA_BBESMADEKLE_DLG>([](navo::INRA_BBESMADEKLE_DLG* d) {
        const std::pair<QString, QString> shown[] = {{"UFV", "UFV/Gün"},  {"UEB", "UEB/Gün"},
                                                     {"DCAD", "mEq/Gün"}, {"FLref", "UE/kg"},
                                                     {"Ca", "g/Gün"},     {"bFVc", "oran"}};
        for (const auto& [name, unit] : shown) {
            bool found = false;
            for (int r = 0; r < d->grid()->rowCount() && !found; ++r)
                if (cell(d->grid(), r, 2) == name) {
                    found = true;
                    EXPECT_EQ(cell(d->grid(), r, 3), unit) << name.toStdString();
                }
            EXPECT_TRUE(found) << name.toStdString();
        }
        buttonOf(d, "Hep. Seç ")->click();
        buttonOf(d, "Ekle ")->click();
    });
    navo::ReferenceMatrixServers servers(prompter, dir.path());
    navo::QtNutrientPicker picker(nullptr, true);
    navo::QtNameMatcher matcher(nullptr);
    ASSERT_EQ(navo::addNutrientsFromLibrary(p, servers, picker, matcher), 1);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text,
              "Listede aynı adla daha önce yer aldıkları için şu satırlar eklenmedi: "
              "LysDI (g/Gün), HisDI (g/Gün), MetDI (g/Gün).");
    const auto& names = p.nutrientNames();
    const auto lys = std::find(names.begin(), names.end(), "LysDI");
    ASSERT_NE(lys, names.end());
    EXPECT_EQ(p.nutrientUnits()[static_cast<std::size_t>(lys - names.begin())], "%PDI");
}
