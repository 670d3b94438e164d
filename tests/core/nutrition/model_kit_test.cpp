// The model kit: report numbers, requirement cells, report lines, number fields, the report file and
// the transfer of requirement rows into the ration problem.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/model_report.h"
#include "core/nutrition/number_field.h"
#include "core/nutrition/requirement_set.h"
#include "support/calendar_time.h"
#include "support/comma_locale.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

TEST(ModelNumber, KeepsWhatFitsThenAsterisks) {
    struct Case {
        double v;
        unsigned w, d;
        const char* n;
        const char* cell;
    };
    const Case cases[] = {
        {7.5, 5, 2, " 7.50", "      7.500"},      {550, 5, 3, "550.0", "    550.000"},  // fewer decimals
        {12345, 5, 1, "12345", "  12345.000"},   // the whole number without a point
        {123456, 5, 0, "*****", " 123456.000"},  // a cell never loses its value
        {-2.5, 6, 3, "-2.500", "     -2.500"},    {-187.5, 5, 0, " -188", "   -188.000"},
        {3189.868, 5, 0, " 3190", "   3190.000"}, {-0.001, 5, 2, " 0.00", "      0.000"},
        {45600, 5, 1, "45600", "  45600.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(modelNumber(c.v, c.w, c.d), c.n) << c.v;
        EXPECT_EQ(reportNumberCell(c.v, c.w, c.d), c.cell) << c.v;
    }
    EXPECT_EQ(modelNumberTrimmed(1.0, 5, 2), "1.00");
}

// A requirement row's cell carries the value itself to three decimals, whatever the report prints.
TEST(ModelNumber, RequirementCellsCarryThreeDecimalsOfTheValue) {
    const std::pair<double, const char*> cases[] = {
        {1.27, "      1.270"},        {17.8481, "     17.848"}, {948.9349, "    948.935"},
        {0.00049, "      0.000"},     {-0.0004, "      0.000"}, {-187.5, "   -187.500"},
        {123456.5, " 123456.500"},    {0, "      0.000"},       {2.9996, "      3.000"},
        {9999999.999, "9999999.999"},
    };
    for (const auto& [v, cell] : cases) EXPECT_EQ(requirementCell(v), cell) << v;
}

TEST(RequirementSetParts, RowsPadNamesAndFillOneColumn) {
    const auto row = requirementRow("HP", "g/Gün", LimitColumn::Lower, 3189.87);
    EXPECT_EQ(row.name, "HP             ");
    EXPECT_EQ(utf8CharCount(row.unit), 11u);
    EXPECT_EQ(row.fixed, std::string(11, ' '));
    EXPECT_EQ(row.lower, "   3189.870");
    EXPECT_EQ(row.upper, std::string(11, ' '));
    const auto none = requirementRow("KM", "%", LimitColumn::None);
    EXPECT_EQ(none.fixed + none.lower + none.upper, std::string(33, ' '));
    EXPECT_EQ(descriptionLine("CANLI AĞIRLIK (Kg): ", 600, 5, 0), "CANLI AĞIRLIK (Kg): 600");
}

TEST(ModelReportLines, EveryLineIsOneHundredCharactersAndCrLf) {
    const std::tm now = test::calendarTime(2026, 3, 5, 9, 7, 3);
    ModelReport out;
    out.head(now).blank().left("§ HAYVAN TANIMI", 5).endMark();
    EXPECT_EQ(out.lineCount(), 6u);
    std::istringstream in(out.text());
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
        ASSERT_EQ(line.back(), '\r');
        line.pop_back();
        EXPECT_EQ(utf8CharCount(line), 100u) << line;
        lines.push_back(line);
    }
    // 49 characters: 25 blanks before, 26 after.
    EXPECT_EQ(lines[1].substr(0, 26), std::string(25, ' ') + "O");
    EXPECT_NE(lines[2].find("Tarih: 05/03/2026  Saat: 09:07:03"), std::string::npos);
    EXPECT_EQ(lines[4], "     § HAYVAN TANIMI" + std::string(80, ' '));
    EXPECT_EQ(lines[5], std::string(49, ' ') + "<>" + std::string(49, ' '));
}

TEST(ModelReportFile, WritesIntoTempDataAndOpensThePad) {
    test::TempDir root;
    test::ScriptedPrompter prompter;
    LastReport last;
    int opened = 0;
    ModelReportOutput out{prompter, last, root.path(), [&opened] { ++opened; }};
    ASSERT_TRUE(writeModelReport(out, "a\r\n"));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(last.cLastReportFile, (root / "Temp_Data" / "NQVZ_SBIH.TXT").string());
    ASSERT_TRUE(writeModelReport(out, "b\r\n"));  // replaces the previous report
    std::ifstream in(root / "Temp_Data" / "NQVZ_SBIH.TXT", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "b\r\n");

    // A data root that cannot hold the folder: the writer's message, no pad.
    std::ofstream(root / "file") << "x";
    ModelReportOutput blocked{prompter, last, root / "file", [&opened] { ++opened; }};
    EXPECT_FALSE(writeModelReport(blocked, "c"));
    EXPECT_EQ(opened, 2);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_NE(prompter.last().text.find("Rapor dosyası oluşturmada hata!"), std::string::npos);
}

