/*
 * Checks the path of a feed record: how a form is filled from a library table, how typed text
 * becomes the text that is stored, and how the result is written back as a table row. Most tests
 * build a FeedForm, from bare rows through formOf or from a table through FeedForm::of, change it,
 * and then compare both what it hands back and what it still holds. The placement tests start at
 * the other end: they give placeFeed a finished FeedDialogResult and read the table afterwards.
 * Questions and notices go to a ScriptedPrompter, which takes its answers in the order given and
 * records each message. Stored numbers are compared as text, so their decimals count.
 */
#include "core/library/feed_record.h"

#include <gtest/gtest.h>

#include "core/common/utf8_text.h"
#include "core/library/library_fixture.h"
#include "support/scripted_prompter.h"

namespace navo {
namespace {

using test::num;
using test::ScriptedPrompter;

// Looks the column up by name, and value() throws when the table has no such field, so a misspelt
// name fails the test instead of reading another column. The cell comes back untrimmed, which is
// why names are passed through trimText before they are compared.
std::string text(const LibraryTable& t, std::size_t row, const char* field) {
    return t.cellText(row, t.columnOf(field).value());
}

// A form over rows {abbreviation, value, decimals}.
FeedForm formOf(LibraryType type, bool newFeed,
                const std::vector<std::tuple<std::string, std::string, unsigned>>& rows) {
    std::vector<FeedFormRow> formRows;
    // The same value goes in twice, as the current value and as the original, so a form built here
    // starts unchanged until a setter or setChanged touches it.
    for (const auto& [abbr, value, decimals] : rows)
        formRows.push_back({0, abbr, abbr, "%", value, value, decimals});
    return FeedForm(FeedForm::rulesOf(type, newFeed), std::move(formRows), {});
}

LibraryTable barleyOf() {
    return test::libraryTable(LibraryType::NQVZ27, {{{"YM_ADI", "Arpa"}}});
}

// The price of each library's form takes what its library field holds with the form's decimals, never
// cut to fit, never negative (a pasted "-3"), a comma read as the point; the NASEM concentration takes a
// whole share of 0 to 100, its fraction never cut away. What is refused is named with its range.
TEST(FeedRecord, HeaderNumbersAreTakenOnlyWhereTheLibraryHoldsThemWhole) {
    // The table is a temporary that is gone once the lambda returns, so the form used afterwards
    // has to carry its own copy of the rules and rows it needs.
    const auto formFor = [](LibraryType type, bool newFeed) {
        return FeedForm::of(test::libraryTable(type, {{{"YM_ADI", "Arpa"}}}), 0, newFeed);
    };
    struct Case {
        LibraryType type;
        bool newFeed;
        const char* typed;
        std::optional<std::string> price;  // the price kept, trimmed; nothing: refused
    };
    // The upper limits are limits on the text's width once the decimals are added. In NQVZ27,
    // 9999999.999 fills 11 characters, while 12345678 would become 12345678.000, which is 12, and
    // is refused. INRA2018 stops at 99999.99, 8 characters, and NASEM21 takes 99999999.99. A minus
    // sign is refused even where the number is zero: "-0" is turned down, "0" is kept as "0.00".
    const Case cases[] = {
        {LibraryType::NQVZ27, false, "1,5", "1.500"},
        {LibraryType::NQVZ27, false, "9999999.999", "9999999.999"},
        {LibraryType::NQVZ27, false, "12345678", std::nullopt},
        {LibraryType::NQVZ27, true, "123456789012", std::nullopt},
        {LibraryType::NQVZ27, false, "-3", std::nullopt},
        {LibraryType::NQVZ27, false, "-0.3", std::nullopt},  // the sign compared, not the size
        {LibraryType::NQVZ27, false, "1.2.3", std::nullopt},
        {LibraryType::NQVZ27, false, "10\t20\t30", std::nullopt},  // a spreadsheet row, never 102030
        {LibraryType::NQVZ27, false, "TL 12,5", std::nullopt},     // no currency pasted with the number
        {LibraryType::NQVZ27, false, "\u00A012,5\n", "12.500"},
        {LibraryType::INRA2018, false, "99999.999", "99999.99"},  // extra decimals cut, as everywhere
        {LibraryType::INRA2018, false, "100000", std::nullopt},   // "100000.00" is wider than the 8
        {LibraryType::INRA2018, true, "123456789012", std::nullopt},
        {LibraryType::INRA2018, false, "-0", std::nullopt},
        {LibraryType::NASEM21, false, "99999999.99", "99999999.99"},
        {LibraryType::NASEM21, true, "123456789012", std::nullopt},
        {LibraryType::NASEM21, false, "0", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto price = formFor(c.type, c.newFeed).normalisePrice(c.typed);
        // An accepted price is trimmed before it is compared, so the table of cases can list it
        // without padding. A refusal stays nullopt and is thereby told apart from an accepted
        // empty text.
        EXPECT_EQ(price ? std::optional(trimText(*price)) : std::nullopt, c.price);
    }
    const FeedForm inra = formFor(LibraryType::INRA2018, false);
    // The label is the caller's own and is repeated as given. The typed text is quoted without its
    // outer blanks, and the upper limit shown is that of the form's library, 99999.99 here against
    // 9999999.999 below.
    EXPECT_EQ(inra.priceRefusal("Fiatı", " 123456789012 "),
              "Fiatı 0 ile 99999.99 arasında olmalıdır: 123456789012");
    EXPECT_EQ(formFor(LibraryType::NQVZ27, false).priceRefusal("Fiyatı", "-3"),
              "Fiyatı 0 ile 9999999.999 arasında olmalıdır: -3");
    // A text that is no number is said to be none, quoted as pasted.
    EXPECT_EQ(formFor(LibraryType::NQVZ27, false).priceRefusal("Fiyatı", "1.234,5"),
              "Fiyatı bir sayı olmalıdır: 1.234,5");
    // An exponent is not read as a number: 2E-3 is reported as no number at all, not as 0.002
    // falling outside the whole shares.
    EXPECT_EQ(FeedForm::countRefusal("Konsantrasyon", "2E-3"), "Konsantrasyon bir sayı olmalıdır: 2E-3");

    const FeedForm nasem = formFor(LibraryType::NASEM21, false);
    for (const char* refused : {"1,5", "1.5", "-3", "101", "123456789012", "1.2.3"})
        EXPECT_EQ(nasem.normaliseCount(refused), std::nullopt) << refused;
    EXPECT_EQ(nasem.normaliseCount("100"), num("100"));
    EXPECT_EQ(nasem.normaliseCount("0"), num("0"));
    EXPECT_EQ(nasem.normaliseCount("100,0"), num("100"));  // a whole share with its comma
    // A blank is accepted, not refused: the answer is an optional that holds an empty string. A
    // caller has to test for nullopt, not for emptiness, to find a refusal.
    EXPECT_EQ(nasem.normaliseCount(" "), "");
    EXPECT_EQ(FeedForm::countRefusal("Konsantrasyon", "1,5"),
              "Konsantrasyon 0 ile 100 arasında bir tam sayı olmalıdır: 1,5");
}

TEST(FeedRecord, RowsPairDescribedNutrientsWithTheFeedsValuesInOrder) {
    auto fields = matrixFieldList(LibraryType::NQVZ27);
    fields.resize(6);  // KOD, YM_ADI, FIATI, GRUBU, KM, TSBM
    LibraryRow row{
        1.0,           padRight("Arpa", 30), std::string(11, ' '), std::string(11, ' '), num("89.0000"),
        num("80.0000")};
    // A record without an abbreviation takes no value; a record beyond the fields shows none.
    LibraryTable table(LibraryType::NQVZ27, fields, {row},
                       {{1, "Kuru Madde", "KM", "%", 4},
                        {2, "Boş", "", "", 2},
                        {3, "TSBM", "TSBM", "%", 2},
                        {4, "SE", "SE", "Mcal/Kg", 4}},
                       4);
    // Four descriptions meet two value fields. KM takes 89.0000; the second description has no
    // abbreviation, so it gives no row and uses up no field, and TSBM still gets 80.0000. SE comes
    // after the last field and gets a blank row, which makes three rows in all.
    const auto rows = feedFormRows(table, 0);
    // An ASSERT, because the lines below index up to rows[2] and would read past the end of a
    // shorter list.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].value, num("89.0000"));
    EXPECT_EQ(rows[1].abbreviation, "TSBM");
    EXPECT_EQ(rows[1].value, num("80.0000"));
    EXPECT_EQ(rows[1].original, num("80.0000"));
    EXPECT_EQ(rows[1].decimals, 2u);
    EXPECT_TRUE(isBlank(rows[2].value));
    // A new feed: every value blank.
    for (const auto& r : feedFormRows(table, std::nullopt)) EXPECT_TRUE(isBlank(r.value));
}

TEST(FeedRecord, ValuesAndPricesAreNormalisedByLibrary) {
    // Two numbers of decimals work together: the row's own and the number the library stores,
    // which is 4 for NQVZ27, 2 for INRA2018, and for NASEM21 3 in an existing feed but 2 in a new
    // one. The value is rounded to the smaller of the two and then written with the stored number.
    // So 1.239 with 2 decimals becomes 1.24 and is stored as 1.2400, while 1.2345678 with 6
    // decimals is rounded to the stored 4, giving 1.2346.
    struct Case {
        LibraryType type;
        bool newFeed;
        unsigned decimals;
        const char* typed;
        const char* stored;
    } cases[] = {
        {LibraryType::NQVZ27, false, 4, "1,5", "1.5000"},
        {LibraryType::NASEM21, false, 4, "1,5", "1.500"},
        {LibraryType::NASEM21, true, 4, "1,5", "1.50"},
        {LibraryType::INRA2018, false, 3, "1.2367", "1.24"},
        {LibraryType::INRA2018, false, 1, "1.25", "1.30"},  // rounded once, not cut first
        {LibraryType::NQVZ27, false, 2, "1.239", "1.2400"},
        {LibraryType::NQVZ27, false, 6, "1.2345678", "1.2346"},
    };
    for (const Case& c : cases) {
        FeedForm form = formOf(c.type, c.newFeed, {{"X", "", c.decimals}});
        form.setValue(0, c.typed);
        EXPECT_EQ(form.rows()[0].value, num(c.stored)) << c.typed;
        EXPECT_TRUE(form.changed());
    }
    // Prices have decimals of their own, 3 in NQVZ27 and 2 in the other two, and do not depend on
    // a row, so a form without rows is enough here. Surplus decimals of a price are cut, whereas
    // those of a nutrient value are rounded.
    EXPECT_EQ(formOf(LibraryType::NQVZ27, false, {}).normalisePrice("12,5"), num("12.500"));
    EXPECT_EQ(formOf(LibraryType::INRA2018, false, {}).normalisePrice("12,5"), num("12.50"));
    EXPECT_EQ(formOf(LibraryType::NASEM21, true, {}).normalisePrice("12,5"), num("12.50"));
    EXPECT_EQ(formOf(LibraryType::NQVZ27, false, {}).normalisePrice("  "), "");
    // What is no number is refused rather than joined into one.
    const FeedForm own = formOf(LibraryType::NQVZ27, false, {{"X", "", 2}});
    EXPECT_EQ(own.normalisePrice("1.2.3"), std::nullopt);
    FeedForm typedValue = own;
    ASSERT_TRUE(typedValue.setValue(0, "2,5"));
    // A refused text leaves the row as it was. After all the refusals in this block the value is
    // still the 2.5000 accepted before them.
    EXPECT_FALSE(typedValue.setValue(0, "1.2.3"));
    EXPECT_FALSE(typedValue.setValue(0, "123456789012"));
    // A tab between numbers, a thousands point beside a decimal comma, an exponent and a trailing
    // minus are each refused.
    for (const char* refused : {"10\t20", "1.234,5", "2E-3", "5-"})
        EXPECT_FALSE(typedValue.setValue(0, refused));
    EXPECT_EQ(typedValue.rows()[0].value, num("2.5000"));
    ASSERT_TRUE(typedValue.setValue(0, "−0.2447"));  // a value may be negative, its minus of any form
    // The 2 decimals of the row round -0.2447 to -0.24, and the 4 stored decimals write it as
    // -0.2400. The typographic minus that was typed is stored as a plain hyphen.
    EXPECT_EQ(typedValue.rows()[0].value, num("-0.2400"));
    // A row of 0 decimals takes a whole number only, as the ration's grids do: a fraction is refused, never
    // rounded.
    FeedForm whole = formOf(LibraryType::NQVZ27, false, {{"X", "", 0}});
    for (const char* refused : {"0,1", "2,5", "-0.5", "7.0001"})
        EXPECT_FALSE(whole.setValue(0, refused)) << refused;
    // Refused input does not mark the form as changed, so closing it after nothing but refusals
    // would raise no question.
    EXPECT_FALSE(whole.changed());
    // What counts is the value, not the way it is written: "3,0" has a decimal part of zero and
    // passes as a whole number.
    ASSERT_TRUE(whole.setValue(0, "3,0"));
    EXPECT_EQ(whole.rows()[0].value, num("3.0000"));
    // An INRA name keeps no "-"; the others keep what was typed.
    EXPECT_EQ(formOf(LibraryType::INRA2018, true, {}).normaliseName("Arpa-Kırma"), "Arpa_Kırma");
    EXPECT_EQ(formOf(LibraryType::NQVZ27, false, {}).normaliseName("Arpa-Kırma"), "Arpa-Kırma");
}

TEST(FeedRecord, AsFedValuesAreSavedOnDryMatterBasis) {
    ScriptedPrompter prompter;
    // An as-fed value is converted by value × 100 / dry matter. With KM at 40, HP goes from 2 to 2
    // × 100 / 40 = 5 and P from 1 to 2.5. KM itself is the divisor and stays as typed, and the
    // blank HY stays blank instead of turning into a zero.
    FeedForm base = formOf(LibraryType::NQVZ27, false,
                           {{"KM", num("40.0000"), 4},
                            {"HP", num("2.0000"), 4},
                            {"HY", std::string(11, ' '), 4},
                            {"P", num("1.0000"), 2}});
    base.setAsFed(true);
    base.setChanged(true);
    auto saved = base.save(prompter, false);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->values,
              (std::vector<std::string>{num("40.0000"), num("5.0000"), std::string(11, ' '), num("2.5000")}));
    // A save that succeeds resets both marks. The refused save at the end of this test leaves both
    // set, so the user can fill in the dry matter and try again.
    EXPECT_FALSE(base.asFed());
    EXPECT_FALSE(base.changed());

    // The division does not come out even: 1 × 100 / 30 = 3.3333. The result is rounded to the 2
    // decimals of the row and then written with 4, hence 3.3300.
    FeedForm thirty =
        formOf(LibraryType::NQVZ27, false, {{"KM", num("30.0000"), 4}, {"P", num("1.0000"), 2}});
    thirty.setAsFed(true);
    EXPECT_EQ(thirty.save(prompter, false)->values[1], num("3.3300"));

    // The dry-matter row has another abbreviation in each library: KM above, Fd_DM here and DM in
    // NRC2001. The second argument of save asks for a copy and comes back as saveAs in the result.
    FeedForm nasem =
        formOf(LibraryType::NASEM21, false, {{"Fd_DM", num("40.000"), 3}, {"Fd_CP", num("2.000"), 3}});
    nasem.setAsFed(true);
    auto copy = nasem.save(prompter, true);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->saveAs);
    EXPECT_EQ(copy->values[1], num("5.000"));

