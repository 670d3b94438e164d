/*
 * Checks how a cow, heifer or calf described as numbered text items becomes the numeric inputs of
 * the NASEM nutrition model. The tests start from one complete description, override a few items
 * and follow the result through three stages: conversion to a NasemAnimal, the initial state built
 * from animal, feeds, shares and prices, and the run, which reports either a result or a typed
 * failure. Further tests cover the single-line text form of a description and the check for items
 * left blank. Nothing is shared between tests, since each builds its own description and input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "core/nutrition/nasem/nasem_animal_form.h"
#include "nasem_fixture.h"

namespace navo {
namespace {

// A lactating Holstein cow as the dialog describes it, with these items changed.
AnimalDescription described(std::initializer_list<std::pair<std::size_t, std::string>> changes = {}) {
    // The position in this array is the item number minus one, and the tests refer to items by
    // number, so an entry added or removed in the middle shifts the meaning of each later
    // override. Numbers keep their leading blanks and flags are ".T." or ".F.", so the conversion
    // has to cope with padded text.
    const char* items[] = {"Süt Veren İnek",
                           "Holstein",
                           "        682",
                           ".T.",
                           "         60",
                           "        650",
                           "       3.00",
                           "         33",
                           "        100",
                           "         24",
                           "        150",
                           "         20",
                           ".F.",
                           "Hiçbiri",
                           "          0",
                           "          0",
                           "         43",
                           ".F.",
                           "       0.00",
                           "       0.00",
                           "      35.00",
                           "          2",
                           ".T.",
                           "       3.80",
                           ".F.",
                           ".T.",
                           "       3.10",
                           "       4.85",
                           ".F.",
                           ".T.",
                           "        500"};
    AnimalDescription d;
    // Items are numbered from 1, hence the shift by one. The array must hold at least kItems
    // entries, or this loop reads past its end.
    for (std::size_t n = 1; n <= AnimalDescription::kItems; ++n) d.set(n, items[n - 1]);
    // Applied after the defaults so that an override replaces the default text; if a number is
    // listed twice, the later entry is set last.
    for (const auto& [n, text] : changes) d.set(n, text);
    return d;
}

TEST(NasemAnimal, DescriptionBecomesModelInputs) {
    struct Case {
        std::string type, parityShare;
        const char* statePhys;
        double parity;
    };
    // Item 8 is a percentage that lowers parity from 2 towards 1 for a lactating cow: 33 gives 2 -
    // 0.33 = 1.67, and 150 counts as 100 and gives 1. "Diğer" stays at 2 despite its 33, while a
    // heifer and a calf get 0. A type outside the known names, such as "Koç", is passed through
    // unchanged as the state.
    const Case cases[] = {
        {"Düve", "33", "Heifer", 0},
        {"Buzağı", "33", "Calf", 0},
        {"Süt Veren İnek", "33", "Lactating Cow", 1.67},
        {"Kurudaki İnek", "0", "Dry Cow", 2},
        {"Süt Veren İnek", "150", "Lactating Cow", 1},
        {"Diğer", "33", "Other", 2},
        {"Koç", "33", "Koç", 2},
    };
    for (const Case& c : cases) {
        const NasemAnimal a = nasemAnimalFrom(described({{1, c.type}, {8, c.parityShare}}));
        EXPECT_EQ(a.An_StatePhys, c.statePhys) << c.type;
        EXPECT_NEAR(a.An_Parity_rl, c.parity, 1e-12) << c.type;
    }
    const NasemAnimal a = nasemAnimalFrom(described());
    EXPECT_EQ(a.An_Breed, "Holstein");
    // Item 5 is an age in months, converted at 30.5 days a month: 60 months become 1830 days.
    EXPECT_EQ(a.An_AgeDay, 60 * 30.5);
    EXPECT_EQ(a.An_BW, 650);
    EXPECT_EQ(a.Trg_MilkProd, 35);
    EXPECT_NEAR(a.Trg_MilkTPp, 3.1, 1e-12);
    EXPECT_NEAR(a.An_305RHA_MlkTP, 500, 1e-12);
    EXPECT_EQ(a.An_GestLength, 283);
}

// The walk to the parlour is read only while the animal grazes, and only for the types whose dialog
// opens "Otluyor" (the cows and "Diğer"): a heifer or a calf marked grazing in an edited file walks
// nowhere.
TEST(NasemAnimal, WalkToTheParlourOnlyWhenGrazing) {
    // Items 14 to 16 are filled in on purpose, so the zeros below can come only from the grazing
    // flag in item 13 being off.
    const NasemAnimal housed = nasemAnimalFrom(described({{13, ".F."}, {14, "Orta"}, {15, "3"}, {16, "2"}}));
    EXPECT_EQ(housed.Env_Grazing, 0);
    EXPECT_EQ(housed.Env_Topo, 0);
    EXPECT_EQ(housed.Env_DistParlor, 0);
    EXPECT_EQ(housed.Env_TripsParlor, 0);
    for (const char* type : {"Süt Veren İnek", "Kurudaki İnek", "Diğer", "Düve", "Buzağı"}) {
        // The expected side of the rule: with the same items, the heifer and the calf must get
        // zeros throughout, while the other types get the values typed and 200 for "Orta".
        const bool grazes = std::string(type) != "Düve" && std::string(type) != "Buzağı";
        const NasemAnimal grazing =
            nasemAnimalFrom(described({{1, type}, {13, ".T."}, {14, "Orta"}, {15, "3"}, {16, "2"}}));
        EXPECT_EQ(grazing.Env_Grazing, grazes ? 1 : 0) << type;
        EXPECT_EQ(grazing.Env_Topo, grazes ? 200 : 0) << type;
        EXPECT_EQ(grazing.Env_DistParlor, grazes ? 3 : 0) << type;
        EXPECT_EQ(grazing.Env_TripsParlor, grazes ? 2 : 0) << type;
    }
}

TEST(NasemAnimal, NumbersAndCrudeMilkProtein) {
    EXPECT_EQ(nasemAnimalFrom(described({{5, "      24.00"}})).An_AgeDay, 732);
    EXPECT_EQ(nasemAnimalFrom(described({{6, ".T."}})).An_BW, 0);  // a flag in a number's place
    EXPECT_EQ(nasemAnimalFrom(described({{6, "           "}})).An_BW, 0);
    // Turning items 25 and 29 on, and 26 and 30 off, marks both protein figures as crude. Each is
    // then scaled by 0.95: 3.1 becomes 2.945 and 500 becomes 475.
    const NasemAnimal crude =
        nasemAnimalFrom(described({{25, ".T."}, {26, ".F."}, {29, ".T."}, {30, ".F."}}));
    EXPECT_NEAR(crude.Trg_MilkTPp, 3.1 * 0.95, 1e-12);
    EXPECT_NEAR(crude.An_305RHA_MlkTP, 475, 1e-9);
}

// A temperature is read as typed, and a blank one as no figure: the run refuses it by name for every type
// that reads it, a heifer's too (no temperature is guessed for her).
TEST(NasemAnimal, ABlankTemperatureIsNoFigure) {
    struct Case {
        const char* type;
        const char* temperature;
        double read;
        bool refused;
    };
    const Case cases[] = {
        {"Düve", "       5.00", 5, false},
        {"Düve", "       0.00", 0, false},  // typed: a cold barn
        {"Düve", "           ", 0, true},   // stored while her box was closed
        {"Düve", "", 0, true},
        {"Kurudaki İnek", "           ", 0, true},
        {"Buzağı", "           ", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.temperature + "'");
        const AnimalDescription animal = described({{1, c.type}, {12, c.temperature}});
        // A blank and a typed 0.00 both read as 0 here, so the number alone cannot tell them
        // apart; only nasemBlankProblem, which looks at the text, can.
        EXPECT_EQ(nasemAnimalFrom(animal).Env_TempCurr, c.read);
        const auto blank = nasemBlankProblem(animal);
        // Stops the test on a mismatch, so past the next line the optional is known to hold a
        // problem.
        ASSERT_EQ(blank.has_value(), c.refused);
        if (!blank) continue;
        EXPECT_EQ(blank->item, 12u);
        EXPECT_EQ(blank->message,
                  "Çevre Sıcaklığı (°C) girilmedi: -50.00 ile 55.00 arasında bir değer giriniz!");
    }
}

TEST(NasemAnimal, TextFormRoundTrip) {
    AnimalDescription d = described({{25, ".F."}, {26, ".T."}});
    // The items array counts from 0, so index 21 is item 22. A missing item is an empty optional,
    // which the text form writes as nil.
    d.items[21].reset();  // item 22 missing
    const std::string text = animalDescriptionText(d);
    EXPECT_TRUE(text.starts_with("Süt Veren İnek,Holstein,        682,.T.,")) << text;
    EXPECT_NE(text.find(",nil,"), std::string::npos);
    EXPECT_EQ(text.back(), ',');
    // The blanks added around the whole line must not end up in the first or last item, or the
    // comparison with the original items would fail.
    const auto back = animalDescriptionFromText("  " + text + "  ");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->items, d.items);
    EXPECT_FALSE(back->items[21]);
    // "nil" with blanks around, as a hand-edited file may hold it, is a missing item too, as the writer
    // (which trims every item) writes it back.
    std::string spaced = text;
    spaced.replace(spaced.find(",nil,"), 5, ", nil ,");
    EXPECT_FALSE(animalDescriptionFromText(spaced)->items[21]);

    // The item count must match exactly: three items are too few, and one extra after a complete
    // line is too many.
    EXPECT_FALSE(animalDescriptionFromText("a,b,c,"));
    EXPECT_FALSE(animalDescriptionFromText(text + "x,"));
}

// Builds one identical feed and one price for each share, so the three lists agree in length and a
// test can upset one of them deliberately.
NasemInput inputFor(const AnimalDescription& d, std::vector<double> shares) {
    NasemInput in;
    in.animal = d;
    in.intake = 20;
    for (std::size_t i = 0; i < shares.size(); ++i) {
        in.feeds.push_back(test::nasemFeed("Enerji Kaynağı", 100, {{FdCode::Fd_CP, 10}}));
        in.prices.push_back(1.5);
    }
    // Moved only after the loop, which still reads the size of shares on each pass.
    in.shares = std::move(shares);
    return in;
}

TEST(NasemSetUp, DaysPregnantAgeAndShares) {
    struct Case {
        std::string gestation;
        double expected;
    };
    // The last accepted day is 293, ten past the gestation length of 283. Anything above, below
    // zero or blank counts as not pregnant and gives 0 instead of an error.
    for (const Case& c : {Case{"-5", 0}, Case{"", 0}, Case{"293", 293}, Case{"294", 0}}) {
        const auto s = nasemInitialState(inputFor(described({{11, c.gestation}}), {1}));
        ASSERT_TRUE(std::holds_alternative<NasemState>(s));
        EXPECT_EQ(std::get<NasemState>(s).animal.An_GestDay, c.expected) << c.gestation;
    }

    // Both animals keep the lactating cow type, so the lower critical temperature here follows age
    // alone: 6 months are 183 days and give 5, half a month is 15.25 days and gives 15.
    const auto young = std::get<NasemState>(nasemInitialState(inputFor(described({{5, "6"}}), {1})));
    EXPECT_EQ(young.animal.An_AgeDay, 183);
    EXPECT_EQ(young.v.An_TempLowCrit, 5);
    const auto newborn = std::get<NasemState>(nasemInitialState(inputFor(described({{5, "0.5"}}), {1})));
    EXPECT_EQ(newborn.animal.An_AgeDay, 15.25);
    EXPECT_EQ(newborn.v.An_TempLowCrit, 15);

    NasemInput in = inputFor(described(), {60, 30, 10});
    in.prices = {1.23456789, 2, 3};
    const auto s = std::get<NasemState>(nasemInitialState(in));
    // Shares are turned into fractions of the diet, so 60 of a total of 100 becomes 0.6.
    EXPECT_NEAR(s.feeds[0].Fd_DMInp, 0.6, 1e-15);
    EXPECT_NEAR(s.feeds[1].Fd_DMInp, 0.3, 1e-15);
    EXPECT_NEAR(s.feeds[2].Fd_DMInp, 0.1, 1e-15);
    // Compared exactly, because the price has to reach the state without rounding.
    EXPECT_EQ(s.feeds[0].feed.Fd_Price, 1.23456789);
    EXPECT_EQ(s.state, AnimalState::LactatingCow);
    // Metabolic body weight is body weight to the power 0.75, about 128.7 for 650.
    EXPECT_NEAR(s.v.An_MBW, std::pow(650.0, 0.75), 1e-9);
}

TEST(NasemSetUp, InputsTheModelCannotRunOn) {
    struct Case {
        const char* what;
        NasemInput input;
        NasemError error;
    };
    NasemInput mismatch = inputFor(described(), {1, 1});
    mismatch.shares.pop_back();
    NasemInput priceless = inputFor(described(), {1, 1});
    priceless.prices.pop_back();
    // The intake is given in the input, so asking for an equation to predict it is refused as an
    // unsupported option.
    NasemInput intakeEqn = inputFor(described(), {1});
    intakeEqn.options.DMIn_eqn = 1;
    const Case cases[] = {
        {"three feeds, two shares", mismatch, NasemError::CountMismatch},
        {"a price missing", priceless, NasemError::CountMismatch},
        {"no shares", inputFor(described(), {0, 0}), NasemError::NoShares},
        {"no body weight", inputFor(described({{6, "0"}}), {1}), NasemError::NoBodyWeight},
        {"no mature weight", inputFor(described({{3, ""}}), {1}), NasemError::NoMatureBodyWeight},
        {"predicted intake", intakeEqn, NasemError::UnsupportedOption},
        // A calf stored while her dialog kept the growth rate closed: never judged at no gain.
        {"calf without growth rate",
         inputFor(described({{1, "Buzağı"}, {5, "3"}, {6, "60"}, {19, "           "}}), {1}),
         NasemError::NoCalfGrowth},
        {"calf heavier than any calf",
         inputFor(described({{1, "Buzağı"}, {5, "3"}, {6, "     150.01"}, {19, "0.60"}}), {1}),
         NasemError::AnimalOutOfRange},
    };
    // A refusal must come back as a NasemFailure with the expected code and a message that is not
    // empty, so the user can be told what to correct.
    for (const Case& c : cases) {
        const NasemRun run = runNasem(c.input);
        ASSERT_TRUE(std::holds_alternative<NasemFailure>(run)) << c.what;
        EXPECT_EQ(std::get<NasemFailure>(run).error, c.error)
            << c.what << ": " << std::get<NasemFailure>(run).message;
        EXPECT_FALSE(std::get<NasemFailure>(run).message.empty());
    }
    // A calf with a gain of 0 typed runs: only the blank box is refused.
    EXPECT_TRUE(std::holds_alternative<NasemResult>(
        runNasem(inputFor(described({{1, "Buzağı"}, {5, "3"}, {6, "60"}, {19, "       0.00"}}), {1}))));
}

}  // namespace
}  // namespace navo
