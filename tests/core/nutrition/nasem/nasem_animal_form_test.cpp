#include "core/nutrition/nasem/nasem_animal_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace navo {
namespace {

using C = NasemControl;

NasemAnimalForm opened() {
    NasemAnimalForm f;
    f.open();
    return f;
}

NasemAnimalForm openedAs(const char* type) {
    NasemAnimalForm f = opened();
    f.select(C::CB_ANITYPE, type);
    return f;
}

TEST(NasemAnimalForm, OpensAsALactatingHolsteinWithEveryPage2ControlOpen) {
    const NasemAnimalForm f = opened();
    EXPECT_EQ(f.text(C::CB_ANITYPE), "Süt Veren İnek");
    EXPECT_EQ(f.text(C::CB_ANIBREED), "Holstein");
    EXPECT_EQ(f.text(C::SLE_MWEIGHT), "700.00");
    EXPECT_EQ(f.text(C::SLE_TEMP), "22.00");
    EXPECT_EQ(f.text(C::SLE_TMILKED_PERDAY), "2.0");
    EXPECT_EQ(f.text(C::SLE_CRUDEOREAL_PROT2), "396.00");
    EXPECT_EQ(f.text(C::CB_TOPOGRAFY), "Hafif");
    EXPECT_FALSE(f.enabled(C::CB_TOPOGRAFY));
    EXPECT_FALSE(f.enabled(C::SLE_DFPMILKING));
    EXPECT_TRUE(f.enabled(C::RB_GRAZING));
    EXPECT_FALSE(f.checked(C::RB_GRAZING));
    EXPECT_TRUE(f.checked(C::RB_NGRAZING));
    EXPECT_TRUE(f.checked(C::RB_RPROTEIN));
    EXPECT_TRUE(f.checked(C::RB_RPROT2));
    // The milkings a day, which no figure reads, are shown greyed.
    for (int i = static_cast<int>(C::SLE_CBWEIGHT); i < static_cast<int>(C::Count); ++i)
        EXPECT_EQ(f.enabled(static_cast<C>(i)), static_cast<C>(i) != C::SLE_TMILKED_PERDAY) << i;
    EXPECT_TRUE(f.check().accepted);
}

struct TypeCase {
    std::vector<const char*> types;  // chosen in this order after opening
    C control;
    std::string text;
    bool enabled;
    bool checked;
};

TEST(NasemAnimalForm, TypeSettings) {
    const std::vector<TypeCase> cases = {
        {{"Düve", "Süt Veren İnek"}, C::SLE_MWEIGHT, "700.00", true, false},
        {{"Düve", "Süt Veren İnek"}, C::SLE_DIMILK, "150.00", true, false},
        {{"Düve", "Süt Veren İnek"}, C::SLE_DPREGNANT, "50.00", true, false},
        {{"Düve", "Süt Veren İnek"}, C::SLE_TEMP, "22", true, false},
        // Back to a lactating cow "Otluyor" opens again and "Otlamıyor" is on.
        {{"Düve", "Süt Veren İnek"}, C::RB_GRAZING, "", true, false},
        {{"Düve", "Süt Veren İnek"}, C::RB_NGRAZING, "", true, true},
        {{"Düve", "Süt Veren İnek"}, C::SLE_CRUDEOREAL_PROT2, "396.00", false, false},
        {{"Düve", "Süt Veren İnek"}, C::RB_CPROTEIN, "", true, true},
        {{"Düve", "Süt Veren İnek"}, C::CB_CMCOMP_FBREED, "", true, true},
        // The milkings a day, which no figure reads, are greyed for every type; a cow in milk shows 2.
        {{"Düve", "Süt Veren İnek"}, C::SLE_TMILKED_PERDAY, "2", false, false},
        {{"Düve", "Diğer"}, C::SLE_TMILKED_PERDAY, "", false, false},
        {{"Düve"}, C::SLE_DPREGNANT, "90.00", true, false},
        // A heifer is given a temperature as the other types are.
        {{"Düve"}, C::SLE_TEMP, "22.00", true, false},
        {{"Düve"}, C::SLE_GRATE, "", true, false},
        {{"Düve"}, C::SLE_BRES_RRATE, "", false, false},
        {{"Düve"}, C::SLE_PFPARITY, "", false, false},
        {{"Kurudaki İnek"}, C::SLE_DPREGNANT, "220.00", true, false},
        {{"Kurudaki İnek"}, C::SLE_BRES_RRATE, "0.00", true, false},
        {{"Kurudaki İnek"}, C::SLE_GRATE, "0.10", true, false},
        {{"Kurudaki İnek"}, C::SLE_MPROD, "", false, false},
        {{"Kurudaki İnek"}, C::RB_CPROTEIN, "", false, true},
        {{"Buzağı"}, C::SLE_AGE, "", true, false},
        {{"Buzağı"}, C::SLE_CSCORE, "", false, false},
        {{"Buzağı"}, C::SLE_TEMP, "22.00", true, false},
        {{"Buzağı"}, C::CB_CBW_MWPARITE, "", false, false},
        // A calf's growth rate is hers to enter: open and blank.
        {{"Buzağı"}, C::SLE_GRATE, "", true, false},
        {{"Kurudaki İnek", "Buzağı"}, C::SLE_GRATE, "", true, false},
        // A calf repletes no reserves: the box is closed as for a heifer.
        {{"Buzağı"}, C::SLE_BRES_RRATE, "", false, false},
        // "Diğer" changes no value: the heifer's settings stay; the boxes its run reads open, those
        // it does not read stay as they were.
        {{"Düve", "Diğer"}, C::SLE_DPREGNANT, "90.00", true, false},
        {{"Düve", "Diğer"}, C::SLE_GRATE, "", true, false},
        {{"Buzağı", "Diğer"}, C::SLE_CSCORE, "", true, false},
        {{"Buzağı", "Diğer"}, C::SLE_DIMILK, "", true, false},
        {{"Buzağı", "Diğer"}, C::SLE_BRES_RRATE, "", true, false},
        {{"Buzağı", "Diğer"}, C::SLE_MPROD, "", true, false},
        {{"Buzağı", "Diğer"}, C::SLE_MILKFAT, "", true, false},
        {{"Buzağı", "Diğer"}, C::SLE_CRUDEOREAL_PROT2, "", true, false},
        {{"Buzağı", "Diğer"}, C::RB_CPROT2, "", true, false},
        {{"Buzağı", "Diğer"}, C::CB_CBW_MWPARITE, "", true, false},
        {{"Buzağı", "Diğer"}, C::SLE_PFPARITY, "", false, false},
        // Its parity is fixed: after a cow, her share of first-parity cows is greyed with what it holds.
        {{"Kurudaki İnek", "Diğer"}, C::SLE_PFPARITY, "33.00", false, false},
        {{"Diğer"}, C::SLE_PFPARITY, "33.00", false, false},
        {{"Buzağı", "Diğer"}, C::SLE_TMILKED_PERDAY, "", false, false},
        {{"Düve", "Diğer"}, C::RB_GRAZING, "", true, false},
        {{"Düve", "Diğer"}, C::SLE_DFPMILKING, "", false, false},
        {{"Buzağı", "Düve"}, C::SLE_TEMP, "22.00", true, false},
    };
    for (const auto& tc : cases) {
        NasemAnimalForm f = opened();
        std::string path;
        for (const char* t : tc.types) {
            f.select(C::CB_ANITYPE, t);
            path += std::string(t) + " > ";
        }
        SCOPED_TRACE(path + std::to_string(static_cast<int>(tc.control)));
        EXPECT_EQ(f.text(tc.control), tc.text);
        EXPECT_EQ(f.enabled(tc.control), tc.enabled);
        EXPECT_EQ(f.checked(tc.control), tc.checked);
    }
}

TEST(NasemAnimalForm, GrazingAcrossTypes) {
    // A calf after a grazing dry cow: "Otluyor" stays on but closed, the walk is blank and closed.
    NasemAnimalForm f = openedAs("Kurudaki İnek");
    f.click(C::RB_GRAZING);
    EXPECT_TRUE(f.enabled(C::CB_TOPOGRAFY));
    f.type(C::SLE_DFPMILKING, "2");
    f.select(C::CB_ANITYPE, "Buzağı");
    EXPECT_TRUE(f.checked(C::RB_GRAZING));
    EXPECT_FALSE(f.enabled(C::RB_GRAZING));
    EXPECT_EQ(f.text(C::SLE_DFPMILKING), "");
    EXPECT_FALSE(f.enabled(C::SLE_DFPMILKING));
    EXPECT_FALSE(f.enabled(C::CB_TOPOGRAFY));
    // "Diğer" after her reads the walk: it opens, blank, with "Otluyor" still on.
    f.select(C::CB_ANITYPE, "Diğer");
    EXPECT_TRUE(f.enabled(C::RB_GRAZING));
    EXPECT_TRUE(f.checked(C::RB_GRAZING));
    EXPECT_TRUE(f.enabled(C::CB_TOPOGRAFY));
    EXPECT_TRUE(f.enabled(C::SLE_OWTRIP));
    EXPECT_EQ(f.text(C::SLE_DFPMILKING), "");

    // A heifer turns grazing off without turning "Otlamıyor" on.
    NasemAnimalForm h = opened();
    h.click(C::RB_GRAZING);
    h.select(C::CB_ANITYPE, "Düve");
    EXPECT_FALSE(h.checked(C::RB_GRAZING));
    EXPECT_FALSE(h.checked(C::RB_NGRAZING));
    EXPECT_EQ(h.toAnimalDescription().item(13), ".F.");

    // "Otlamıyor" clears the walk even when it held values.
    NasemAnimalForm g = opened();
    g.click(C::RB_GRAZING);
    g.type(C::SLE_DFPMILKING, "1.5");
    g.type(C::SLE_OWTRIP, "4");
    g.click(C::RB_NGRAZING);
    EXPECT_EQ(g.text(C::SLE_DFPMILKING), "");
    EXPECT_EQ(g.text(C::SLE_OWTRIP), "");
    EXPECT_FALSE(g.enabled(C::SLE_OWTRIP));
}

TEST(NasemAnimalForm, ChoosingTheShownTypeAgainChangesNothing) {
    NasemAnimalForm f = opened();
    f.type(C::SLE_BWEIGHT, "612");
    f.select(C::CB_ANITYPE, "Süt Veren İnek");
    EXPECT_EQ(f.text(C::SLE_BWEIGHT), "612");
    EXPECT_EQ(f.text(C::SLE_TEMP), "22.00");
}

TEST(NasemAnimalForm, BreedAndComputingBoxes) {
    NasemAnimalForm f = opened();
    f.select(C::CB_ANIBREED, "Jersey");  // box unticked: the weight stays as typed
    EXPECT_EQ(f.text(C::SLE_MWEIGHT), "700.00");
    f.click(C::CB_MW_FBREED);
    EXPECT_EQ(f.text(C::SLE_MWEIGHT), "454.00");
    f.click(C::CB_MW_FBREED);  // unticking changes nothing
    EXPECT_EQ(f.text(C::SLE_MWEIGHT), "454.00");
    EXPECT_TRUE(f.enabled(C::SLE_MWEIGHT));

    // The calf birth weight: 1 decimal from the click, 2 from a breed choice.
    NasemAnimalForm g = opened();
    g.type(C::SLE_MWEIGHT, "682");
    g.click(C::CB_CBW_MWPARITE);
    EXPECT_EQ(g.text(C::SLE_CBWEIGHT), "42.8");
    g.select(C::CB_ANIBREED, "Holstein");
    EXPECT_EQ(g.text(C::SLE_CBWEIGHT), "42.80");

    // An empty mature weight changes nothing.
    NasemAnimalForm e = opened();
    e.type(C::SLE_MWEIGHT, "");
    e.click(C::CB_CBW_MWPARITE);
    EXPECT_EQ(e.text(C::SLE_CBWEIGHT), "44.10");
    e.select(C::CB_ANIBREED, "Ayrshire");
    EXPECT_EQ(e.text(C::SLE_CBWEIGHT), "44.10");

    // The milk-composition box and the protein pairs change no other control.
    NasemAnimalForm m = opened();
    m.click(C::CB_CMCOMP_FBREED);
    EXPECT_TRUE(m.checked(C::CB_CMCOMP_FBREED));
    m.click(C::RB_CPROTEIN);
    EXPECT_TRUE(m.checked(C::RB_CPROTEIN));
    EXPECT_FALSE(m.checked(C::RB_RPROTEIN));
    EXPECT_TRUE(m.checked(C::RB_RPROT2));
}

TEST(NasemAnimalForm, TypingAndLeaving) {
    struct Case {
        C box;
        const char* typed;
        const char* kept;
        const char* left;
    };
    const std::vector<Case> cases = {
        {C::SLE_BWEIGHT, "12,5", "12,5", "12.50"},
        {C::SLE_BWEIGHT, "-650", "-650", "-650"},  // a pasted minus stays, for OK to refuse
        {C::SLE_AGE, "5a4 ", "5a4 ", "5a4 "},      // a pasted text that is no number stays, to be refused
        {C::SLE_AGE, "12 ay", "12 ay", "12 ay"},   // a unit is not pasted with the number
        {C::SLE_AGE, "\u00A012,5\n", "12,5", "12.50"},
        {C::SLE_AGE, "\u00A0", "", ""},
        {C::SLE_TMILKED_PERDAY, "2", "2", "2.0"},
        {C::SLE_OWTRIP, "3.9", "3.9", "3.9"},  // a whole-number field keeps a fraction, for OK to refuse
        {C::SLE_MILKFAT, "3,8", "3,8", "3.80"},
        {C::SLE_MILKFAT, "3.876", "3.876", "3.876"},  // more decimals than 2: never cut, for OK to refuse
        {C::SLE_MILKFAT, "3,8%", "3,8%", "3.80"},     // a field in per cent
        {C::SLE_PFPARITY, "33%", "33%", "33.00"},  // the share of first-parity cows, in per cent
        {C::SLE_TEMP, "", "", ""},
        {C::SLE_TEMP, "-5,5", "-5,5", "-5.50"},  // a cold barn keeps its sign
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        NasemAnimalForm f = opened();
        EXPECT_EQ(f.type(c.box, c.typed), c.kept);
        EXPECT_EQ(f.leave(c.box), c.left);
    }
}

TEST(NasemAnimalForm, OkChecks) {
    struct Case {
        const char* name;
        const char* type;
        std::function<void(NasemAnimalForm&)> edit;
        bool accepted;
        C control;
        int page;
        const char* message;  // part of the refusal, "" for an empty box (named with its range)
    };
    const std::vector<Case> cases = {
        // "Diğer" asks for every box its run reads, and holds every filled one to the widest range its
        // run takes.
        {"other without a body weight", "Diğer", [](NasemAnimalForm& f) { f.type(C::SLE_BWEIGHT, ""); },
         false, C::SLE_BWEIGHT, 1, ""},
        {"other of condition 7", "Diğer", [](NasemAnimalForm& f) { f.type(C::SLE_CSCORE, "7"); }, false,
         C::SLE_CSCORE, 1, "Kondüsyon Skoru 1.00 ile 5.00 arasında olmalıdır!"},
        {"other of mature weight 200", "Diğer", [](NasemAnimalForm& f) { f.type(C::SLE_MWEIGHT, "200"); },
         false, C::SLE_MWEIGHT, 1, "Ergin Ağırlık (kg) 250.00 ile 1200.00 arasında olmalıdır!"},
        {"other of 1300 kg", "Diğer", [](NasemAnimalForm& f) { f.type(C::SLE_BWEIGHT, "1300"); }, false,
         C::SLE_BWEIGHT, 1, "Vücut Ağırlığı (kg) 15.00 ile 1200.00 arasında olmalıdır!"},
        {"other of 15 kg", "Diğer", [](NasemAnimalForm& f) { f.type(C::SLE_BWEIGHT, "15"); }, true,
         C::CB_ANITYPE, 1, ""},
        // A grazing cow's parlour may lie at the pasture, and a day may hold no walk; a box left empty
        // is asked for.
        {"grazing with distance 0", "Süt Veren İnek",
         [](NasemAnimalForm& f) {
             f.click(C::RB_GRAZING);
             f.type(C::SLE_DFPMILKING, "0");
             f.type(C::SLE_OWTRIP, "0");
         },
         true, C::CB_ANITYPE, 1, ""},
        {"grazing with no trips given", "Süt Veren İnek",
         [](NasemAnimalForm& f) {
             f.click(C::RB_GRAZING);
             f.type(C::SLE_DFPMILKING, "1");
         },
         false, C::SLE_OWTRIP, 1, ""},
        // A cow in milk has her milk's fat, protein and lactose read at 0 kg of milk too (the model's
        // predicted milk and its energy take them): each is held to its range, and required.
        {"no milk, lactose 9", "Süt Veren İnek",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_MPROD, "0");
             f.type(C::SLE_MLACTOSE, "9");
         },
         false, C::SLE_MLACTOSE, 2, "Süt Laktozu (%) 3.00 ile 6.00 arasında olmalıdır!"},
        {"no milk, fat 0", "Süt Veren İnek",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_MPROD, "0");
             f.type(C::SLE_MILKFAT, "0");
         },
         false, C::SLE_MILKFAT, 2, "Süt Yağı (%) 1.50 ile 9.00 arasında olmalıdır!"},
        {"no milk, lactose empty", "Süt Veren İnek",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_MPROD, "0");
             f.type(C::SLE_MLACTOSE, "");
         },
         false, C::SLE_MLACTOSE, 2, "Süt Laktozu (%) girilmedi: 3.00 ile 6.00 arasında bir değer giriniz!"},
        {"no milk, the composition in range", "Süt Veren İnek",
         [](NasemAnimalForm& f) { f.type(C::SLE_MPROD, "0"); }, true, C::CB_ANITYPE, 1, ""},
        {"no milk, fat 1.2.3", "Süt Veren İnek",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_MPROD, "0");
             f.type(C::SLE_MILKFAT, "1.2.3");
         },
         false, C::SLE_MILKFAT, 2, "Süt Yağı (%) bir sayı olmalıdır: 1.2.3"},
        {"milk, fat empty", "Süt Veren İnek", [](NasemAnimalForm& f) { f.type(C::SLE_MILKFAT, ""); }, false,
         C::SLE_MILKFAT, 2, ""},
        {"not grazing skips the walk", "Süt Veren İnek", [](NasemAnimalForm&) {}, true, C::CB_ANITYPE, 1, ""},
        {"dry cow without reserve repletion", "Kurudaki İnek",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_CBWEIGHT, "40");
             f.type(C::SLE_BRES_RRATE, " ");
         },
         false, C::SLE_BRES_RRATE, 2, ""},
        {"mature weight computed from the breed", "Düve",
         [](NasemAnimalForm& f) {
             f.click(C::CB_MW_FBREED);
             f.type(C::SLE_MWEIGHT, "");
             f.type(C::SLE_BWEIGHT, "400");  // lighter than the breed's 682 kg
             f.type(C::SLE_CBWEIGHT, "40");
             f.type(C::SLE_GRATE, "0.7");
         },
         true, C::CB_ANITYPE, 1, ""},
        {"mature weight empty, not computed", "Düve", [](NasemAnimalForm& f) { f.type(C::SLE_MWEIGHT, ""); },
         false, C::SLE_MWEIGHT, 1, ""},
        {"heifer's empty calf birth weight", "Düve", [](NasemAnimalForm&) {}, false, C::SLE_CBWEIGHT, 2, ""},
        {"lactating cow's open calf-weight box", "Süt Veren İnek",
         [](NasemAnimalForm& f) {
             f.click(C::CB_CBW_MWPARITE);
             f.type(C::SLE_CBWEIGHT, "");
         },
         false, C::SLE_CBWEIGHT, 2, ""},
        {"first empty box in the table's order", "Süt Veren İnek",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_MLACTOSE, "");
             f.type(C::SLE_TEMP, "");
         },
         false, C::SLE_TEMP, 1, ""},
        {"calf without body weight", "Buzağı", [](NasemAnimalForm&) {}, false, C::SLE_BWEIGHT, 1, ""},
        {"calf without growth rate", "Buzağı",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_BWEIGHT, "60");
             f.type(C::SLE_AGE, "1.5");
         },
         false, C::SLE_GRATE, 2, ""},
        {"calf's growth rate blanked", "Buzağı",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_BWEIGHT, "60");
             f.type(C::SLE_AGE, "1.5");
             f.type(C::SLE_GRATE, "0.6");
             f.type(C::SLE_GRATE, " ");
         },
         false, C::SLE_GRATE, 2, ""},
        {"calf's growth rate past its range", "Buzağı",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_BWEIGHT, "60");
             f.type(C::SLE_AGE, "1.5");
             f.type(C::SLE_GRATE, "6");
         },
         false, C::SLE_GRATE, 2, "Büyüme Hızı (kg/gün)"},
        {"calf heavier than any calf", "Buzağı",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_BWEIGHT, "150.01");
             f.type(C::SLE_AGE, "3");
             f.type(C::SLE_GRATE, "0.6");
         },
         false, C::SLE_BWEIGHT, 1, "Vücut Ağırlığı (kg) 15.00 ile 150.00 arasında olmalıdır!"},
        {"lactating cow of 20 kg", "Süt Veren İnek", [](NasemAnimalForm& f) { f.type(C::SLE_BWEIGHT, "20"); },
         false, C::SLE_BWEIGHT, 1, "Vücut Ağırlığı (kg) 250.00 ile 1200.00 arasında olmalıdır!"},
        {"heifer of 0 months", "Düve",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_CBWEIGHT, "40");
             f.type(C::SLE_GRATE, "0.8");
             f.type(C::SLE_AGE, "0");
         },
         false, C::SLE_AGE, 1, "Yaş (ay) 2.00 ile 60.00 arasında olmalıdır!"},
        {"heifer heavier than her mature weight", "Düve",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_CBWEIGHT, "40");
             f.type(C::SLE_GRATE, "0.8");
             f.type(C::SLE_BWEIGHT, "700.01");
         },
         false, C::SLE_BWEIGHT, 1,
         "Düvenin vücut ağırlığı ergin ağırlığından büyük olamaz. Vücut Ağırlığı (kg) 40.00 ile 700.00 "
         "arasında "
         "olmalıdır: 700.01"},
        {"heifer as heavy as her mature weight", "Düve",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_CBWEIGHT, "40");
             f.type(C::SLE_GRATE, "0.8");
             f.type(C::SLE_BWEIGHT, "700");
         },
         true, C::CB_ANITYPE, 1, ""},
        {"milk yield past 100 kg", "Süt Veren İnek",
         [](NasemAnimalForm& f) { f.type(C::SLE_MPROD, "100.01"); }, false, C::SLE_MPROD, 2,
         "Süt Verimi (kg/gün) 0.00 ile 100.00 arasında olmalıdır!"},
        {"heifer's temperature past its range", "Düve",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_CBWEIGHT, "40");
             f.type(C::SLE_GRATE, "0.8");
             f.type(C::SLE_TEMP, "55.01");
         },
         false, C::SLE_TEMP, 1, "Çevre Sıcaklığı"},
        {"condition score 7", "Süt Veren İnek", [](NasemAnimalForm& f) { f.type(C::SLE_CSCORE, "7"); }, false,
         C::SLE_CSCORE, 1, "Kondüsyon Skoru 1.00 ile 5.00"},
        {"zero body weight", "Kurudaki İnek",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_CBWEIGHT, "40");
             f.type(C::SLE_BWEIGHT, "0,00");
         },
         false, C::SLE_BWEIGHT, 1, "Vücut Ağırlığı (kg)"},
        {"zero mature weight", "Süt Veren İnek", [](NasemAnimalForm& f) { f.type(C::SLE_MWEIGHT, "0"); },
         false, C::SLE_MWEIGHT, 1, "Ergin Ağırlık (kg)"},
        {"first-parity share typed with its per cent sign", "Süt Veren İnek",
         [](NasemAnimalForm& f) { f.type(C::SLE_PFPARITY, "33%"); }, true, C::CB_ANITYPE, 1, ""},
        {"first-parity share above 100", "Süt Veren İnek",
         [](NasemAnimalForm& f) { f.type(C::SLE_PFPARITY, "100.5"); }, false, C::SLE_PFPARITY, 1, "100.00"},
        {"milk fat above 100 %", "Süt Veren İnek", [](NasemAnimalForm& f) { f.type(C::SLE_MILKFAT, "120"); },
         false, C::SLE_MILKFAT, 2, "Süt Yağı"},
        {"calf as heavy as any calf", "Buzağı",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_BWEIGHT, "150");
             f.type(C::SLE_AGE, "3");
             f.type(C::SLE_GRATE, "0.6");
         },
         true, C::CB_ANITYPE, 1, ""},
        {"closed boxes are not range-checked", "Buzağı",
         [](NasemAnimalForm& f) {
             f.type(C::SLE_BWEIGHT, "40");
             f.type(C::SLE_AGE, "1");
             f.type(C::SLE_GRATE, "0.5");
         },
         true, C::CB_ANITYPE, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NasemAnimalForm f = opened();
        f.select(C::CB_ANITYPE, c.type);
        c.edit(f);
        const NasemFormCheck r = f.check();
        EXPECT_EQ(r.accepted, c.accepted);
        if (c.accepted) continue;
        EXPECT_EQ(r.control, c.control);
        EXPECT_EQ(r.page, c.page);
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        if (std::string(c.message).empty()) {
            EXPECT_NE(r.message.find(" girilmedi: "), std::string::npos) << r.message;
        }
    }
}