    // Here 2.5 × 100 / 25 = 10, so the conversion holds for a new feed as well as for an existing
    // one.
    FeedForm nrc = formOf(LibraryType::NRC2001, true, {{"DM", num("25.0000"), 4}, {"CP", num("2.5000"), 4}});
    nrc.setAsFed(true);
    EXPECT_EQ(nrc.save(prompter, false)->values[1], num("10.0000"));

    // Without a dry-matter value nothing is handed back and the form keeps what was typed.
    FeedForm none =
        formOf(LibraryType::NQVZ27, false, {{"KM", std::string(11, ' '), 4}, {"HP", num("2.0000"), 4}});
    none.setAsFed(true);
    none.setChanged(true);
    EXPECT_FALSE(none.save(prompter, false));
    EXPECT_EQ(prompter.last().text, "Kuru Madde oranı (% KM) girilmedi...");
    EXPECT_EQ(none.rows()[1].value, num("2.0000"));
    EXPECT_TRUE(none.changed());
    EXPECT_TRUE(none.asFed());
}

TEST(FeedRecord, TheCloseQuestionSavesOnlyAfterYesAndStaysOpenOnCancel) {
    // One answer is used up by each question asked. The first closeQuestion below asks nothing, so
    // Cancel is still waiting for the second call.
    ScriptedPrompter prompter({Answer::Cancel, Answer::No, Answer::Yes});
    FeedForm form = formOf(LibraryType::NQVZ27, false, {{"KM", num("40.0000"), 4}});
    auto unchanged = form.closeQuestion(prompter, false);
    EXPECT_TRUE(unchanged.closes);
    EXPECT_FALSE(unchanged.saved);
    EXPECT_TRUE(prompter.messages.empty());  // nothing changed, nothing asked
    form.setValue(0, "41");
    // Cancel (Escape, the title bar): the form stays open with the typed value, nothing handed back.
    auto cancelled = form.closeQuestion(prompter, false);
    EXPECT_FALSE(cancelled.closes);
    EXPECT_FALSE(cancelled.saved);
    EXPECT_TRUE(form.changed());
    EXPECT_EQ(prompter.last().text, "Seçili Yem Maddesinin içeriği değişti!\n\nKaydetmek istiyor musunuz?");
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNoCancel);
    auto discarded = form.closeQuestion(prompter, false);
    EXPECT_TRUE(discarded.closes);
    EXPECT_FALSE(discarded.saved);
    // The No before this closed the form without resetting it: the typed 41 and the changed mark
    // are still there, which is why this call asks again and has something to save.
    auto saved = form.closeQuestion(prompter, false);
    EXPECT_TRUE(saved.closes);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.saved->values[0], num("41.0000"));
}

