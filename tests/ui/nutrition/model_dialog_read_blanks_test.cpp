// A blank is no value: every number box a requirement model's animal reads, and every list a number is
// typed into, emptied by keys in a dialog that otherwise describes an animal the model takes, keeps the
// dialog open at OK with the box named ("... girilmedi"), in every form and every state of its animal
// (type, grazing, milk, intake state), whether the focus is still in the box or has left it: no box
// fills itself with a figure the user did not type (a condition score, a ration's TDN). The boxes whose
// blank is taken are listed with their reason: a box the animal does not read, the NRC 2001 lactose
// ("girilmedi" in the box: not given); and the NRC 1989 energy concentration, whose label says it is
// taken at 1.00 when empty. The same table types one decimal too many into every box: refused by name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "support/scripted_prompter.h"
#include "ui/nutrition/inra/inra_beef_cow_dialog.h"
#include "ui/nutrition/inra/inra_dairy_cow_dialog.h"
#include "ui/nutrition/inra/inra_ewe_dialog.h"
#include "ui/nutrition/inra/inra_goat_dialog.h"
#include "ui/nutrition/inra/inra_grow_finish_dialogs.h"
#include "ui/nutrition/inra/inra_young_goat_dialog.h"
#include "ui/nutrition/nasem/nasem_animal_dialog.h"
#include "ui/nutrition/nrc/beef_dialogs.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"
#include "ui/nutrition/nrc/nrc89_dialogs.h"

