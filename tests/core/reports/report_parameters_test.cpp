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
        {"a capacity the list lacks", kParams, {"", "1500.00", ""}, "     25.000", "TL", "Ton", " 1500"},
        {"a small mixer", kParams, {"", "500", ""}, "     25.000", "TL", "Ton", "  500"},
        {"a capacity with decimals", kParams, {"", "2500.50", ""}, "     25.000", "TL", "Ton", "2500.5"},
        {"no capacity", kParams, {"", "0.00", ""}, "     25.000", "TL", "Ton"},
        {"the largest capacity", kParams, {"", "10000", ""}, "     25.000", "TL", "Ton", "10000"},
        {"no settings units", kParams, {}, "     25.000", "TL", "Ton"},
        {"only a currency", kParams, {"", "", "$"}, "     25.000", "$", "Ton"},
        {"no parameter record", {}, {}, "1.000", "Krş", "Kg"},
    };
    for (const Case& c : cases) {
        navo::RationProblem p;
        p.setRationParams(c.params);
        p.clearChanged(navo::ProblemPart::Params);
        const ReportParameterForm f = navo::reportParameterDefaults(p, c.units);
        EXPECT_EQ(f.animalCount, c.animals) << c.name;
        EXPECT_EQ(f.currencyUnit, c.currency) << c.name;
        EXPECT_EQ(f.weightUnit, c.weight) << c.name;
        EXPECT_TRUE(f.percent) << c.name;
        EXPECT_EQ(f.capacityText, c.capacity) << c.name;
        EXPECT_FALSE(f.summary) << c.name;
    }
}

// The count leaving its field gets its three decimals; a text that is no number, one past the largest
// count or one with a sign (pasted) stays as typed rather than cut or taken without its sign ("1.2.3" is
// not 1.230, 123456789012 not 12345678901, -3 not 3, "5<TAB>10" not 510, "40 baş" not 40).
TEST(ReportParameters, AnimalCountIsFormattedWithThreeDecimalsOnlyWhereItFits) {
    struct Case {
        const char* typed;
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {"12,5", "     12.500"},    {"0", "      0.000"},     {"99999.999", "  99999.999"},
        {"", "           "},        {"100000", std::nullopt}, {"123456789012", std::nullopt},
        {"1.2.3", std::nullopt},    {"-3", std::nullopt},     {"−3", std::nullopt},
        {"5\t10", std::nullopt},     // two cells of a spreadsheet row, never 510
        {" 40 baş", std::nullopt},   // a word after the number: no unit is pasted with it
        {"40\n", "     40.000"},     // a spreadsheet cell copied with its line break
        {"12,3456", std::nullopt},   // more decimals than the field's three: never cut to 12.345
        {"12,3450", "     12.345"},  // a trailing zero is no decimal
    };
    for (const Case& c : cases) EXPECT_EQ(navo::formatAnimalCount(c.typed), c.shown) << c.typed;
}

TEST(ReportParameters, FormValuesByMixingChoiceAndReportType) {
    ReportParameterForm f{"     12.500 ", " Krş", "Kg ", true, "----Kg/Kg----", false};
    auto p = navo::reportParametersOf(f);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (ReportParameters{"12.500", "Kg", "Krş", 100, 2}));

    f.percent = false;
    EXPECT_FALSE(navo::reportParametersOf(f));  // the placeholder is not a capacity
    f.capacityText = "";
    EXPECT_FALSE(navo::reportParametersOf(f));  // nor is an empty box
    f.capacityText = "750";
    EXPECT_EQ(navo::reportParametersOf(f)->NKKAPAX, 750);  // a typed capacity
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

// OK refuses a count that is no number of animals (empty, 0, negative, not a number) before a capacity
// that is none, and takes any count above 0.
TEST(ReportParameters, OkRefusesACountThatIsNoNumberOfAnimals) {
    struct Case {
        const char* count;
        bool mixer;  // "Karıştırıcıda" with the placeholder, no capacity
        std::optional<navo::ReportField> refused;
    };
    using F = navo::ReportField;
    const Case cases[] = {
        {"      1.000", false, std::nullopt},
        {"0,5", false, std::nullopt},
        {"12", false, std::nullopt},
        {"", false, F::AnimalCount},
        {"           ", false, F::AnimalCount},
        {"0.000", false, F::AnimalCount},
        {"-2.000", false, F::AnimalCount},
        {"abc", false, F::AnimalCount},
        {"1.2.3", false, F::AnimalCount},
        {"99999.999", false, std::nullopt},
        {"0.001", false, std::nullopt},
        {"100000", false, F::AnimalCount},  // past the largest count the reports' herd column holds
        {"99999.9991", false, F::AnimalCount},
        {"12,3456", false, F::AnimalCount},
        {"0.0001", false, F::AnimalCount},
        {"12.3450", false, std::nullopt},
        {"-3", false, F::AnimalCount},
        {"12345678", false, F::AnimalCount},
        {"123456789012", false, F::AnimalCount},
        {"", true, F::AnimalCount},
        {"1.000", true, F::MixerCapacity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + (c.mixer ? " mixer" : ""));
        ReportParameterForm f{c.count, "TL", "Kg", !c.mixer, "----Kg/Kg----", false};
        EXPECT_EQ(navo::refusedReportField(f), c.refused);
        EXPECT_EQ(navo::reportParametersOf(f).has_value(), !c.refused);
        navo::RationProblem p;
        p.setRationParams(kParams);
        p.markChanged(navo::ProblemPart::Params);
        EXPECT_EQ(navo::acceptReportParameters(f, p).has_value(), !c.refused);
        if (c.refused) {
            EXPECT_EQ(p.rationParams(), kParams);  // no blank or 0 count reaches the ration
        }
    }
    EXPECT_EQ(navo::animalCountOf(" 12,5 "), 12.5);

    // The refusal names the field and what it does not take.
    const auto refusal = [](const char* count) {
        return navo::reportFieldRefusal({count, "TL", "Kg", true, "----Kg/Kg----", false},
                                        navo::ReportField::AnimalCount);
    };
    EXPECT_EQ(refusal("12,3456"), "Hayvan sayısı en çok 3 ondalık hane alır: 12,3456");
    EXPECT_EQ(refusal("1.2.3"), "Hayvan sayısı bir sayı olmalıdır: 1.2.3");
    EXPECT_EQ(refusal("0"), "Hayvan sayısı için 0.001 ile 99999.999 arasında bir sayı giriniz!");
}