TEST(FeedRecord, TheEstimationRunFillsBlankEnergiesAndTheDcad) {
    const std::string blank(11, ' ');
    // Builds a fresh form for each run, because estimate writes into the form it is called on. The
    // blanks among the rows are what the run is expected to fill.
    auto barley = [&] {
        return formOf(LibraryType::NQVZ27, true,
                      {{"KM", num("89.0000"), 4},
                       {"HP", num("11.5000"), 4},
                       {"HY", num("2.0000"), 4},
                       {"HS", num("5.5000"), 4},
                       {"HK", num("2.8000"), 4},
                       {"TSBM", blank, 4},
                       {"SE", blank, 4},
                       {"ME_RU", blank, 4},
                       {"POTASYUM", num("1.2000"), 4},
                       {"SODYUM", num("0.1500"), 4},
                       {"KLOR", num("0.3500"), 4},
                       {"SULFUR", num("0.2500"), 4},
                       {"DCAD", blank, 4}});
    };
    ScriptedPrompter prompter({Answer::Yes, Answer::No});
    FeedForm yes = barley();
    // The blanks after the group name do not keep the energies from being estimated.
    EXPECT_TRUE(yes.estimate(prompter, "Kesif   "));
    EXPECT_EQ(prompter.last().text, "Bazı Besin Maddeleri,\nGenel formüller uygulanarak hesaplansın mı?");
    EXPECT_EQ(yes.rows()[5].value, num("87.4085"));
    // The expected SE equals the TSBM above times 0.04409: 87.4085 × 0.04409 = 3.8538.
    EXPECT_EQ(yes.rows()[6].value, num("3.8538"));
    EXPECT_EQ(yes.rows()[7].value, num("2.8710"));
    // The DCAD can be checked by hand from the four minerals: 0.15 / 0.023 + 1.2 / 0.039 - 0.35 /
    // 0.0355 - 0.25 / 0.016 = 11.80681, and ten times that is 118.0681.
    EXPECT_EQ(yes.rows()[12].value, num("118.0681"));
    EXPECT_TRUE(yes.changed());
    // No to the question: no energies, the DCAD all the same.
    FeedForm no = barley();
    // The false tells that the energies were not estimated, not that the form is untouched: the
    // DCAD has been filled in by the same call.
    EXPECT_FALSE(no.estimate(prompter, "Kesif"));
    EXPECT_TRUE(isBlank(no.rows()[5].value));
    EXPECT_EQ(no.rows()[12].value, num("118.0681"));
    // An all-blank feed is refused before any question.
    FeedForm empty = formOf(LibraryType::NQVZ27, true, {{"KM", blank, 4}});
    EXPECT_FALSE(empty.estimate(prompter, ""));
    EXPECT_EQ(prompter.last().text, "Henüz veriler girilmedi...");
}

