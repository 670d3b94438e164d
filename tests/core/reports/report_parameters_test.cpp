#include "core/reports/report_parameters.h"

#include <gtest/gtest.h>

#include "core/ration/ration_problem.h"
#include "core/settings/settings.h"

namespace {

using navo::ReportParameterForm;
using navo::ReportParameters;

const std::vector<std::string> kParams = {"G", "     25.000", "TL", "Ton", "    123.456", "     20.000"};

TEST(ReportParameters, DefaultsTakeTheSettingsUnitsBeforeTheRations) {
    struct Case {
        const char* name;
        std::vector<std::string> params;
        navo::UnitSettings units;
        const char* animals;
        const char* currency;
        const char* weight;
        const char* capacity = "----Kg/Kg----";
    };
    const Case cases[] = {
        {"settings units", kParams, {"Kg", "1000.00", "Krş"}, "     25.000", "Krş", "Kg", " 1000"},
        {"a capacity the list lacks", kParams, {"", "1500.00", ""}, "     25.000", "TL", "Ton"},
        {"the largest capacity", kParams, {"", "10000", ""}, "     25.000", "TL", "Ton", "10000"},
        {"no settings units", kParams, {}, "     25.000", "TL", "Ton"},
        {"only a currency", kParams, {"", "", "$"}, "     25.000", "$", "Ton"},
        {"no parameter record", {}, {}, "1.000", "Krş", "Kg"},
    };
    for (const Case& c : cases) {
        navo::RationProblem p;
        p.aRationParams = c.params;
        const ReportParameterForm f = navo::reportParameterDefaults(p, c.units);
        EXPECT_EQ(f.animalCount, c.animals) << c.name;
        EXPECT_EQ(f.currencyUnit, c.currency) << c.name;
        EXPECT_EQ(f.weightUnit, c.weight) << c.name;
        EXPECT_TRUE(f.percent) << c.name;
        EXPECT_EQ(f.capacityText, c.capacity) << c.name;
        EXPECT_FALSE(f.summary) << c.name;
    }
}

TEST(ReportParameters, AnimalCountIsFormattedWithThreeDecimals) {
    EXPECT_EQ(navo::formatAnimalCount("12,5"), "     12.500");
    EXPECT_EQ(navo::formatAnimalCount(" 40 baş"), "     40.000");
    EXPECT_EQ(navo::formatAnimalCount(""), "           ");
}

TEST(ReportParameters, FormValuesByMixingChoiceAndReportType) {
    ReportParameterForm f{"     12.500 ", " Krş", "Kg ", true, "----Kg/Kg----", false};
    auto p = navo::reportParametersOf(f);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (ReportParameters{"12.500", "Kg", "Krş", 100, 2}));

    f.percent = false;
    EXPECT_FALSE(navo::reportParametersOf(f));  // the placeholder is not a capacity
    f.capacityText = " 3000";
    f.summary = true;
    p = navo::reportParametersOf(f);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->NKKAPAX, 3000);
    EXPECT_EQ(p->NRTIPI, 1);
    EXPECT_TRUE(p->summary());

    f.percent = true;  // back to percent: the list no longer counts
    EXPECT_EQ(navo::reportParametersOf(f)->NKKAPAX, 100);
}

TEST(ReportParameters, OkWritesTheRationParametersOnlyWhenMarkedChanged) {
    const ReportParameterForm f{"     30.000", "TL", "Kg", true, "----Kg/Kg----", false};

    navo::RationProblem unchanged;
    unchanged.aRationParams = kParams;
    ASSERT_TRUE(navo::acceptReportParameters(f, unchanged));
    EXPECT_EQ(unchanged.aRationParams, kParams);
    EXPECT_FALSE(unchanged.lParamsChanged);

    navo::RationProblem changed;
    changed.aRationParams = kParams;
    changed.lParamsChanged = true;
    int told = 0;
    changed.addListener([&](const navo::ProblemChange& c) { told += c.part == navo::ProblemPart::Params; });
    ASSERT_TRUE(navo::acceptReportParameters(f, changed));
    EXPECT_EQ(changed.aRationParams,
              (std::vector<std::string>{"G", "30.000", "TL", "Kg", "    123.456", "     20.000"}));
    EXPECT_TRUE(changed.lParamsChanged);  // left set: the next save writes them
    EXPECT_EQ(told, 1);

    navo::RationProblem noRecord;
    noRecord.lParamsChanged = true;
    ASSERT_TRUE(navo::acceptReportParameters(f, noRecord));
    EXPECT_EQ(noRecord.aRationParams, (std::vector<std::string>{"G", "30.000", "TL", "Kg",
                                                                std::string(11, ' '), std::string(11, ' ')}));

    navo::RationProblem refused;
    refused.aRationParams = kParams;
    refused.lParamsChanged = true;
    ReportParameterForm mixer = f;
    mixer.percent = false;
    EXPECT_FALSE(navo::acceptReportParameters(mixer, refused));
    EXPECT_EQ(refused.aRationParams, kParams);
}

TEST(ReportParameters, CancelKeepsTheChangedMarkOfBeforeTheDialog) {
    navo::RationProblem p;
    p.aRationParams = kParams;
    for (bool before : {false, true}) {
        p.lParamsChanged = true;  // the user typed in the dialog
        navo::cancelReportParameters(p, before);
        EXPECT_EQ(p.lParamsChanged, before);
        EXPECT_EQ(p.aRationParams, kParams);
    }
}

}  // namespace