TEST(ReportParameters, OkWritesTheRationParametersOnlyWhenMarkedChanged) {
    const ReportParameterForm f{"     30.000", "TL", "Kg", true, "----Kg/Kg----", false};

    navo::RationProblem unchanged;
    unchanged.setRationParams(kParams);
    unchanged.clearChanged(navo::ProblemPart::Params);
    ASSERT_TRUE(navo::acceptReportParameters(f, unchanged));
    EXPECT_EQ(unchanged.rationParams(), kParams);
    EXPECT_FALSE(unchanged.lParamsChanged());

    navo::RationProblem changed;
    changed.setRationParams(kParams);
    changed.markChanged(navo::ProblemPart::Params);
    int told = 0;
    changed.addListener([&](const navo::ProblemChange& c) { told += c.part == navo::ProblemPart::Params; });
    ASSERT_TRUE(navo::acceptReportParameters(f, changed));
    EXPECT_EQ(changed.rationParams(),
              (std::vector<std::string>{"G", "30.000", "TL", "Kg", "    123.456", "     20.000"}));
    EXPECT_TRUE(changed.lParamsChanged());  // left set: the next save writes them
    EXPECT_EQ(told, 1);

    navo::RationProblem noRecord;
    noRecord.markChanged(navo::ProblemPart::Params);
    ASSERT_TRUE(navo::acceptReportParameters(f, noRecord));
    EXPECT_EQ(
        noRecord.rationParams(),
        (std::vector<std::string>{"G", "30.000", "TL", "Kg", std::string(11, ' '), std::string(11, ' ')}));

    navo::RationProblem refused;
    refused.setRationParams(kParams);
    refused.markChanged(navo::ProblemPart::Params);
    ReportParameterForm mixer = f;
    mixer.percent = false;
    EXPECT_FALSE(navo::acceptReportParameters(mixer, refused));
    EXPECT_EQ(refused.rationParams(), kParams);
}

TEST(ReportParameters, CancelKeepsTheChangedMarkOfBeforeTheDialog) {
    navo::RationProblem p;
    p.setRationParams(kParams);
    p.clearChanged(navo::ProblemPart::Params);
    for (bool before : {false, true}) {
        p.markChanged(navo::ProblemPart::Params);  // the user typed in the dialog
        navo::cancelReportParameters(p, before);
        EXPECT_EQ(p.lParamsChanged(), before);
        EXPECT_EQ(p.rationParams(), kParams);
    }
}

TEST(ReportParameters, ACapacityIsANumberAboveZero) {
    struct Case {
        const char* text;
        std::optional<double> capacity;
    };
    const Case cases[] = {
        {" 1000", 1000},
        {"500", 500},
        {" 500,5 ", 500.5},
        {"2500.25", 2500.25},
        {"10000", 10000},
        {".5", 0.5},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"0", std::nullopt},
        {"0,00", std::nullopt},
        {"-500", std::nullopt},
        {"500kg", std::nullopt},
        {"500 1000", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"----Kg/Kg----", std::nullopt},
        {"123456789012", std::nullopt},  // wider than a number text
    };
    for (const Case& c : cases) EXPECT_EQ(navo::mixerCapacityOf(c.text), c.capacity) << "'" << c.text << "'";
}

TEST(ReportParameters, TheSettingsCapacityJoinsTheListInItsPlace) {
    const std::vector<std::string> fixed(navo::kMixerCapacityEntries.begin(),
                                         navo::kMixerCapacityEntries.end());
    struct Case {
        const char* capacity;
        std::size_t at;     // where the capacity stands in the list; 0: the list is the fixed one
        const char* entry;  // its entry there
    };
    const Case cases[] = {
        {"", 0, ""},          {"abc", 0, ""},          {"3000.00", 0, ""},        {"500.00", 1, "  500"},
        {"1500", 2, " 1500"}, {"2500.5", 3, "2500.5"}, {"12000.00", 11, "12000"},
    };
    for (const Case& c : cases) {
        navo::UnitSettings units;
        units.mixerCapacity = c.capacity;
        const std::vector<std::string> list = navo::mixerCapacityList(units);
        if (c.at == 0) {
            EXPECT_EQ(list, fixed) << c.capacity;
            continue;
        }
        std::vector<std::string> expected = fixed;
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(c.at), c.entry);
        EXPECT_EQ(list, expected) << c.capacity;
    }
}

}  // namespace