TEST(FeedRecord, NextInraCodeKeepsTheWidthAndPassesCodesInUse) {
    // The number goes up by one and keeps its leading zeros, so the width stays the same also when
    // a digit carries over, as from FV0999 to FV1000.
    const std::vector<std::pair<const char*, const char*>> cases{{"VT0010", "VT0011"},
                                                                 {"FV0999", "FV1000"},
                                                                 {"FV1234", "FV1235"},
                                                                 {"FV0099", "FV0100"},
                                                                 {"FV0001", "FV0002"}};
    for (const auto& [code, next] : cases) EXPECT_EQ(nextInraCode(code, {}), next) << code;
    // Counting goes on past the codes in use: CC0005 and CC0006 are taken, so CC0007 is the first
    // one free.
    EXPECT_EQ(nextInraCode("CC0004", {"CC0005", "CC0006"}), "CC0007");
    // FV999999 already has 8 characters. The next number would make it FV1000000, 9 characters, so
    // there is no code to give.
    EXPECT_EQ(nextInraCode("FV999999", {}), std::nullopt);
}

TEST(FeedRecord, InraCodeProposalsFollowTheGroupsFirstRun) {
    const auto t = test::libraryTable(LibraryType::INRA2018, {{{"INR_FKOD", "FV0010"}},
                                                              {{"INR_FKOD", "FV0011"}},
                                                              {{"INR_FKOD", "CC0001"}},
                                                              {{"INR_FKOD", "FV0050"}}});
    // Rows 1 and 2 are the first run of FV, so the proposal is FV0011 plus one. The later FV0050
    // does not raise it. Positions count from 1, and 3 is the place directly after that run, where
    // the CC row stands now.
    const auto fv = SYMGRUP(t, "FV");
    ASSERT_TRUE(fv);
    EXPECT_EQ(fv->code, "FV0012");
    EXPECT_EQ(fv->position, 3u);
    const auto vt = SYMGRUP(t, "VT");
    ASSERT_TRUE(vt);
    EXPECT_EQ(vt->code, "VT0010");
    EXPECT_EQ(vt->position, 5u);
    // A group without feeds starts at 10 after the last row, like the vitamins.
    const auto fe = SYMGRUP(t, "FE");
    ASSERT_TRUE(fe);
    EXPECT_EQ(fe->code, "FE0010");
    EXPECT_EQ(fe->position, 5u);
}