namespace navo {
namespace {

using P1 = Nrc2001Page1;
using P2 = Nrc2001Page2;
using P3 = Nrc2001Page3;
using C = NasemControl;

// One form in one state of its animal: the dialog made and filled so that OK takes it, and the boxes of
// it whose blank OK takes.
struct Case {
    std::string name;
    std::function<std::unique_ptr<FormDialog>(Prompter&)> make;
    std::function<std::vector<QWidget*>(FormDialog&)> taken = [](FormDialog&) {
        return std::vector<QWidget*>{};
    };
};

template <class D>
D& as(FormDialog& d) {
    return static_cast<D&>(d);
}

// ---- NRC 1989: the dialog opened on a remembered animal, as the ration's record opens it.

Case nrc89(const char* name, Nrc89Animal type, std::vector<std::string> items) {
    return {name, [type, items](Prompter& p) {
                return std::make_unique<Nrc89AnimalDialog>(nullptr, p, type, items);
            }};
}

// ---- NRC 2001: the pages of a remembered animal.

Nrc2001PageValues nrc2001Animal(const char* type) {
    auto v = nrc2001DefaultPages();
    v[0][P1::Type] = type;
    for (auto [item, text] : {std::pair{P1::Age, "60"}, {P1::Weight, "650"}, {P1::DaysPregnant, "200"}})
        v[0][item] = text;
    v[1][P2::MatureWeight] = "680";
    v[1][P2::BirthWeight] = "42.0";
    return v;
}

Case nrc2001(std::string name, Nrc2001PageValues v, bool lactose = false) {
    return {std::move(name),
            [v](Prompter& p) { return std::make_unique<Nrc2001Dialog>(nullptr, p, nrc2001Remembered(v)); },
            [lactose](FormDialog& d) {
                return lactose ? std::vector<QWidget*>{as<Nrc2001Dialog>(d).control(1, P2::MilkLactose)}
                               : std::vector<QWidget*>{};
            }};
}

Nrc2001PageValues grazing2001(Nrc2001PageValues v, bool walk) {
    v[2][P3::NotGrazing] = ".F.";
    v[2][P3::Grazing] = ".T.";
    if (walk) {
        v[2][P3::Distance] = "1000";
        v[2][P3::Trips] = "2";
    }
    return v;
}

std::vector<Case> nrc2001Cases() {
    auto lactating = nrc2001Animal("1");
    for (auto [item, text] :
         {std::pair{P1::DaysPregnant, "0"}, {P1::DaysInMilk, "140"}, {P1::Lactation, "3"}})
        lactating[0][item] = text;
    lactating[1][P2::MilkYield] = "30.0";
    lactating[1][P2::MilkFat] = "3.50";
    auto dry = nrc2001Animal("2");
    auto heifer = nrc2001Animal("3");
    heifer[0][P1::Age] = "15";
    heifer[0][P1::Weight] = "400";
    heifer[0][P1::DaysPregnant] = "0";
    heifer[0][P1::Gain] = "700";
    auto calf = nrc2001DefaultPages();
    calf[0][P1::Type] = "4";
    calf[0][P1::Gain] = "500";
    calf[0][P1::CalfWeight] = "60.0";
    return {nrc2001("NRC 2001 lactating cow", lactating, true),
            nrc2001("NRC 2001 grazing lactating cow", grazing2001(lactating, true), true),
            nrc2001("NRC 2001 dry cow", dry),
            nrc2001("NRC 2001 grazing dry cow", grazing2001(dry, true)),
            nrc2001("NRC 2001 heifer", heifer),
            nrc2001("NRC 2001 grazing heifer", grazing2001(heifer, false)),
            nrc2001("NRC 2001 calf", calf)};
}

// ---- NRC 2000 beef: the remembered pages of a 350 kg steer, a 350 kg heifer, a 700 kg bull, or a 550 kg
// cow 180 days pregnant and 56 days in milk; housed, or grazing 10 ha of 1000 kg DM/ha with 10 others.

std::array<std::vector<std::string>, 4> beefPages(BeefAnimal type, bool grazing) {
    std::array<std::vector<std::string>, 4> pages = {
        std::vector<std::string>{"10", "2", "350.0", "5", "550.0", "1.2", "1", ".T.", ".F.", ".F.", "1", "1",
                                 "1"},
        std::vector<std::string>{"1", grazing ? ".F." : ".T.", grazing ? ".T." : ".F.", "1", "10.00",
                                 "1000.0", "60.00", "3", "3", "1", "100", "70", "10"},
        std::vector<std::string>{"1", "20", "20", "1", "1", "1", "1", "1", "1"},
        {}};
    if (type == BeefAnimal::BreedingBull)
        pages[0] = {"30", "1", "700.0", "5", "1000.0", "0.5", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    if (beefHasPage4(type)) {
        pages[0] = {"60", "4", "550.0", "5", "600.0", "0.2", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
        pages[3] = {"180", "56", "3", "8.00", "8", "30", "4.01", "3.40", "8.30", "15", "12.00", "31.00"};
    }
    if (type == BeefAnimal::BreedingHeifer)
        pages[0] = {"15", "3", "350.0", "5", "500.0", "0.6", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    return pages;
}

std::vector<Case> beefCases() {
    std::vector<Case> cases;
    for (BeefAnimal type : {BeefAnimal::GrowFinish, BeefAnimal::LactatingCow, BeefAnimal::DryCow,
                            BeefAnimal::BreedingHeifer, BeefAnimal::BreedingBull})
        for (bool grazing : {false, true})
            cases.push_back({std::string("beef ") + kBeefTypeCaptions[static_cast<std::size_t>(type) - 1] +
                                 (grazing ? ", grazing" : ""),
                             [type, grazing](Prompter& p) {
                                 return std::make_unique<BeefInputDialog>(nullptr, p, type,
                                                                          beefPages(type, grazing));
                             }});
    return cases;
}

// ---- INRA: the forms filled as a user types them.

template <class D, class F>
void fill(D& d, std::initializer_list<std::pair<F, const char*>> values) {
    for (const auto& [field, text] : values) d.field(field)->setFieldText(text);
}

std::vector<Case> inraCases() {
    using DC = InraDairyCowField;
    using BC = InraBeefCowField;
    using E = InraEweField;
    using G = InraDairyGoatField;
    using Y = InraYoungGoatField;
    const auto dairyCow = [](bool dry) {
        return [dry](Prompter& p) {
            auto d = std::make_unique<InraDairyCowDialog>(nullptr, p);
            fill<InraDairyCowDialog, DC>(
                *d, {{DC::Weight, "650"}, {DC::MilkYield, dry ? "0" : "30"}, {DC::Week, "20"}});
            if (dry) d->dryButton()->click();
            return d;
        };
    };
    return {
        {"INRA dairy cow in milk", dairyCow(false)},
        {"INRA dry dairy cow", dairyCow(true),
         [](FormDialog& d) {
             // A dry cow gives no milk: her milk's fat and protein are not read.
             auto& cow = as<InraDairyCowDialog>(d);
             return std::vector<QWidget*>{cow.field(DC::Fat), cow.field(DC::Protein)};
         }},
        {"INRA suckler cow",
         [](Prompter& p) {
             auto d = std::make_unique<InraBeefCowDialog>(nullptr, p, CalendarDay{2024, 5, 1});
             fill<InraBeefCowDialog, BC>(
                 *d, {{BC::Weight, "600"}, {BC::Gain, "0"}, {BC::Milk, "8"}, {BC::Gestation, "100"}});
             return d;
         }},
        {"INRA grow-finish",
         [](Prompter& p) {
             auto d = std::make_unique<InraGrowFinishAnimalDialog>(nullptr, p, 1, std::string("Charolais"));
             d->ageField()->setFieldText("12");
             d->weightField()->setFieldText("400");
             d->gainField()->setFieldText("1.0");
             return d;
         }},
        {"INRA ewe without lambs",
         [](Prompter& p) {
             auto d = std::make_unique<InraEweDialog>(nullptr, p);
             fill<InraEweDialog, E>(*d, {{E::LiveWeight, "60"},
                                         {E::MatureWeight, "70"},
                                         {E::MilkYield, "0"},
                                         {E::DaysInMilk, "0"},
                                         {E::WeeksToLambing, "0"},
                                         {E::LitterSize, "0"},
                                         {E::LitterWeight, "0"},
                                         {E::LitterGain, "0"}});
             return d;
         },
         [](FormDialog& d) {
             // Without lambs she is not pregnant: a blank weeks to lambing is none, as its message says;
             // the litter's weight and gain and her milk's fat and protein (no milk) are not read.
             auto& ewe = as<InraEweDialog>(d);
             return std::vector<QWidget*>{ewe.field(E::WeeksToLambing), ewe.field(E::LitterWeight),
                                          ewe.field(E::LitterGain), ewe.field(E::MilkFat),
                                          ewe.field(E::MilkProtein)};
         }},
        {"INRA suckling ewe without milk",
         [](Prompter& p) {
             // Her litter's gain stands for her milk: its fat and protein and her days in milk are read.
             auto d = std::make_unique<InraEweDialog>(nullptr, p);
             fill<InraEweDialog, E>(*d, {{E::LiveWeight, "60"},
                                         {E::DailyGain, "50"},
                                         {E::MatureWeight, "70"},
                                         {E::MilkYield, "0"},
                                         {E::DaysInMilk, "20"},
                                         {E::WeeksToLambing, "0"},
                                         {E::LitterGain, "0.40"}});
             return d;
         }},
        {"INRA milked ewe without a litter gaining",
         [](Prompter& p) {
             // Her days in milk choose her capacity (at the litter gain her milk stands for): read.
             auto d = std::make_unique<InraEweDialog>(nullptr, p);
             fill<InraEweDialog, E>(*d, {{E::LiveWeight, "60"},
                                         {E::MilkYield, "2"},
                                         {E::DaysInMilk, "60"},
                                         {E::WeeksToLambing, "0"},
                                         {E::LitterGain, "0"}});
             d->weanedBox()->setChecked(true);
             return d;
         }},
        {"INRA dairy goat",
         [](Prompter& p) {
             auto d = std::make_unique<InraDairyGoatDialog>(nullptr, p);
             fill<InraDairyGoatDialog, G>(*d, {{G::Age, "36"},
                                               {G::LiveWeight, "60"},
                                               {G::MilkYield, "0"},
                                               {G::LactationWeek, "0"},
                                               {G::GestationDays, "0"}});
             return d;
         },
         [](FormDialog& d) {
             auto& goat = as<InraDairyGoatDialog>(d);  // no milk: its fat and protein are not read
             return std::vector<QWidget*>{goat.field(G::MilkFat), goat.field(G::MilkProtein)};
         }},
        {"INRA young goat",
         [](Prompter& p) {
             auto d = std::make_unique<InraYoungGoatDialog>(nullptr, p);
             fill<InraYoungGoatDialog, Y>(
                 *d, {{Y::Age, "8"}, {Y::LiveWeight, "30"}, {Y::DailyGain, "0.1"}, {Y::AdultWeight, "60"}});
             return d;
         }},
    };
}

// ---- NASEM: the dialog's defaults of a type, filled where they are blank.

void choose(NasemAnimalDialog& d, const char* type) {
    auto* list = qobject_cast<QComboBox*>(d.control(C::CB_ANITYPE));
    const int index = list->findText(QString::fromUtf8(type));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

Case nasem(std::string name, std::function<void(NasemAnimalDialog&)> describe,
           std::vector<C> taken = {C::SLE_TMILKED_PERDAY}) {
    return {std::move(name),
            [describe](Prompter& p) {
                auto d = std::make_unique<NasemAnimalDialog>(nullptr, p, nullptr);
                describe(*d);
                return d;
            },
            [taken](FormDialog& d) {
                std::vector<QWidget*> boxes;
                for (C c : taken) boxes.push_back(as<NasemAnimalDialog>(d).control(c));
                return boxes;
            }};
}

void set(NasemAnimalDialog& d, std::initializer_list<std::pair<C, const char*>> values) {
    for (const auto& [c, text] : values) d.box(c)->setText(text);
}

void grazeNasem(NasemAnimalDialog& d) {
    qobject_cast<QAbstractButton*>(d.control(C::RB_GRAZING))->click();
    set(d, {{C::SLE_DFPMILKING, "1"}, {C::SLE_OWTRIP, "2"}});
}

std::vector<Case> nasemCases() {
    // Boxes a type does not read that the dialog still keeps open for it: the milkings a day (no figure
    // reads them), a calf's first-calving age and calf birth weight, the share of first-parity cows of
    // "Diğer" (its parity is fixed).
    const auto cow = [](NasemAnimalDialog& d) { set(d, {{C::SLE_CBWEIGHT, "44"}}); };
    const auto dry = [](NasemAnimalDialog& d) {
        choose(d, "Kurudaki İnek");
        set(d, {{C::SLE_CBWEIGHT, "44"}});
    };
    const auto other = [cow](NasemAnimalDialog& d) {
        cow(d);
        choose(d, "Diğer");
    };
    return {
        nasem("NASEM lactating cow", cow),
        nasem("NASEM grazing lactating cow",
              [cow](NasemAnimalDialog& d) {
                  cow(d);
                  grazeNasem(d);
              }),
        nasem("NASEM dry cow", dry, {}),
        nasem("NASEM grazing dry cow",
              [dry](NasemAnimalDialog& d) {
                  dry(d);
                  grazeNasem(d);
              },
              {}),
        nasem("NASEM heifer",
              [](NasemAnimalDialog& d) {
                  choose(d, "Düve");
                  set(d, {{C::SLE_CBWEIGHT, "44"}, {C::SLE_GRATE, "0.8"}, {C::SLE_BWEIGHT, "400"}});
              },
              {}),
        nasem("NASEM calf",
              [](NasemAnimalDialog& d) {
                  choose(d, "Buzağı");
                  set(d, {{C::SLE_AGE, "2"}, {C::SLE_BWEIGHT, "80"}, {C::SLE_GRATE, "0.6"}});
              },
              {C::SLE_FCALAGE, C::SLE_CBWEIGHT}),
        nasem("NASEM other giving milk", other, {C::SLE_PFPARITY, C::SLE_TMILKED_PERDAY}),
        nasem("NASEM other giving no milk",
              [other](NasemAnimalDialog& d) {
                  other(d);
                  set(d, {{C::SLE_MPROD, "0"}});
              },
              {C::SLE_PFPARITY, C::SLE_TMILKED_PERDAY, C::SLE_MILKFAT, C::SLE_CRUDEOREAL_PROT,
               C::SLE_MLACTOSE, C::SLE_CRUDEOREAL_PROT2}),
        nasem("NASEM grazing other after a calf",
              [](NasemAnimalDialog& d) {
                  // A calf leaves most boxes closed and blank: "Diğer" opens what it reads, to be filled.
                  choose(d, "Buzağı");
                  choose(d, "Diğer");
                  set(d, {{C::SLE_AGE, "30"},
                          {C::SLE_BWEIGHT, "500"},
                          {C::SLE_CSCORE, "3"},
                          {C::SLE_DIMILK, "0"},
                          {C::SLE_DPREGNANT, "0"},
                          {C::SLE_CBWEIGHT, "40"},
                          {C::SLE_GRATE, "0.2"},
                          {C::SLE_BRES_RRATE, "0"},
                          {C::SLE_MPROD, "0"}});
                  grazeNasem(d);
              },
              {C::SLE_MILKFAT, C::SLE_CRUDEOREAL_PROT, C::SLE_MLACTOSE, C::SLE_CRUDEOREAL_PROT2}),
    };
}

std::vector<Case> allCases() {
    std::vector<Case> cases = {
        nrc89("NRC 1989 growing", Nrc89Animal::Growing, {"1.00", "300.00", "700.00", "1"}),
        nrc89("NRC 1989 cow, intake state 1", Nrc89Animal::Cow,
              {"1.00", "600.00", "30.00", "3.50", "0", "2", "", "", "1"}),
        nrc89("NRC 1989 cow, intake state 2", Nrc89Animal::Cow,
              {"1.00", "600.00", "30.00", "3.50", "0", "2", "0.90", "", "2"}),
        nrc89("NRC 1989 cow, intake state 3", Nrc89Animal::Cow,
              {"1.00", "600.00", "30.00", "3.50", "0", "2", "", "0.50", "3"}),
        nrc89("NRC 1989 bull", Nrc89Animal::Bull, {"1.00", "800.00"}),
    };
    for (auto group : {nrc2001Cases(), beefCases(), inraCases(), nasemCases()})
        for (auto& c : group) cases.push_back(std::move(c));
    return cases;
}

// Empties a box as a user does: its own handlers see the change.
void empty(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
}

// The boxes of a dialog a user types a number into, in a fixed order: its number boxes, then the typed
// boxes of its lists.
std::vector<QLineEdit*> typedBoxes(FormDialog& d) {
    std::vector<QLineEdit*> boxes;
    for (auto* box : d.findChildren<ModelNumberEdit*>()) boxes.push_back(box);
    for (auto* list : d.findChildren<QComboBox*>())
        if (list->isEditable()) boxes.push_back(list->lineEdit());
    return boxes;
}

// The box, or the list it types into, holds the focus.
bool focusedOn(QLineEdit* box) {
    QWidget* focus = QApplication::focusWidget();
    return focus == box || (focus && focus == box->parentWidget() && qobject_cast<QComboBox*>(focus));
}

// What is checked of one typed box: the case's dialog, made anew with its own prompter and shown, the box
// and its place among the typed boxes, and whether OK is to be pressed with the focus still in the box or
// once the box is left.
struct OneBox {
    FormDialog& dialog;
    QLineEdit* box;
    std::size_t index;
    bool left;
    test::ScriptedPrompter& prompter;
};

// Runs `check` on every typed box of the case's form, focus in it and left.
void forEveryBox(const Case& c, const std::function<void(OneBox)>& check) {
    test::ScriptedPrompter counting;
    const auto boxes = typedBoxes(*c.make(counting)).size();
    for (std::size_t i = 0; i < boxes; ++i)
        for (const bool left : {false, true}) {
            test::ScriptedPrompter prompter;
            const auto d = c.make(prompter);
            d->show();
            check({*d, typedBoxes(*d)[i], i, left, prompter});
        }
}

TEST(ModelDialogReadBlanks, EveryBoxTheAnimalReadsIsRefusedBlankByName) {
    for (const Case& c : allCases()) {
        SCOPED_TRACE(c.name);
        {
            test::ScriptedPrompter prompter;
            const auto d = c.make(prompter);
            d->show();
            d->okButton()->click();
            EXPECT_EQ(d->result(), QDialog::Accepted)
                << (prompter.messages.empty() ? std::string() : prompter.last().text);
            if (d->result() != QDialog::Accepted) continue;
        }
        forEveryBox(c, [&c](OneBox one) {
            auto& [d, box, i, left, prompter] = one;
            if (!box->isEnabled()) return;  // a closed box is not the user's
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            const auto taken = c.taken(d);
            const bool takes = std::ranges::find(taken, box) != taken.end();
            const auto* number = qobject_cast<ModelNumberEdit*>(box);
            const std::string fill = number ? number->rule().emptyText : std::string();
            const std::string name = box->toolTip().toStdString() + " " +
                                     (number ? number->rule().caption : std::string("list")) +
                                     (left ? ", left" : ", focus in it");
            empty(box);
            if (left) d.okButton()->setFocus();  // as a click on OK leaves it
            d.okButton()->click();
            if (!fill.empty()) {
                // The one box that fills itself says so on its label, and fills alike either way.
                EXPECT_EQ(d.result(), QDialog::Accepted) << "box " << i << " " << name;
                EXPECT_EQ(box->text().toStdString(), fill) << "box " << i << " " << name;
                return;
            }
            if (takes) {
                EXPECT_EQ(d.result(), QDialog::Accepted) << "box " << i << " " << name;
                return;
            }
            if (d.result() == QDialog::Accepted) {
                ADD_FAILURE() << "box " << i << " " << name << " taken blank";
                return;
            }
            EXPECT_TRUE(box->text().trimmed().isEmpty())
                << "box " << i << " " << name << " filled with " << box->text().toStdString();
            EXPECT_TRUE(focusedOn(box)) << "box " << i << " " << name;
            if (prompter.messages.empty()) {
                ADD_FAILURE() << "box " << i << " " << name << " kept the dialog open without a word";
                return;
            }
            EXPECT_NE(prompter.last().text.find(" girilmedi"), std::string::npos)
                << "box " << i << " " << name << ": " << prompter.last().text;
        });
    }
}

// The condition scores that once filled themselves (NRC 2001 with 3, beef with 5), the NRC 2001 ration's
// TDN (its first item) and a NASEM heifer's temperature (22 °C), cleared: each named at OK with its range,
// focus in the box or left.
TEST(ModelDialogReadBlanks, TheBoxesThatOnceFilledThemselvesAreNamedAtOk) {
    struct Row {
        const char* form;  // a case of allCases()
        std::function<QLineEdit*(FormDialog&)> box;
        const char* message;
    };
    const Row rows[] = {
        {"NRC 2001 dry cow",
         [](FormDialog& d) {
             return qobject_cast<QLineEdit*>(as<Nrc2001Dialog>(d).control(0, P1::Condition));
         },
         "Kondüsyon skoru girilmedi: 1 ile 5 arasında bir tam sayı giriniz!"},
        {"NRC 2001 lactating cow",
         [](FormDialog& d) {
             return qobject_cast<QComboBox*>(as<Nrc2001Dialog>(d).control(2, P3::Tdn))->lineEdit();
         },
         "Rasyon TSBM oranı girilmedi: 50.00 ile 90.00 arasında bir değer giriniz!"},
        {"beef Kurudaki İnek",
         [](FormDialog& d) -> QLineEdit* { return as<BeefInputDialog>(d).field(1, kP1Condition); },
         "Kondüsyon skoru girilmedi: 1 ile 9 arasında bir tam sayı giriniz!"},
        {"NASEM heifer",
         [](FormDialog& d) {
             return qobject_cast<QLineEdit*>(as<NasemAnimalDialog>(d).control(C::SLE_TEMP));
         },
         "Çevre Sıcaklığı (°C) girilmedi: -50.00 ile 55.00 arasında bir değer giriniz!"},
    };
    const auto cases = allCases();
    for (const Row& row : rows)
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(row.form) + (left ? ", left" : ", focus in it"));
            const auto made =
                std::ranges::find_if(cases, [&row](const Case& c) { return c.name == row.form; });
            ASSERT_NE(made, cases.end());
            test::ScriptedPrompter prompter;
            const auto d = made->make(prompter);
            d->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
            QLineEdit* box = row.box(*d);
            ASSERT_TRUE(box);
            empty(box);
            if (left) d->okButton()->setFocus();
            EXPECT_TRUE(box->text().isEmpty());
            d->okButton()->click();
            EXPECT_NE(d->result(), QDialog::Accepted);
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_EQ(prompter.last().text, row.message);
            EXPECT_EQ(prompter.last().kind, MessageKind::Warning);
            EXPECT_TRUE(focusedOn(box));
            EXPECT_TRUE(box->text().isEmpty());
        }
}

// The blanks a user met taken as 0, each in the form and state that read it: OK names the box with its
// range, brings its page forward and gives it the focus.
TEST(ModelDialogReadBlanks, TheBlanksOnceTakenAsZeroAreNamedAtOk) {
    struct Row {
        const char* form;  // a case of allCases()
        std::function<QWidget*(FormDialog&)> box;
        const char* message;
    };
    const auto nasemBox = [](C c) {
        return [c](FormDialog& d) -> QWidget* { return as<NasemAnimalDialog>(d).control(c); };
    };
    const auto nrc2001Box = [](int page, std::size_t item) {
        return [page, item](FormDialog& d) { return as<Nrc2001Dialog>(d).control(page, item); };
    };
    const auto beefBox = [](int page, std::size_t item) {
        return [page, item](FormDialog& d) -> QWidget* { return as<BeefInputDialog>(d).field(page, item); };
    };
    const auto nrc89Box = [](std::size_t item) {
        return [item](FormDialog& d) -> QWidget* { return as<Nrc89AnimalDialog>(d).field(item); };
    };
    const Row rows[] = {
        {"NASEM other giving milk", nasemBox(C::SLE_MILKFAT),
         "Süt Yağı (%) girilmedi: 1.50 ile 9.00 arasında bir değer giriniz!"},
        {"NASEM other giving milk", nasemBox(C::SLE_CRUDEOREAL_PROT),
         "Süt Proteini (%) girilmedi: 1.50 ile 7.00 arasında bir değer giriniz!"},
        {"NASEM other giving milk", nasemBox(C::SLE_CRUDEOREAL_PROT2),
         "Süt Proteini DSO (kg/305 gün) girilmedi: 100.00 ile 600.00 arasında bir değer giriniz!"},
        {"NASEM other giving milk", nasemBox(C::SLE_CSCORE),
         "Kondüsyon Skoru girilmedi: 1.00 ile 5.00 arasında bir değer giriniz!"},
        {"NASEM other giving milk", nasemBox(C::SLE_FCALAGE),
         "İlkine Buzağılama Yaşı (ay) girilmedi: 18.00 ile 60.00 arasında bir değer giriniz!"},
        {"NASEM other giving milk", nasemBox(C::SLE_CBWEIGHT),
         "Buzağı Doğum Ağırlığı (kg) girilmedi: 15.00 ile 80.00 arasında bir değer giriniz!"},
        {"NASEM dry cow", nasemBox(C::SLE_TEMP),
         "Çevre Sıcaklığı (°C) girilmedi: -50.00 ile 55.00 arasında bir değer giriniz!"},
        {"beef Kurudaki İnek", beefBox(4, kP4DaysPregnant),
         "Gebelikte süre girilmedi: 0 ile 282 arasında bir tam sayı giriniz!"},
        {"beef Damızlık Düve", beefBox(4, kP4DaysPregnant),
         "Gebelikte süre girilmedi: 0 ile 282 arasında bir tam sayı giriniz!"},
        {"NRC 2001 dry cow", nrc2001Box(2, P3::HairDepth),
         "Kıl derinliği (cm) girilmedi: 0.00 ile 5.00 arasında bir değer giriniz!"},
        {"NRC 2001 lactating cow", nrc2001Box(2, P3::HairDepth),
         "Kıl derinliği (cm) girilmedi: 0.00 ile 5.00 arasında bir değer giriniz!"},
        {"NRC 2001 lactating cow", nrc2001Box(2, P3::WindSpeed),
         "Rüzgar hızı (km/saat) girilmedi: 0 ile 100 arasında bir tam sayı giriniz!"},
        {"NRC 2001 grazing dry cow", nrc2001Box(2, P3::Trips),
         "Tek yönlü gidiş (adet/gün) girilmedi: 0 ile 10 arasında bir tam sayı giriniz!"},
        {"NRC 1989 cow, intake state 1", nrc89Box(2),
         "Süt verimi girilmedi: 0.00 ile 66.00 arasında bir değer giriniz!"},
        {"NRC 1989 cow, intake state 1", nrc89Box(4),
         "Gebelikte gün girilmedi: 0 ile 282 arasında bir tam sayı giriniz!"},
    };
    const auto cases = allCases();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.form) + ": " + row.message);
        const auto made = std::ranges::find_if(cases, [&row](const Case& c) { return c.name == row.form; });
        ASSERT_NE(made, cases.end());
        test::ScriptedPrompter prompter;
        const auto d = made->make(prompter);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        auto* box = qobject_cast<QLineEdit*>(row.box(*d));
        ASSERT_TRUE(box);
        empty(box);
        d->okButton()->setFocus();  // the box is left, as a click on OK leaves it
        d->okButton()->click();
        EXPECT_NE(d->result(), QDialog::Accepted);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, row.message);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_TRUE(box->isVisible());  // its page is shown
    }
}

