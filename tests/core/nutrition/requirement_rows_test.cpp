// The rows the requirement models hand to a ration carry each need to three decimals, whatever decimals
// their reports print: a limit rounded to the report's decimals (a ewe's 1.27 g of sodium to 1, a steer's
// 17.848 g of phosphorus to 17.8) lets the least-cost ration fall short of the need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/utf8_text.h"
#include "core/nutrition/inra/inra_beef_cow.h"
#include "core/nutrition/inra/inra_ewe.h"
#include "core/nutrition/nrc/beef_model.h"
#include "core/nutrition/nrc/beef_pages.h"
#include "core/nutrition/nrc/beef_rows.h"
#include "support/number_text.h"

namespace navo {
namespace {

const RequirementRow& rowNamed(const std::vector<RequirementRow>& rows, const std::string& name) {
    for (const RequirementRow& row : rows)
        if (trimText(row.name) == name) return row;
    static const RequirementRow none{};
    ADD_FAILURE() << "no row " << name;
    return none;
}

// A ewe of 65 kg three weeks before lambing two lambs of 8 kg, housed.
InraEweResult pregnantEwe() {
    InraEweInputs in;
    in.nLiveWeight = 65;
    in.nWeeksToLambing = 3;
    in.nLitterBirthWeight = 8;
    in.nLitterSize = 2;
    return computeInraEwe(in);
}

// A first-calving Limousin of 500 kg gaining 1 kg/d, giving 8 kg of milk to a calf of 40 days, open.
InraBeefCowResult sucklerCow() {
    InraBeefCowInputs in;
    in.nLiveWeight = 500;
    in.nMilkYield = 8;
    in.nDailyGain = 1;
    in.cParity = "İlkine doğum";
    in.today = CalendarDay{2026, 6, 15};
    in.dCalfBirth = CalendarDay{2026, 5, 6};
    return computeInraBeefCow(in);
}

// A steer calf of 9 months and 300 kg gaining 1.2 kg/d to 600 kg on TDN 70 %, Angus.
BeefResult steerCalf() {
    BeefPageValues v;
    v.type = BeefAnimal::GrowFinish;
    v.pages = {std::vector<std::string>{"9", "2", "300.0", "5", "600.0", "1.2", "1", ".T.", ".F.", ".F.", "1",
                                        "1", "1"},
               std::vector<std::string>{"1", ".T.", ".F.", "1", "", "", "", "3", "3", "1", "", "70", ""},
               std::vector<std::string>{"1", "20", "20", "1", "1", "1", "1", "1", "1"},
               {}};
    return computeBeef(beefInputsFromPages(v));
}

TEST(RequirementRows, CarryTheNeedToThreeDecimals) {
    const InraEweResult ewe = pregnantEwe();
    const InraBeefCowResult suckler = sucklerCow();
    const BeefResult steer = steerCalf();
    const auto eweRows = inraEweRequirementSet(ewe).rows;
    const auto sucklerRows = inraBeefCowRequirementSet(suckler).rows;
    const auto steerRows = beefRows(steer);
    struct Case {
        const char* what;
        const RequirementRow& row;
        double need;         // the model's figure
        const char* cell;    // the lower limit handed to the ration
        const char* before;  // what the report's decimals made of it
    };
    const Case cases[] = {
        {"ewe Na", rowNamed(eweRows, "NA"), ewe.nSodium, "      1.275", "      1.000"},
        {"ewe Cl", rowNamed(eweRows, "CL"), ewe.nChlorine, "      4.170", "      4.000"},
        {"ewe S", rowNamed(eweRows, "S"), ewe.nSulphur, "      6.385", "      6.000"},
        {"suckler PDI", rowNamed(sucklerRows, "PDI"), suckler.nPdiNeed, "    948.930", "    948.900"},
        {"steer P", rowNamed(steerRows, "FOSFOR"), steer.nPhosphorusRequirement, "     17.848",
         "     17.800"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.row.lower, c.cell);
        EXPECT_NE(c.row.lower, c.before);
        EXPECT_NEAR(test::number(c.row.lower), c.need, 0.0005);
        EXPECT_EQ(c.row.fixed + c.row.upper, std::string(22, ' '));
    }
}

}  // namespace
}  // namespace navo