TEST(FeedRecord, ANewInraFeedsTypeAndGroupGiveItsGroupListCodeAndPosition) {
    // FV in two runs of rows; no VT in the library.
    const auto t = test::libraryTable(LibraryType::INRA2018, {{{"INR_FKOD", "FV0010"}},
                                                              {{"INR_FKOD", "FV0011"}},
                                                              {{"INR_FKOD", "CC0001"}},
                                                              {{"INR_FKOD", "FV0050"}}});
    FeedForm form = FeedForm::of(t, 0, true);
    // The choice writes into the form it is given, as the changed mark and GRUBU show below, so
    // the form has to outlive it.
    InraFeedChoice choice(t, form);
    EXPECT_EQ(InraFeedChoice::types().front(), kInraTypePrompt);
    EXPECT_TRUE(choice.groups().empty());
    // Positions count from 1, so 0 means that no place has been proposed yet.
    EXPECT_EQ(choice.position(), 0u);

    choice.chooseType("Kaba yem");
    EXPECT_TRUE(form.changed());
    // The prompt at index 0 is counted too, which leaves five groups that can really be picked.
    ASSERT_EQ(choice.groups().size(), 6u);
    EXPECT_EQ(choice.groups()[0], kInraGroupPrompt);
    EXPECT_EQ(choice.groups()[1], "Taze yem");
    EXPECT_TRUE(choice.describedEnabled());
    EXPECT_TRUE(choice.code().empty());
    // The proposal follows the first run's last code; DWIRECNO points after that run.
    choice.chooseGroup("Taze yem");
    EXPECT_EQ(choice.code(), "FV0012");
    EXPECT_EQ(choice.position(), 3u);
    EXPECT_TRUE(choice.proposed());
    EXPECT_EQ(form.headerValue("GRUBU"), "Taze yem");
    // A group without feeds starts its codes at 10 after the last row; the prompt gives no group.
    choice.chooseGroup("Silajlar");
    EXPECT_EQ(choice.code(), "FE0010");
    EXPECT_EQ(choice.position(), t.rowCount() + 1);
    choice.chooseGroup(kInraGroupPrompt);
    // Picking the prompt empties the field; the text of the prompt is not stored as if it were a
    // group.
    EXPECT_TRUE(form.headerValue("GRUBU").empty());

    // "Vitamin" in a library without VT: VT0010 at the end; no group list, no descriptive fields.
    choice.chooseType("Konsantre yem");
    EXPECT_EQ(choice.groups().size(), 10u);
    EXPECT_FALSE(choice.describedEnabled());
    choice.chooseType("Vitamin");
    EXPECT_EQ(choice.code(), "VT0010");
    EXPECT_EQ(choice.position(), t.rowCount() + 1);
    // A type without a group list gives its own name as the group, so this one pick settles group,
    // code and position together.
    EXPECT_EQ(form.headerValue("GRUBU"), "Vitamin");
    EXPECT_TRUE(choice.groups().empty());
    // The type prompt clears code and group and leaves the descriptive fields as they were.
    choice.chooseType(kInraTypePrompt);
    EXPECT_TRUE(choice.code().empty());
    EXPECT_TRUE(form.headerValue("GRUBU").empty());
    EXPECT_FALSE(choice.describedEnabled());
}