TEST(NumberFieldRules, FilterNormaliseAndRange) {
    EXPECT_EQ(filterNumberTyping(" -5a,2 "), "5,2");
    EXPECT_EQ(filterNumberTyping("-5", true), "-5");
    struct Case {
        const char* text;
        unsigned decimals;
        const char* out;
    };
    const Case cases[] = {
        {"1", 2, "1.00"},     {"800", 2, "800.00"},  {"0,855", 2, "0.855"}, {"12.7", 0, "12.7"},
        {"0,850", 2, "0.85"}, {"1,290", 1, "1.29"},  {"12,70", 0, "12.7"},  {"", 2, ""},
        {",5", 0, "0.5"},     {"1.2.3", 2, "1.2.3"}, {"12.0", 0, "12"},     {"12,", 0, "12"},
    };
    for (const auto& c : cases) EXPECT_EQ(normaliseNumberField(c.text, c.decimals), c.out) << c.text;
    EXPECT_DOUBLE_EQ(modelFieldValue("0,85"), 0.85);

    const NumberFieldRule weight{"Canlı ağırlık", 400, 800, 2};
    EXPECT_FALSE(numberFieldRangeMessage(weight, "400.00"));
    EXPECT_FALSE(numberFieldRangeMessage(weight, "800"));
    const auto message = numberFieldRangeMessage(weight, "900.00");
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, "Canlı ağırlık 400.00 ile 800.00 arasında olmalıdır!");
    EXPECT_TRUE(numberFieldRangeMessage(weight, ""));  // empty reads 0

    // Leaving a field only rewrites it: the energy field's empty text, the parity's cap.
    NumberFieldRule energy{"Enerji konsantrasyonu", 0.95, 1.05, 2};
    energy.emptyText = "1.00";
    NumberFieldRule parity{"Gebelik sayısı", 1, 3, 0};
    parity.capAtHigh = true;
    EXPECT_EQ(leaveNumberField(energy, ""), "1.00");
    EXPECT_EQ(leaveNumberField(energy, "1,2"), "1.20");  // out of range, kept for the check at OK
    EXPECT_EQ(leaveNumberField(parity, "5"), "3");
    EXPECT_EQ(leaveNumberField(parity, "0"), "0");
    EXPECT_EQ(leaveNumberField(weight, ""), "");
}

