// A user's walk from the shell: Rapor > INRA-BM İhtiyaçları Raporu, "Iskarta İnek", the form's first
// choices confirmed, and the report pad showing the cow's 6.59 UFV; cancelled forms write nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <fstream>

#include "../../common/dialog_driver.h"
#include "../../windows/grid_typing.h"
#include "../report_walk_fixture.h"
#include "core/nutrition/inra/inra_frame.h"
#include "ui/nutrition/inra/inra_beef_cow_dialog.h"
#include "ui/nutrition/inra/inra_cull_cow_dialog.h"
#include "ui/nutrition/inra/inra_ewe_dialog.h"
#include "ui/nutrition/inra/inra_kind_chooser.h"
#include "ui/nutrition/inra/inra_type_dialog.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

class InraReportWalk : public test::ReportWalk {};

// Types `text` into a field and moves the focus on, as a user leaves it.
void typeInto(QWidget* next, QLineEdit* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
    next->setFocus();
    QApplication::processEvents();
}

TEST_F(InraReportWalk, TheCullCowsReportOpensInThePad) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    QAction* menuItem = shell->action("INRA_NUT_REQ_REP");
    ASSERT_TRUE(menuItem);
    ASSERT_TRUE(menuItem->isEnabled());

    bool chooserSeen = false, formSeen = false;
    test::whenModal<InraTypeDialog>([&](InraTypeDialog* d) {
        chooserSeen = true;
        d->button(4)->click();
        test::whenModal<InraCullCowDialog>([&](InraCullCowDialog* f) {
            formSeen = true;
            test::walkShot(*f, "inra_cull_cow_form");
            f->okButton()->click();
        });
        d->okButton()->click();
    });
    menuItem->trigger();
    EXPECT_TRUE(chooserSeen && formSeen);

    const fs::path file = session.folders.tempDataFolder() / kInraCullCowReportFile;
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("NET ENERJİ İHTİYACI (UFV):             6.59 (UFV/Gün)"), std::string::npos);
    EXPECT_EQ(session.lastReport.cLastReportFile, file.string());
    EXPECT_TRUE(padShows("6.59 (UFV/Gün)"));
    test::walkShot(*shell, "inra_cull_cow_report_pad");
}

// A dry open suckler cow of 650 kg gaining 0.5 kg a day: her phosphorus for maintenance (10.22 g
// absorbable, 17.04 g), her sodium (9.75 g and 0.7 g for the gain) and the inputs that chose them in
// the report pad.
TEST_F(InraReportWalk, TheSucklerCowsReportShowsHerPhosphorusAndSodium) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    test::whenModal<InraTypeDialog>([&](InraTypeDialog* d) {
        d->button(2)->click();
        test::whenModal<InraBeefCowDialog>([&](InraBeefCowDialog* f) {
            using B = InraBeefCowDialog::Field;
            typeInto(f->okButton(), f->field(B::Weight), "650");
            typeInto(f->okButton(), f->field(B::Gain), "0,5");
            typeInto(f->okButton(), f->field(B::Milk), "0");
            typeInto(f->okButton(), f->field(B::Gestation), "0");
            test::walkShot(*f, "inra_suckler_cow_form");
            f->okButton()->click();
        });
        d->okButton()->click();
    });
    shell->action("INRA_NUT_REQ_REP")->trigger();
    const fs::path file = session.folders.tempDataFolder() / kInraBeefCowReportFile;
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto lineOf = [&text](const std::string& label) {
        const auto at = text.find("       " + label);
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\r', at) - at);
    };
    EXPECT_NE(lineOf("FOSFOR İHTİYACI (P):").find(" 17.04 (g/Gün)"), std::string::npos);
    EXPECT_NE(lineOf("FOSFOR (Emilebilir) İHTİYACI (P):").find(" 10.22 (g/Gün)"), std::string::npos);
    EXPECT_NE(lineOf("SODYUM İHTİYACI (Na):").find(" 10.45 (g/Gün)"), std::string::npos);
    // Every input that chose a figure, the form's defaults included; no suckling calf without a date.
    EXPECT_NE(lineOf("GEBELİK SÜRESİ:").find("  0.00 (Gün)"), std::string::npos);
    EXPECT_NE(lineOf("LAKTASYON SAYISI (Parite):").find("Birden fazla"), std::string::npos);
    EXPECT_NE(lineOf("AKTİVİTE:").find("İçeride"), std::string::npos);
    EXPECT_NE(lineOf("BUZAĞI DOĞUM AĞIRLIĞI:").find(" 47.00 (Kg)"), std::string::npos);
    EXPECT_NE(lineOf("BUZAĞI DOĞUM TARİHİ:").find("Yok"), std::string::npos);
    EXPECT_TRUE(padShows("17.04 (g/Gün)"));
    EXPECT_TRUE(padShows("47.00 (Kg)"));
    test::walkShot(*shell, "inra_suckler_cow_report_pad");
}

TEST_F(InraReportWalk, CancelWritesNothing) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    test::whenModal<InraTypeDialog>([](InraTypeDialog* d) { d->cancelButton()->click(); });
    shell->action("INRA_NUT_REQ_REP")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(prompter.messages.empty());

    test::whenModal<InraTypeDialog>([](InraTypeDialog* d) {
        d->button(4)->click();
        test::whenModal<InraCullCowDialog>([](InraCullCowDialog* f) { f->cancelButton()->click(); });
        d->okButton()->click();
    });
    shell->action("INRA_NUT_REQ_REP")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(fs::exists(session.folders.tempDataFolder() / kInraCullCowReportFile));

    // The sheep are built: their chooser leads to the ewe's form, whose cancel writes nothing either.
    bool eweFormSeen = false;
    test::whenModal<InraTypeDialog>([&](InraTypeDialog* d) {
        d->button(5)->click();
        test::whenModal<InraKindChooser>([&](InraKindChooser* c) {
            test::whenModal<InraEweDialog>([&](InraEweDialog* f) {
                eweFormSeen = true;
                f->cancelButton()->click();
            });
            c->firstButton()->click();
        });
        d->okButton()->click();
    });
    shell->action("INRA_NUT_REQ_REP")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(eweFormSeen);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(fs::exists(session.folders.tempDataFolder() / kInraDairyEweReportFile));
}

}  // namespace
}  // namespace navo