TEST(FeedRecord, ANewFeedNeedsItsChoicesAndANameBeforeItIsSaved) {
    ScriptedPrompter prompter;
    const auto nasem = test::libraryTable(LibraryType::NASEM21, {{}});
    FeedForm form = FeedForm::of(nasem, 0, true);
    form.setHeader("FD_NAME", "Corn");
    form.setHeader("FD_CATEGRY", "Grain");
    // The prompt's text in the field counts as no choice made, just as if nothing had been picked,
    // although the field is not empty.
    form.setHeader("FD_TYPE", kNasemTypePrompt);
    EXPECT_FALSE(form.checkChoices(prompter));
    EXPECT_EQ(prompter.last().text, "Yem Tipi/Kategorisi seçilmedi...");
    form.setHeader("FD_TYPE", "Kesif yem");
    EXPECT_TRUE(form.checkChoices(prompter));
    // The check also needs a name, and one made of blanks does not count.
    form.setHeader("FD_NAME", "  ");
    EXPECT_FALSE(form.checkChoices(prompter));

    const auto inra = test::libraryTable(LibraryType::INRA2018, {{}});
    FeedForm inraForm = FeedForm::of(inra, 0, true);
    inraForm.setHeader("YM_ADI", "Ot");
    EXPECT_FALSE(inraForm.checkChoices(prompter));
    EXPECT_EQ(prompter.last().text, "Henüz Yem Tipi/Grubu seçilmedi...");
    // The choice object is a temporary, but what it wrote stays in inraForm. For Mineral the type
    // alone satisfies the check, with no group to be picked.
    InraFeedChoice(inra, inraForm).chooseType("Mineral");
    EXPECT_TRUE(inraForm.checkChoices(prompter));
    // Edit forms and the base library's new form ask for nothing.
    EXPECT_TRUE(FeedForm::of(barleyOf(), 0, true).checkChoices(prompter));
}