// A field never cuts the decimals it does not hold: leaving it keeps them. A whole-number field (0
// decimals) keeps a typed fraction, and the check at OK, the check of a file's value and the refusal of a
// model's run name the field as taking whole numbers; a field of decimals names how many it holds, after
// its range for a number outside it. A fraction of zeros is a whole number; a list that writes a typed
// fraction takes it, up to two decimals.
TEST(NumberFieldRules, AFieldRefusesAFractionOrMoreDecimalsThanItHoldsByName) {
    const NumberFieldRule score{"Kondüsyon skoru", 1, 5, 0};
    NumberFieldRule temperature{"Sıcaklık (°C)", -50, 55, 0};
    temperature.allowSign = true;
    const NumberFieldRule weight{"Buzağı canlı ağırlığı (kg)", 15, 150, 1};
    const NumberFieldRule fat{"Süt yağı (%)", 1.5, 9, 2};
    NumberFieldRule tdn{"Rasyon TSBM oranı", 40, 95, 0};
    tdn.fractionTaken = true;
    struct Case {
        const NumberFieldRule& rule;
        const char* typed;
        const char* left;
        std::string refusal;  // at OK; empty when taken
    };
    const std::string scoreRange = "Kondüsyon skoru 1 ile 5 arasında";
    const Case cases[] = {
        {score, "2.75", "2.75", scoreRange + " bir tam sayı olmalıdır!"},
        {score, "2,5", "2.5", scoreRange + " bir tam sayı olmalıdır!"},
        {score, "0.5", "0.5", scoreRange + " bir tam sayı olmalıdır!"},
        {score, "3.00", "3", ""},
        {score, "3", "3", ""},
        {score, "7", "7", scoreRange + " olmalıdır!"},
        {temperature, "-3.5", "-3.5", "Sıcaklık (°C) -50 ile 55 arasında bir tam sayı olmalıdır!"},
        {temperature, "-,5", "-0.5", "Sıcaklık (°C) -50 ile 55 arasında bir tam sayı olmalıdır!"},
        {temperature, "-3.0", "-3", ""},
        {weight, "45.56", "45.56", "Buzağı canlı ağırlığı (kg) en çok 1 ondalık hane alır: 45.56"},
        {weight, "45,56", "45.56", "Buzağı canlı ağırlığı (kg) en çok 1 ondalık hane alır: 45.56"},
        {weight, "45.50", "45.5", ""},
        {weight, "150.01", "150.01", "Buzağı canlı ağırlığı (kg) 15.0 ile 150.0 arasında olmalıdır!"},
        {fat, "3.505%", "3.505", "Süt yağı (%) en çok 2 ondalık hane alır: 3.505"},
        {fat, "3.5%", "3.50", ""},
        {tdn, "62.55", "62.55", ""},
        {tdn, "62.555", "62.555", "Rasyon TSBM oranı en çok 2 ondalık hane alır: 62.555"},
    };
    for (const Case& c : cases) {
        const std::string left = leaveNumberField(c.rule, c.typed);
        EXPECT_EQ(left, c.left) << c.typed;
        // OK checks the field's text normalised, whether the focus has left it or not.
        for (const std::string& shown : {left, normaliseFieldText(c.rule, c.typed)})
            EXPECT_EQ(numberFieldRangeMessage(c.rule, shown).value_or(""), c.refusal) << c.typed;
    }
    EXPECT_EQ(numberValueProblem(score, "2.75").value_or(""), scoreRange + " bir tam sayı olmalıdır: 2.75");
    EXPECT_EQ(numberRangeRefusal(score, "2.75"), scoreRange + " bir tam sayı olmalıdır: 2.75");
    EXPECT_EQ(numberValueProblem(score, "9").value_or(""), scoreRange + " olmalıdır: 9");
    EXPECT_FALSE(numberValueProblem(score, "4.0"));
    // A pasted "+4" is kept in the box as it stands; the models read it as 0, so the check refuses it.
    EXPECT_FALSE(plainNumberValue("+4"));
    EXPECT_EQ(numberValueProblem(score, "+4").value_or(""), scoreRange + " olmalıdır: +4");
    NumberFieldRule list{"Rasyon TSBM oranı", 40, 95, 0};
    list.fractionTaken = true;
    EXPECT_FALSE(numberFieldRangeMessage(list, "62.5"));
    EXPECT_FALSE(numberValueProblem(list, "62.5"));
}

// Leaving a field, and its check at OK: a number is normalised and its range checked; a text that is no
// number the field can hold stays exactly as typed, never joined or cut, and is refused by name: as no
// number (a second point, a minus after a digit, two cells of a row), or with the field's range and the
// text (a sign where none is allowed, a number too long for the field's 11 characters); a blank keeps its
// meaning (the energy's 1.00, or 0 where the range takes it).
TEST(NumberFieldRules, TextThatIsNoNumberStaysAsTypedAndIsRefusedByName) {
    const NumberFieldRule weight{"Canlı ağırlık (kg)", 0, 1200, 2};
    NumberFieldRule temperature{"Sıcaklık (°C)", -50, 60, 1};
    temperature.allowSign = true;
    NumberFieldRule energy{"Enerji konsantrasyonu", 0.95, 1.05, 2};
    energy.emptyText = "1.00";
    const std::string weightRange = "Canlı ağırlık (kg) 0.00 ile 1200.00 arasında olmalıdır";
    const std::string temperatureRange = "Sıcaklık (°C) -50.0 ile 60.0 arasında olmalıdır";
    const std::string weightNoNumber = "Canlı ağırlık (kg) bir sayı olmalıdır: ";
    const std::string temperatureNoNumber = "Sıcaklık (°C) bir sayı olmalıdır: ";
    struct Case {
        const NumberFieldRule& rule;
        const char* typed;
        const char* left;     // the text once the focus has left the field
        std::string refusal;  // the message at OK; empty when taken
    };
    const Case cases[] = {
        {weight, "1.2.3", "1.2.3", weightNoNumber + "1.2.3"},
        {weight, "1,2,3", "1,2,3", weightNoNumber + "1,2,3"},
        {weight, "12..", "12..", weightNoNumber + "12.."},
        {weight, "10\t20", "10\t20", weightNoNumber + "10⇥20"},  // two cells of a spreadsheet row, quoted
        {weight, "", "", ""},
        {weight, "12,5", "12.50", ""},
        {weight, "-3", "-3", weightRange + ": -3"},  // no sign in this field: never read as 3
        {weight, "-", "-", weightNoNumber + "-"},
        {weight, "1300", "1300.00", weightRange + "!"},
        {temperature, "1.2.3", "1.2.3", temperatureNoNumber + "1.2.3"},
        {temperature, "1,2,3", "1,2,3", temperatureNoNumber + "1,2,3"},
        {temperature, "12..", "12..", temperatureNoNumber + "12.."},
        {temperature, "", "", ""},
        {temperature, "12,5", "12.5", ""},
        {temperature, "-3", "-3.0", ""},
        {temperature, "−3", "-3.0", ""},  // U+2212, as a web page writes it
        {temperature, "-", "-", temperatureNoNumber + "-"},
        {temperature, "5-3", "5-3", temperatureNoNumber + "5-3"},  // never joined into 53
        // Leading zeros are the number's own: -00000000060 is -60, never cut to fit as -6.
        {temperature, "-00000000060", "-60.0", temperatureRange + "!"},
        {temperature, "-0000000000005", "-5.0", ""},
        {weight, "123456789012", "123456789012", weightRange + ": 123456789012"},
        {energy, "", "1.00", ""},
        {energy, "1.0.5", "1.0.5", "Enerji konsantrasyonu bir sayı olmalıdır: 1.0.5"},
    };
    for (const Case& c : cases) {
        const std::string left = leaveNumberField(c.rule, c.typed);
        EXPECT_EQ(left, c.left) << c.rule.caption << " " << c.typed;
        // OK checks the field's text normalised, whether the focus has left it or not.
        for (const std::string& shown : {left, std::string(c.typed)}) {
            if (shown.empty() && !left.empty()) continue;  // an emptied field is only left with its text
            const auto message = numberFieldRangeMessage(c.rule, normaliseFieldText(c.rule, shown));
            EXPECT_EQ(message.value_or(""), c.refusal) << c.rule.caption << " " << shown;
        }
    }
}

