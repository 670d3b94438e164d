// A user's walk in the nutrient window of an INRA ration: "INRA-BM İhtiyaç Tahminleri", "Sütçü İnek";
// cancelling the cow's form leaves the ration as it was, saving it sets the limits of the ration's
// per-kg nutrients; a pregnancy past week 41 is refused by Return and by Escape's "Evet"; a dry open
// suckler cow brings her phosphorus and sodium. "Koyun", "Süt Veren / Emziren": a ewe ten weeks before
// lambing gets her needs without any of pregnancy, and the animal description says what chose them,
// its first nine lines in the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "../../common/dialog_driver.h"
#include "../../windows/grid_typing.h"
#include "../../windows/shell_fixture.h"
#include "core/entry/nutrient_fixture.h"
#include "core/nutrition/inra/inra_beef_cow.h"
#include "core/nutrition/inra/inra_dairy_cow.h"
#include "core/nutrition/model_number.h"
#include "ui/nutrition/inra/inra_beef_cow_dialog.h"
#include "ui/nutrition/inra/inra_dairy_cow_dialog.h"
#include "ui/nutrition/inra/inra_ewe_dialog.h"
#include "ui/nutrition/inra/inra_kind_chooser.h"
#include "ui/nutrition/inra/inra_type_dialog.h"
#include "ui/windows/animal_description_panel.h"
#include "ui/windows/nutrient_window.h"