TEST(FeedRecord, AnInraCopyGoesBackWithTheNextFreeCode) {
    ScriptedPrompter prompter;
    const auto t =
        test::libraryTable(LibraryType::INRA2018,
                           {{{"INR_FKOD", "FV0099"}}, {{"INR_FKOD", "FV0100"}}, {{"INR_FKOD", "FV999999"}}});
    FeedForm form = FeedForm::of(t, 0, false);
    form.setHeader("INR_FKOD", "FV0099");
    const auto copy = form.save(prompter, true);
    ASSERT_TRUE(copy);
    // The code after FV0099 is FV0100, which the second row already uses, so the copy gets FV0101.
    // The pair is expected at the front of the header list.
    EXPECT_EQ(copy->header[0], (std::pair<std::string, std::string>{"INR_FKOD", "FV0101"}));
    // The new code stands in the result alone. The form keeps FV0099, so saving the same form in
    // place afterwards does not renumber the feed.
    EXPECT_EQ(form.headerValue("INR_FKOD"), "FV0099");
    EXPECT_EQ(form.save(prompter, false)->header[0].second, "FV0099");
    // A code that would outgrow the field: a message, nothing handed back, the form as it was.
    FeedForm last = FeedForm::of(t, 2, false);
    last.setHeader("INR_FKOD", "FV999999");
    EXPECT_FALSE(last.save(prompter, true));
    EXPECT_EQ(prompter.last().text, "Yeni yem maddesi kodu 8 karakteri aşıyor! Kod verilemedi.");
    EXPECT_TRUE(last.changed());
}

TEST(FeedRecord, ListsOfferEachLibraryValueOnceSortedAfterThePrompt) {
    const auto t = test::libraryTable(LibraryType::NASEM21, {{{"FD_CATEGRY", "Grass"}},
                                                             {{"FD_CATEGRY", ""}},
                                                             {{"FD_CATEGRY", "By-product"}},
                                                             {{"FD_CATEGRY", "Grass"}}});
    // libraryValues keeps the order in which the values first appear, drops the blank one and
    // lists the repeated Grass once. Sorting and the leading prompt are added by listChoices.
    EXPECT_EQ(libraryValues(t, "FD_CATEGRY"), (std::vector<std::string>{"Grass", "By-product"}));
    EXPECT_EQ(listChoices(libraryValues(t, "FD_CATEGRY"), kNasemCategoryPrompt),
              (std::vector<std::string>{kNasemCategoryPrompt, "By-product", "Grass"}));
    // An unknown field gives an empty list and does not throw.
    EXPECT_TRUE(libraryValues(t, "NO_FIELD").empty());
    EXPECT_EQ(newFeedCode(6), "7");
}

std::vector<std::string> names(const LibraryTable& t, const char* field = "YM_ADI") {
    std::vector<std::string> out;
    for (std::size_t r = 0; r < t.rowCount(); ++r) out.push_back(trimText(text(t, r, field)));
    return out;
}