// Every number box a model's animal reads, and every list a number is typed into, takes one decimal more
// than it holds (a gain of 1.295 where it holds 2, 45.56 kg where it holds 1, 2.5 months in a box of whole
// months): OK refuses it by name, saying how many decimals the box holds, with the focus in the box and
// the figure as typed, never cut to one the user did not type. Whether the focus is still in the box or
// has left it.
TEST(ModelDialogReadBlanks, OneDecimalTooManyIsRefusedByNameInEveryBox) {
    for (const Case& c : allCases()) {
        SCOPED_TRACE(c.name);
        forEveryBox(c, [&c](OneBox one) {
            auto& [d, box, i, left, prompter] = one;
            const TypedNumber shown = readTypedNumber(box->text().toStdString(), NumberSign::Signed,
                                                      std::nullopt, NumberUnit::PerCent);
            // A closed or a blank box; and 0, which in many boxes means none (no milk): a figure there
            // would describe another animal.
            if (!box->isEnabled() || !shown.ok() || shown.value == 0) return;
            const auto taken = c.taken(d);
            if (std::ranges::find(taken, box) != taken.end()) return;  // not read
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            const auto* number = qobject_cast<ModelNumberEdit*>(box);
            const unsigned held = number ? number->rule().decimals : kTypedListDecimals;
            // The figure shown with one decimal more: a 1 after the box's own.
            const QString typed =
                QString::fromStdString(formatFixed(shown.value, held) + (held == 0 ? ".5" : "1"));
            const std::string name = box->toolTip().toStdString() + " " +
                                     (number ? number->rule().caption : std::string("list")) + " " +
                                     typed.toStdString() + (left ? ", left" : ", focus in it");
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, typed);
            if (left) d.okButton()->setFocus();
            d.okButton()->click();
            if (d.result() == QDialog::Accepted) {
                ADD_FAILURE() << "box " << i << " " << name << " taken";
                return;
            }
            ASSERT_FALSE(prompter.messages.empty()) << "box " << i << " " << name;
            const std::string& said = prompter.last().text;
            const std::string holds = held == 0 ? " bir tam sayı olmalıdır"
                                                : " en çok " + std::to_string(held) + " ondalık hane alır: ";
            EXPECT_NE(said.find(holds), std::string::npos) << "box " << i << " " << name << ": " << said;
            EXPECT_TRUE(focusedOn(box)) << "box " << i << " " << name;
            EXPECT_EQ(box->text(), typed) << "box " << i << " " << name;
        });
    }
}

}  // namespace
}  // namespace navo