namespace navo {
namespace {

class InraNutrientWalk : public test::ShellFixture {
  protected:
    InraNutrientWalk() {
        makeShell();
        session.problem.replaceData(test::nutrientRation(
            {{"KMT", "Kg/Kg"}, {"UFL", "UF/kg", "", "5"}, {"PDI", "g/kg"}, {"Ca", "g/kg"}, {"UEL", "UE/kg"}},
            {}, navo::NutrientSystem::Inra));
        startShell(1200, 700);
    }
};

void typeInto(QLineEdit* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
}

TEST_F(InraNutrientWalk, CancelLeavesTheRationAndSavingSetsItsLimits) {
    auto* w = openChild<BBM_GIR_WIN>("BBM_GIR_WIN", SSHELLWINDOW::ChildShow::Tiled);
    ASSERT_NE(w, nullptr);
    session.problem.clearChanged(ProblemPart::Nutrients);
    const auto before = session.problem.nutrientCell(1, NutrientColumn::Lower);

    test::whenModal<InraTypeDialog>([](InraTypeDialog* d) {
        test::whenModal<InraDairyCowDialog>([](InraDairyCowDialog* f) { f->cancelButton()->click(); });
        d->okButton()->click();
    });
    w->BM_REQ_CALC();
    EXPECT_EQ(session.problem.nutrientCell(1, NutrientColumn::Lower), before);
    EXPECT_FALSE(session.problem.lNutrientsChanged());
    EXPECT_TRUE(session.problem.animalDesc().empty());

    test::whenModal<InraTypeDialog>([](InraTypeDialog* d) {
        test::walkShot(*d, "inra_type_chooser");
        test::whenModal<InraDairyCowDialog>([](InraDairyCowDialog* f) {
            using F = InraDairyCowDialog::Field;
            typeInto(f->field(F::Weight), "650");
            typeInto(f->field(F::MilkYield), "30");
            typeInto(f->field(F::Week), "20");
            test::walkShot(*f, "inra_dairy_cow_form");
            f->saveButton()->click();
        });
        d->okButton()->click();
    });
    prompter.queue(Answer::Yes);  // the ration holds a limit: asked first
    w->BM_REQ_CALC();
    InraDairyCowInputs cow;
    cow.nBodyWeight = 650;
    cow.nMilkYield = 30;
    cow.nLactationWeek = 20;
    const auto needs = computeInraDairyCow(cow);
    EXPECT_EQ(session.problem.nutrientCell(0, NutrientColumn::Lower), "     16.250");
    EXPECT_EQ(session.problem.nutrientCell(1, NutrientColumn::Lower), requirementCell(needs.nUflTotal));
    EXPECT_EQ(session.problem.nutrientCell(2, NutrientColumn::Lower), requirementCell(needs.nPdiTotal));
    EXPECT_EQ(session.problem.nutrientCell(3, NutrientColumn::Lower), requirementCell(needs.nCaTotal));
    EXPECT_EQ(session.problem.nutrientCell(4, NutrientColumn::Upper), requirementCell(needs.nIntakeCapacity));
    // Fourteen lines: the nine above the grid, then the inputs that chose the figures besides them.
    const auto& lines = session.problem.animalDesc();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines.front(), "TİPİ: GEBE/SÜT VEREN İNEK");
    EXPECT_EQ(lines[10], "LAKTASYON SÜRESİ (Hafta): 20.0");
    EXPECT_EQ(lines[11], "TOHUMLAMA / AŞIM (Hafta): 13.0");
    EXPECT_EQ(lines[12], "AKTİVİTE: Ahırda: bağlı");
    EXPECT_EQ(lines[13], "BUZAĞI DOĞUM AĞIRLIĞI (Kg): 42.0");
    EXPECT_TRUE(session.problem.lNutrientsChanged());
    test::walkShot(*shell, "inra_nutrient_window_after");
}

class InraMineralWalk : public test::ShellFixture {
  protected:
    InraMineralWalk() {
        makeShell();
        session.problem.replaceData(test::nutrientRation(
            {{"UFL", "UFL/Gün"}, {"PABS", "g/Gün"}, {"NA", "g/Gün"}}, {}, navo::NutrientSystem::Inra));
        startShell(1200, 700);
    }
};

TEST_F(InraMineralWalk, AWeekPastFortyOneIsRefusedAndTheCowsBringTheirMinerals) {
    auto* w = openChild<BBM_GIR_WIN>("BBM_GIR_WIN", SSHELLWINDOW::ChildShow::Tiled);
    ASSERT_NE(w, nullptr);
    using F = InraDairyCowDialog::Field;
    // The form's messages are the program's own message boxes: their texts, in turn.
    std::vector<QString> boxes;
    const auto answer = [&boxes](QMessageBox::StandardButton button) {
        test::whenModal<QMessageBox>([&boxes, button](QMessageBox* m) {
            boxes.push_back(m->text());
            m->button(button)->click();
        });
    };
    bool refusedTwice = false;
    test::whenModal<InraTypeDialog>([&](InraTypeDialog* d) {
        test::whenModal<InraDairyCowDialog>([&](InraDairyCowDialog* f) {
            typeInto(f->field(F::Weight), "650");
            typeInto(f->field(F::MilkYield), "30");
            typeInto(f->field(F::Week), "54");  // inseminated in week 13: pregnancy week 42
            f->saveButton()->setFocus();
            answer(QMessageBox::Ok);
            QTest::keyClick(f->saveButton(), Qt::Key_Return);
            // Escape asks whether to save; "Evet" runs the same check, which refuses again.
            test::whenModal<QMessageBox>([&](QMessageBox* m) {
                boxes.push_back(m->text());
                answer(QMessageBox::Ok);
                m->button(QMessageBox::Yes)->click();
            });
            QTest::keyClick(f, Qt::Key_Escape);
            refusedTwice = f->isVisible();
            typeInto(f->field(F::Week), "20");  // week 8
            f->saveButton()->click();
        });
        d->okButton()->click();
    });
    w->BM_REQ_CALC();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(refusedTwice);
    EXPECT_TRUE(boxes[0].contains("Laktasyon (hafta) ve Tohumlama / aşım (hafta)"));
    EXPECT_TRUE(boxes[1].contains("Kaydetmek istiyor musunuz?"));
    EXPECT_EQ(boxes[2], boxes[0]);
    // Eight weeks pregnant with 30 kg of milk: the milking cow's sodium, 0.023 × 650 + 0.45 × 30.
    EXPECT_EQ(session.problem.nutrientCell(2, NutrientColumn::Lower), requirementCell(28.45));

    prompter.queue(Answer::Yes);  // the ration holds limits now: asked first
    test::whenModal<InraTypeDialog>([](InraTypeDialog* d) {
        d->button(2)->click();
        test::whenModal<InraBeefCowDialog>([](InraBeefCowDialog* f) {
            using B = InraBeefCowDialog::Field;
            typeInto(f->field(B::Weight), "650");
            typeInto(f->field(B::Gain), "0,5");
            typeInto(f->field(B::Milk), "0");
            typeInto(f->field(B::Gestation), "0");
            f->okButton()->click();
        });
        d->okButton()->click();
    });
    w->BM_REQ_CALC();
    InraBeefCowInputs cow;
    cow.nLiveWeight = 650;
    cow.nDailyGain = 0.5;
    const auto needs = computeInraBeefCow(cow);
    EXPECT_NEAR(needs.nPAbsorbable, 10.221, 5e-4);
    EXPECT_EQ(session.problem.nutrientCell(1, NutrientColumn::Lower), "     10.221");
    EXPECT_EQ(session.problem.nutrientCell(2, NutrientColumn::Lower), requirementCell(needs.nSodium));
    EXPECT_EQ(session.problem.animalDesc().front(), "TİPİ: ETÇİ IRK İNEK");
    test::walkShot(*shell, "inra_suckler_cow_minerals");
}

TEST_F(InraNutrientWalk, AEweTenWeeksBeforeLambingGetsNoPregnancyNeeds) {
    auto* w = openChild<BBM_GIR_WIN>("BBM_GIR_WIN", SSHELLWINDOW::ChildShow::Tiled);
    ASSERT_NE(w, nullptr);
    bool formSeen = false;
    test::whenModal<InraTypeDialog>([&](InraTypeDialog* d) {
        d->button(5)->click();
        test::whenModal<InraKindChooser>([&](InraKindChooser* c) {
            test::whenModal<InraEweDialog>([&](InraEweDialog* f) {
                formSeen = true;
                using F = InraEweDialog::Field;
                // Housed, lambs not weaned; the form's own 8 kg litter of 2 lambs and condition 2.5.
                typeInto(f->field(F::LiveWeight), "65");
                typeInto(f->field(F::MatureWeight), "70");
                typeInto(f->field(F::MilkYield), "0");
                typeInto(f->field(F::DaysInMilk), "0");
                typeInto(f->field(F::WeeksToLambing), "10");
                typeInto(f->field(F::LitterGain), "0");
                test::walkShot(*f, "inra_ewe_form_ten_weeks");
                f->okButton()->click();
            });
            c->firstButton()->click();
        });
        d->okButton()->click();
    });
    prompter.queue(Answer::Yes);  // the ration holds a limit: asked first
    w->BM_REQ_CALC();
    ASSERT_TRUE(formSeen);
    // Maintenance 0.790 alone: dry, she has no lactation term; calcium 2.535 g absorbable, 6.34 g.
    EXPECT_EQ(session.problem.nutrientCell(1, NutrientColumn::Lower), "      0.790");
    EXPECT_EQ(session.problem.nutrientCell(3, NutrientColumn::Lower), "      6.340");
    const auto& lines = session.problem.animalDesc();
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines.front(), "TİPİ: SÜT VEREN/EMZİREN KOYUN");
    EXPECT_EQ(lines[8], "LAK. GÜN SAYISI (Gün): —");  // neither milked nor suckling: greyed, not read
    EXPECT_EQ(lines[9], "KUZULAR SÜTTEN KESİLDİ: Hayır");
    EXPECT_EQ(lines[10], "DOĞUMA KALAN SÜRE (Hafta): 10.0");
    EXPECT_EQ(lines[11], "BATIN ARTIŞI (Kg/Gün): 0.000");
    EXPECT_EQ(lines[12], "DOĞUMDA BATIN AĞIRLIĞI (Kg): 8.00");
    EXPECT_EQ(lines[13], "BATINDA KUZU SAYISI (Adet): 2.00");
    EXPECT_EQ(lines[14], "OTLAMA MESAFESİ: İçeride");
    // The window keeps its nine lines; the rest are the viewer's and the reports'.
    EXPECT_EQ(w->animalPanel()->line(8).toStdString(), lines[8]);
}

}  // namespace
}  // namespace navo