// Every stored model field, every check and every model read it by the one number rule, under any locale:
// the check's value is the model's, white space around it (a no-break, an ideographic space, a tab, a
// mark of writing direction) is set aside, and a text of white space alone is blank.
TEST(NumberFieldRules, ChecksAndModelsReadAStoredFieldAlikeUnderEveryLocale) {
    NAVO_UNDER_COMMA_LOCALE(turkish);
    struct Case {
        const char* text;
        std::optional<double> value;  // the number read; nothing: no number (the model reads 0)
        bool blank = false;
    };
    const Case cases[] = {
        {"9.50", 9.5},
        {"1,80", 1.8},
        {"  -12.25 ", -12.25},
        {"\u00A030.5", 30.5},
        {"\t30.5\t", 30.5},
        {"30.5\u3000", 30.5},
        {"\u200E12,5\u200F", 12.5},
        {"\u206012,5", 12.5},
        {"\u00A0", std::nullopt, true},
        {"\t", std::nullopt, true},
        {"\u3000\u200E", std::nullopt, true},
        {"", std::nullopt, true},
        {"12\u200E,5", std::nullopt},
        {"30a", std::nullopt},
        {"1e3", std::nullopt},
        {"+5", std::nullopt},
        {"1.2.3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(quotedText(c.text));
        EXPECT_EQ(plainNumberValue(c.text), c.value);
        EXPECT_DOUBLE_EQ(modelFieldValue(c.text), c.value.value_or(0));
        EXPECT_EQ(isNumberBlank(c.text), c.blank);
    }
    EXPECT_DOUBLE_EQ(modelFieldValue("4,5%"), 4.5);  // as a per cent box takes it
    EXPECT_EQ(wholeNumberFromText("\u00A02.5"), 3);

    const NumberFieldRule fat{"Süt yağı (%)", 1.5, 9, 2};
    EXPECT_EQ(numberValueProblem(fat, "9.50").value_or(""),
              "Süt yağı (%) 1.50 ile 9.00 arasında olmalıdır: 9.50");
    EXPECT_EQ(numberFieldRangeMessage(fat, "9.50").value_or(""),
              "Süt yağı (%) 1.50 ile 9.00 arasında olmalıdır!");
    for (const char* taken : {"1.80", "1,80", "9.00", "\u00A01.50"}) {
        EXPECT_FALSE(numberValueProblem(fat, taken)) << taken;
        EXPECT_FALSE(numberFieldRangeMessage(fat, taken)) << taken;
    }
    const NumberFieldRule score{"Kondüsyon skoru", 1, 5, 0};
    EXPECT_EQ(numberValueProblem(score, "4.5").value_or(""),
              "Kondüsyon skoru 1 ile 5 arasında bir tam sayı olmalıdır: 4.5");
    // A mark inside the text is shown in the refusal, so that it never quotes what looks like a number.
    EXPECT_EQ(numberValueProblem(fat, "\u00A012\u200E,5").value_or(""),
              "Süt yağı (%) 1.50 ile 9.00 arasında olmalıdır: 12<U+200E>,5");
    NumberFieldRule energy{"Enerji konsantrasyonu", 0.95, 1.05, 2};
    energy.emptyText = "1.00";
    EXPECT_EQ(leaveNumberField(energy, "\u00A0\t"), "1.00");
}

}  // namespace
}  // namespace navo