TEST(NasemAnimalForm, AnimalDescription) {
    NasemAnimalForm f = opened();
    f.type(C::SLE_BWEIGHT, "612,5");  // still in its box: the record carries no comma
    f.click(C::RB_GRAZING);
    f.select(C::CB_TOPOGRAFY, "Orta");
    f.type(C::SLE_DFPMILKING, "1,25");
    f.type(C::SLE_OWTRIP, "4");
    f.click(C::RB_CPROT2);
    const AnimalDescription d = f.toAnimalDescription();
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {1, "Süt Veren İnek"}, {2, "Holstein"}, {3, "700.00"}, {4, ".F."},    {5, "54.00"},  {6, "612.50"},
        {7, "3.00"},           {8, "33.00"},    {9, "150.00"}, {10, "24.00"}, {11, "50.00"}, {12, "22.00"},
        {13, ".T."},           {14, "Orta"},    {15, "1.25"},  {16, "4"},     {17, "44.10"}, {18, ".F."},
        {19, "0.60"},          {20, "0.10"},    {21, "35.00"}, {22, "2.0"},   {23, ".F."},   {24, "3.80"},
        {25, ".F."},           {26, ".T."},     {27, "3.10"},  {28, "4.85"},  {29, ".T."},   {30, ".F."},
        {31, "396.00"},
    };
    for (const auto& [n, text] : expected) EXPECT_EQ(d.item(n), text) << "item " << n;
    EXPECT_EQ(animalDescriptionFromText(animalDescriptionText(d))->items, d.items);

    // A weight left empty while its box computes it is computed for the model, never 0.
    NasemAnimalForm h = openedAs("Düve");
    h.click(C::CB_MW_FBREED);
    h.click(C::CB_CBW_MWPARITE);
    h.type(C::SLE_MWEIGHT, "");
    h.type(C::SLE_CBWEIGHT, "");
    const AnimalDescription hd = h.toAnimalDescription();
    EXPECT_EQ(hd.item(3), "682.00");
    EXPECT_EQ(hd.item(17), "42.80");
    EXPECT_EQ(nasemAnimalFrom(hd).An_StatePhys, "Heifer");
}

}  // namespace
}  // namespace navo