TEST(FeedRecord, PlacementInPlaceAsACopyOrAsANewFeed) {
    auto t = test::libraryTable(LibraryType::NQVZ27, {{{"YM_ADI", "A"}, {"KM", num("80.0000")}},
                                                      {{"YM_ADI", "B"}},
                                                      {{"YM_ADI", "C"}, {"KM", num("88.0000")}},
                                                      {{"YM_ADI", "D"}},
                                                      {{"YM_ADI", "E"}}});
    const FeedDialogResult c{
        {{"YM_ADI", "C"}, {"FIATI", num("12.500")}, {"GRUBU", "Kesif"}}, {num("89.0000")}, true};
    // The copy goes directly below its source: row 2 is copied to row 3, and D and E move down.
    // The source keeps its own 88.0000, while the single value handed over lands in KM, the first
    // nutrient of the copy.
    EXPECT_EQ(placeFeed(t, 2, FeedPlacement::SaveAs, c), 3u);
    EXPECT_EQ(names(t), (std::vector<std::string>{"A", "B", "C", "C-2", "D", "E"}));
    EXPECT_EQ(text(t, 2, "KM"), num("88.0000"));
    EXPECT_EQ(text(t, 3, "KM"), num("89.0000"));
    EXPECT_EQ(text(t, 3, "FIATI"), num("12.500"));
    // Row 5 is now E, pushed down by the copy, and its KOD reads 6, which is its position counted
    // from 1.
    EXPECT_EQ(t.cellText(5, t.columnOf("KOD").value()), "6");
    EXPECT_TRUE(t.changed());
    // The name is held to 30 characters, so a longer start is cut to 28 to make room for the "-2".
    // A name of exactly 28 fits without a cut.
    EXPECT_EQ(copyName(std::string(30, 'x')), std::string(28, 'x') + "-2");
    EXPECT_EQ(copyName(std::string(28, 'x')), std::string(28, 'x') + "-2");

    // A new feed stands at the current row; saving in place leaves the other rows alone.
    EXPECT_EQ(placeFeed(t, 0, FeedPlacement::NewFeed, {{{"YM_ADI", "Yeni"}}, {num("50.0000")}, false}), 0u);
    EXPECT_EQ(names(t).front(), "Yeni");
    // The new feed has pushed A down to row 1, so that is the row saved here. A blank value
    // overwrites the 80.0000 that stood in KM; it is not skipped as missing.
    EXPECT_EQ(placeFeed(t, 1, FeedPlacement::Save, {{{"YM_ADI", "A2"}}, {std::string(11, ' ')}, false}), 1u);
    EXPECT_EQ(names(t)[1], "A2");
    EXPECT_TRUE(isBlank(text(t, 1, "KM")));
    // Five rows at the start, one copy and one new feed make seven; saving in place adds none.
    EXPECT_EQ(t.rowCount(), 7u);
}

TEST(FeedRecord, PlacementFollowsEachLibrarysKeys) {
    // INRA: a copy of the last row is appended and numbered.
    auto inra = test::libraryTable(LibraryType::INRA2018, {{{"YM_ADI", "Ot"}}, {{"YM_ADI", "Saman"}}});
    // INR_FKOD is taken from the result as it stands, while KOD is numbered by position, 3 for the
    // third row.
    EXPECT_EQ(
        placeFeed(inra, 1, FeedPlacement::SaveAs, {{{"YM_ADI", "Saman"}, {"INR_FKOD", "FP0002"}}, {}, true}),
        2u);
    EXPECT_EQ(names(inra).back(), "Saman-2");
    EXPECT_EQ(inra.cellText(2, inra.columnOf("KOD").value()), "3");
    EXPECT_EQ(trimText(text(inra, 2, "INR_FKOD")), "FP0002");

    // NRC 2001: a new feed is appended whatever row is current, its code its position.
    auto nrc =
        test::libraryTable(LibraryType::NRC2001, {{{"FEEDNAME", "Alfalfa"}}, {{"FEEDNAME", "Barley"}}});
    // In NQVZ27 a new feed pushes the current row down; here row 0 is current and the feed still
    // goes to the end, at index 2.
    EXPECT_EQ(placeFeed(nrc, 0, FeedPlacement::NewFeed, {{{"FEEDNAME", "Corn"}}, {}, false}), 2u);
    EXPECT_EQ(names(nrc, "FEEDNAME"), (std::vector<std::string>{"Alfalfa", "Barley", "Corn"}));
    EXPECT_EQ(nrc.cellText(2, nrc.columnOf("CODE").value()), "3");

    // NASEM: saving in place keeps UID and FD_INDEX whatever the form shows.
    auto nasem = test::libraryTable(LibraryType::NASEM21, {{{"UID", "AB12CD"}, {"FD_NAME", "Hay"}}});
    // Read before the save, so the comparison holds whatever index the fixture gave the row.
    const std::string index = nasem.cellText(0, nasem.columnOf("FD_INDEX").value());
    // The result carries a different UID and FD_INDEX on purpose: both have to be dropped on the
    // way into the row, while the new name is taken over.
    placeFeed(nasem, 0, FeedPlacement::Save,
              {{{"UID", "ZZZZZZ"}, {"FD_INDEX", "99"}, {"FD_NAME", "Hay 2"}}, {}, false});
    EXPECT_EQ(trimText(text(nasem, 0, "UID")), "AB12CD");
    EXPECT_EQ(nasem.cellText(0, nasem.columnOf("FD_INDEX").value()), index);
    EXPECT_EQ(trimText(text(nasem, 0, "FD_NAME")), "Hay 2");
}

}  // namespace
}  // namespace navo
