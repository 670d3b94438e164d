// A user's walks from the shell: Rapor > INRA-BM İhtiyaçları Raporu, "Koyun", "Büyüyen / Besi", 40 kg at
// 400 g/day, and the report pad showing the lamb's 170.00 g PDI; "Süt Veren / Emziren", a ewe milked
// with her lambs not marked weaned, and the report showing her milk's energy and what chose it, her
// litter and her grazing; a suckling ewe without a milk yield, and her report taking it from her litter;
// "Keçi", "Süt Veren/Gebe": a goat past her ranges refused, then her report naming her pregnancy, and a
// cancelled form writing nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <fstream>
#include <functional>
#include <string>

#include "../../common/dialog_driver.h"
#include "../../windows/grid_typing.h"
#include "../report_walk_fixture.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/inra/inra_frame.h"
#include "ui/nutrition/inra/inra_ewe_dialog.h"
#include "ui/nutrition/inra/inra_goat_dialog.h"
#include "ui/nutrition/inra/inra_kind_chooser.h"
#include "ui/nutrition/inra/inra_lamb_dialog.h"
#include "ui/nutrition/inra/inra_type_dialog.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

class InraSheepGoatWalk : public test::ReportWalk {
  protected:
    // Rapor > INRA-BM İhtiyaçları Raporu, "Koyun", "Süt Veren / Emziren": `fill` describes the ewe in her
    // form and confirms it. The report the model wrote, or empty when it wrote none.
    std::string eweReport(const std::function<void(InraEweDialog*)>& fill) {
        shell = startApplication(session, prompter, {"navo-qvz"}, options);
        EXPECT_TRUE(shell);
        if (!shell) return {};
        bool formSeen = false;
        test::whenModal<InraTypeDialog>([&](InraTypeDialog* d) {
            d->button(5)->click();
            test::whenModal<InraKindChooser>([&](InraKindChooser* c) {
                test::whenModal<InraEweDialog>([&](InraEweDialog* f) {
                    formSeen = true;
                    fill(f);
                });
                c->firstButton()->click();
            });
            d->okButton()->click();
        });
        shell->action("INRA_NUT_REQ_REP")->trigger();
        EXPECT_TRUE(formSeen);
        std::ifstream in(session.folders.tempDataFolder() / kInraDairyEweReportFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// Types `text` over what the ewe form's `field` holds, as a user does.
void typeInto(InraEweDialog* f, InraEweDialog::Field field, const char* text) {
    f->field(field)->setFocus();
    f->field(field)->selectAll();
    QTest::keyClicks(f->field(field), text);
}

TEST_F(InraSheepGoatWalk, TheLambsReportOpensInThePad) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    QAction* menuItem = shell->action("INRA_NUT_REQ_REP");
    ASSERT_TRUE(menuItem);

    bool formSeen = false;
    test::whenModal<InraTypeDialog>([&](InraTypeDialog* d) {
        d->button(5)->click();
        test::whenModal<InraKindChooser>([&](InraKindChooser* c) {
            test::walkShot(*c, "inra_sheep_chooser");
            test::whenModal<InraLambDialog>([&](InraLambDialog* f) {
                formSeen = true;
                f->weightBox()->setCurrentText("40");
                f->gainBox()->setCurrentText("400");
                test::walkShot(*f, "inra_lamb_form");
                f->okButton()->click();
            });
            c->secondButton()->click();
        });
        d->okButton()->click();
    });
    menuItem->trigger();
    EXPECT_TRUE(formSeen);

    const fs::path file = session.folders.tempDataFolder() / kInraLambReportFile;
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("  170.00 (g/Gün)"), std::string::npos);
    EXPECT_TRUE(padShows("170.00 (g/Gün)"));
    EXPECT_TRUE(prompter.messages.empty());
    test::walkShot(*shell, "inra_lamb_report_pad");
}

TEST_F(InraSheepGoatWalk, AMilkedEwesReportShowsWhatChoseHerFigures) {
    using F = InraEweDialog::Field;
    const std::string text = eweReport([](InraEweDialog* f) {
        // 2 l a day at 70 and 55 g/l, no litter gain, the box "weaned" left empty: her days in milk
        // choose her capacity, at the litter gain her milk stands for; without a gain no figure of hers
        // reads her mature weight, greyed.
        typeInto(f, F::LiveWeight, "60");
        typeInto(f, F::MilkYield, "2");
        typeInto(f, F::MilkFat, "70");
        typeInto(f, F::MilkProtein, "55");
        typeInto(f, F::WeeksToLambing, "0");
        typeInto(f, F::LitterGain, "0");
        EXPECT_TRUE(f->field(F::DaysInMilk)->isEnabled());
        typeInto(f, F::DaysInMilk, "60");
        EXPECT_FALSE(f->field(F::MatureWeight)->isEnabled());
        EXPECT_FALSE(f->weanedBox()->isChecked());
        f->okButton()->click();
    });
    // Maintenance 0.74376 and her milk's 1.3115: the milk measures her lactation; open, she has no
    // pregnancy term.
    EXPECT_NE(text.find("NET ENERJİ İHTİYACI (UFL):               2.06 (UFL/Gün)"), std::string::npos);
    const auto line = [](const std::string& label, const std::string& value) {
        return "       " + padRight(label, 37) + value;
    };
    EXPECT_NE(text.find(line("LAKTASYON GÜN SAYISI: ", "   60.00 (gün)")), std::string::npos);
    EXPECT_NE(text.find(line("ERGİN AĞIRLIK: ", "       —")), std::string::npos);
    // Her 1.3115 UFL of milk is the energy of a litter gaining 0.642 kg a day on day 60 (week 9):
    // 1.617 + 0.642 × (3.244 − 1.62) − 0.06 = 2.60 UEM, the day-60 reading of her 2 l.
    EXPECT_NE(text.find("Kapasite: süt veriminin karşılığı batın artışı 0.642 kg/gün, 60. gün okunuşuyla"),
              std::string::npos);
    EXPECT_NE(text.find(line("TÜKETİM KAPASİTESİ (UEM): ", "    2.60 (UEM/Gün)")), std::string::npos);
    EXPECT_NE(text.find("KUZULAR SÜTTEN KESİLDİ:                 Hayır"), std::string::npos);
    EXPECT_NE(text.find("DOĞUMA KALAN SÜRE:                       0.00 (hafta)"), std::string::npos);
    EXPECT_NE(text.find("BATIN AĞIRLIK ARTIŞI:                   0.000 (kg/gün)"), std::string::npos);
    EXPECT_NE(text.find("DOĞUMDA BATIN AĞIRLIĞI:                  8.00 (kg)"), std::string::npos);
    EXPECT_NE(text.find("BATINDA KUZU SAYISI:                     2.00 (adet)"), std::string::npos);
    EXPECT_NE(text.find("OTLAMA MESAFESİ:                      İçeride"), std::string::npos);
    EXPECT_TRUE(padShows("2.06 (UFL/Gün)"));
    EXPECT_TRUE(prompter.messages.empty());
    test::walkShot(*shell, "inra_ewe_report_pad");
}

// "Süt Veren / Emziren", a meat ewe whose milk nobody weighs: 60 kg at condition 3, twins gaining 0.40 kg
// a day on day 20, no milk yield. Her fat and protein open with her litter's gain; the report says her
// yield came from it and gives the calcium of 1.79 l, not a dry ewe's 5.85 g.
TEST_F(InraSheepGoatWalk, ASucklingEwesReportTakesHerMilkFromHerLittersGain) {
    using F = InraEweDialog::Field;
    const std::string text = eweReport([](InraEweDialog* f) {
        typeInto(f, F::LiveWeight, "60");
        typeInto(f, F::Condition, "3");
        typeInto(f, F::MilkYield, "0");
        typeInto(f, F::WeeksToLambing, "0");
        EXPECT_FALSE(f->field(F::MilkFat)->isEnabled());
        typeInto(f, F::LitterGain, "0,40");
        EXPECT_TRUE(f->field(F::MilkFat)->isEnabled());
        EXPECT_TRUE(f->field(F::DaysInMilk)->isEnabled());
        typeInto(f, F::DaysInMilk, "20");
        test::walkShot(*f, "inra_suckling_ewe_form");
        f->okButton()->click();
    });
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_NE(text.find("       Girilen süt verimi 0.00 l/gün; batın artışının karşılığı 1.79 l/gün alındı"),
              std::string::npos);
    const auto line = [](const std::string& label, const std::string& value) {
        return "       " + padRight(label, 37) + value;
    };
    EXPECT_NE(text.find(line("SÜT YAĞ İÇERİĞİ:", "   79.00 (g/Lit)")), std::string::npos);
    EXPECT_NE(text.find(line("KALSİYUM İHTİYACI (Ca): ", "   14.35 (g/Gün)")), std::string::npos);
    EXPECT_NE(text.find(line("TÜKETİM KAPASİTESİ (UEM): ", "    2.17 (UEM/Gün)")), std::string::npos);
    EXPECT_TRUE(padShows("batın artışının karşılığı 1.79 l/gün alındı"));
    test::walkShot(*shell, "inra_suckling_ewe_report_pad");
}

// "Keçi", "Süt Veren/Gebe": "6o" typed for 60 kg and 151 days of pregnancy are refused with the form
// open; 60 kg and 150 days with 3 kids are taken, and the report names the pregnancy and the kids.
TEST_F(InraSheepGoatWalk, AGoatPastHerRangesIsRefusedAndHerReportNamesHerPregnancy) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    bool formSeen = false;
    std::vector<std::string> refusals;
    test::whenModal<InraTypeDialog>([&](InraTypeDialog* d) {
        d->button(6)->click();
        test::whenModal<InraKindChooser>([&](InraKindChooser* c) {
            test::whenModal<InraDairyGoatDialog>([&](InraDairyGoatDialog* f) {
                formSeen = true;
                using F = InraDairyGoatDialog::Field;
                const auto type = [f](F field, const char* text) {
                    f->field(field)->setFocus();
                    f->field(field)->selectAll();
                    QTest::keyClicks(f->field(field), text);
                };
                type(F::Age, "30");
                type(F::LiveWeight, "6o");
                type(F::MilkYield, "1,5");
                type(F::LactationWeek, "8");
                type(F::GestationDays, "151");
                f->kidsBox()->setCurrentIndex(3);
                f->pregnanciesBox()->setCurrentIndex(2);
                f->okButton()->setFocus();
                f->okButton()->click();
                refusals.push_back(prompter.messages.empty() ? "" : prompter.last().text);
                EXPECT_TRUE(f->isVisible());
                EXPECT_EQ(f->focusWidget(), f->field(F::LiveWeight));
                EXPECT_TRUE(f->field(F::LiveWeight)->text().startsWith("6"));  // what was typed stays
                type(F::LiveWeight, "60");
                f->okButton()->setFocus();
                f->okButton()->click();
                refusals.push_back(prompter.last().text);
                EXPECT_TRUE(f->isVisible());
                EXPECT_EQ(f->focusWidget(), f->field(F::GestationDays));
                type(F::GestationDays, "150");
                f->okButton()->setFocus();
                f->okButton()->click();
            });
            c->firstButton()->click();
        });
        d->okButton()->click();
    });
    shell->action("INRA_NUT_REQ_REP")->trigger();
    EXPECT_TRUE(formSeen);
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0], "Canlı ağırlık (kg) 20 ile 120 arasında olmalıdır!");
    EXPECT_EQ(refusals[1],
              "Gebelik süresi (gün) 0 ile 150 arasında olmalıdır! Doğumu geciken keçi için 150 giriniz.");
    EXPECT_EQ(prompter.messages.size(), 2u);

    const fs::path file = session.folders.tempDataFolder() / kInraDairyGoatReportFile;
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("GEBELİK SÜRESİ:                        150.00 (gün)"), std::string::npos);
    EXPECT_NE(text.find("BATINDA OĞLAK SAYISI:                       3 (adet)"), std::string::npos);
    EXPECT_NE(text.find("GEBELİK SAYISI:                             2 (adet)"), std::string::npos);
    EXPECT_NE(text.find("LAKTASYON HAFTASI:                       8.00 (hafta)"), std::string::npos);
    EXPECT_NE(text.find("OTLAMA DURUMU:                        İçeride"), std::string::npos);
    EXPECT_TRUE(padShows("150.00 (gün)"));
    test::walkShot(*shell, "inra_dairy_goat_report_pad");
}

TEST_F(InraSheepGoatWalk, ACancelledGoatFormWritesNothing) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    bool formSeen = false;
    test::whenModal<InraTypeDialog>([&](InraTypeDialog* d) {
        d->button(6)->click();
        test::whenModal<InraKindChooser>([&](InraKindChooser* c) {
            test::whenModal<InraDairyGoatDialog>([&](InraDairyGoatDialog* f) {
                formSeen = true;
                test::walkShot(*f, "inra_dairy_goat_form");
                f->cancelButton()->click();
            });
            c->firstButton()->click();
        });
        d->okButton()->click();
    });
    shell->action("INRA_NUT_REQ_REP")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(formSeen);
    EXPECT_FALSE(fs::exists(session.folders.tempDataFolder() / kInraDairyGoatReportFile));
    EXPECT_TRUE(prompter.messages.empty());
}

}  // namespace
}  // namespace navo
