/*
 * Checks the in-memory list of nutrient descriptions and the form through which one nutrient is
 * edited. listOf builds a list as if it had been read from disk, a ScriptedPrompter gives the
 * queued answers and keeps the messages, and the tests then compare row order, row numbers and
 * flags. BMCHANGE tells that there is something to save, ALAN3DEG that the columns themselves
 * differ, so a new unit raises only the first. A move takes two calls in order: BMSSEC chooses the
 * row, then BMSKAYDIR names the target. The form is driven by edit, leave and ok, and change()
 * then carries the result in the shape BMEDIT takes.
 */
#include "core/library/nutrient_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/library/nutrient_property_form.h"
#include "core/library/reference_matrix.h"
#include "support/scripted_prompter.h"

using navo::Answer;
using navo::DescriptionList;
using navo::LibraryType;
using navo::MessageKind;
using navo::NutrientColumnRow;
using navo::NutrientPropertyForm;
using navo::test::ScriptedPrompter;

namespace {

// A working copy read from disk with these abbreviations, row k describing column k + 1.
DescriptionList listOf(const std::vector<std::string>& abbreviations,
                       LibraryType type = LibraryType::NQVZ27) {
    std::vector<NutrientColumnRow> rows;
    for (const auto& a : abbreviations) {
        NutrientColumnRow r;
        // Counted before the push, so the first row gets 1 and the third gets 3; diskColumn below
        // follows the same count.
        r.number = static_cast<unsigned>(rows.size() + 1);
        // An empty abbreviation gives a row blank in name, unit and decimals. It still gets a
        // diskColumn, which sets it apart from a blank row added in memory.
        r.name = a.empty() ? "" : "Ad " + a;
        r.abbreviation = a;
        r.unit = a.empty() ? "" : "%";
        if (!a.empty()) r.decimals = 2;
        r.diskColumn = rows.size() + 1;
        rows.push_back(r);
    }
    return DescriptionList(type, rows);
}

// A blank row shows as "_" and each row is followed by a space, so {"KM", "", "B"} gives "KM _ B "
// and the expected strings need their trailing space.
std::string order(const DescriptionList& list) {
    std::string out;
    for (const auto& r : list.rows()) out += (r.abbreviation.empty() ? "_" : r.abbreviation) + " ";
    return out;
}

// Holds when each row's number is its zero-based index plus one, the state that inserting, moving
// and deleting must all restore.
bool numbered(const DescriptionList& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list.rows()[i].number != i + 1) return false;
    return true;
}

// Raises both flags, so that BMEDIT takes the abbreviation as well as the name, unit and decimals.
// A change with LBDEG alone concerns only the latter three.
navo::NutrientPropertyChange newAbbreviation(const std::string& abbreviation) {
    navo::NutrientPropertyChange c;
    c.LADEG = true;
    c.LBDEG = true;
    c.SKISALTMA = abbreviation;
    c.SBMADI = "Yeni";
    c.SBRIM = "%";
    c.decimals = 2;
    return c;
}

}  // namespace

TEST(DescriptionList, MovesFollowTheChosenRowAndSkipTheDryMatterRow) {
    struct Case {
        // Both are zero-based indexes into rows(), so chosen 4 is the row numbered 5.
        std::size_t chosen, onto;
        const char* expected;
        bool moved;
    };
    // The moved row lands directly before its target in either direction. Taking "2" from index 1
    // shifts "5" up to index 3, and "2" goes in there, giving KM 3 4 2 5. The dry-matter row must
    // stay first, so a move onto index 0 lands at index 1 instead.
    const Case cases[] = {
        {4, 1, "KM 5 2 3 4 ", true},   // choose 5, move onto 2
        {1, 4, "KM 3 4 2 5 ", true},   // choose 2, move onto 5
        {2, 2, "KM 2 3 4 5 ", false},  // onto itself
        {3, 0, "KM 4 2 3 5 ", true},   // onto the dry-matter row: lands at 2
    };
    for (const auto& c : cases) {
        auto list = listOf({"KM", "2", "3", "4", "5"});
        ScriptedPrompter p;
        // Remembered before the move, because afterwards the index c.chosen may hold another row.
        const std::string chosen = list.rows()[c.chosen].abbreviation;
        ASSERT_TRUE(list.BMSSEC(p, c.chosen));
        EXPECT_TRUE(list.canMove());
        const auto at = list.BMSKAYDIR(c.onto);
        EXPECT_EQ(order(list), c.expected) << c.chosen << " onto " << c.onto;
        EXPECT_FALSE(list.canMove()) << "\"Kay&dır\" is disabled after every move";
        // A move onto itself returns no index and leaves both change flags down, yet it still ends
        // the choice made by BMSSEC.
        EXPECT_EQ(at.has_value(), c.moved);
        EXPECT_EQ(list.BMCHANGE(), c.moved);
        EXPECT_EQ(list.ALAN3DEG(), c.moved);
        if (at) {
            EXPECT_EQ(list.rows()[*at].abbreviation, chosen) << "the moved row is current";
        }
        EXPECT_TRUE(numbered(list));
    }
    // The moved row still names the column it came from.
    auto list = listOf({"KM", "2", "3", "4", "5"});
    ScriptedPrompter p;
    list.BMSSEC(p, 4);
    const auto at = list.BMSKAYDIR(1);
    ASSERT_EQ(at, std::size_t{1});
    // The row's number follows its new position, but diskColumn keeps 5, so the link to the values
    // under the old column survives the move.
    EXPECT_EQ(list.rows()[1].diskColumn, std::size_t{5});
}

TEST(DescriptionList, DryMatterRowIsReservedInEveryLibrary) {
    const std::pair<const char*, LibraryType> libraries[] = {
        {"KM", LibraryType::NQVZ27}, {"DM", LibraryType::INRA2018}, {"Fd_DM", LibraryType::NASEM21}};
    for (const auto& [dm, type] : libraries) {
        auto list = listOf({dm, "A"}, type);
        // No answer is queued, because both refusals are plain messages and not questions.
        ScriptedPrompter p;
        EXPECT_FALSE(list.BMDELETE(p, 0));
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.last().kind, MessageKind::Error);
        EXPECT_EQ(p.last().caption, "Hata...");
        EXPECT_EQ(p.last().text, std::string(dm) + " reserve BM, silmeyiniz!");
        EXPECT_FALSE(list.BMSSEC(p, 0));
        EXPECT_EQ(p.last().text, std::string(dm) + " rezerve alan, kaydırmaya çalışmayınız...");
        // A refused BMSSEC leaves no row chosen, so a BMSKAYDIR has nothing to move.
        EXPECT_FALSE(list.canMove());
        // "Gir" on it inserts the blank row as row 2.
        EXPECT_EQ(list.INSBLNKREC(0), std::size_t{1});
        EXPECT_EQ(order(list), std::string(dm) + " _ A ");
        EXPECT_TRUE(numbered(list));
        // The inserted row raises LBOSKAYIT alone: while it describes nothing, the list does not
        // count as changed.
        EXPECT_TRUE(list.LBOSKAYIT());
        EXPECT_FALSE(list.BMCHANGE());
    }
}

TEST(DescriptionList, DeleteAsksOnceForABlankRowAndTwiceForADescribedOne) {
    auto list = listOf({"KM", "A", "B"});
    ScriptedPrompter p;
    const auto blank = list.BMEKLE();
    ASSERT_EQ(blank, std::size_t{3});
    p.queue(Answer::Yes);
    // The result is an index still valid after the deletion. Removing the last row, index 3, steps
    // back to 2, while removing index 1 further down returns 1, where B has moved up.
    EXPECT_EQ(list.BMDELETE(p, 3), std::size_t{2});
    EXPECT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.last().text, "Seçili besin maddesi siliniyor!");
    // The blank row was added in memory and had no column on disk, so adding and deleting it
    // cancel out and neither flag rises.
    EXPECT_FALSE(list.BMCHANGE());
    EXPECT_FALSE(list.ALAN3DEG());

    // A No to the second question keeps the row.
    p.queue(Answer::Yes);
    p.queue(Answer::No);
    EXPECT_FALSE(list.BMDELETE(p, 1));
    // One question from the blank row above plus the two asked here.
    EXPECT_EQ(p.messages.size(), 3u);
    // rfind from position 0 is a prefix test, so the rest of the question stays free.
    EXPECT_EQ(p.last().text.rfind("Seçili besin maddesi silinirse, bu alan", 0), 0u);
    EXPECT_EQ(order(list), "KM A B ");

    p.queue(Answer::Yes);
    p.queue(Answer::Yes);
    EXPECT_EQ(list.BMDELETE(p, 1), std::size_t{1});
    EXPECT_EQ(order(list), "KM B ");
    EXPECT_TRUE(numbered(list));
    EXPECT_TRUE(list.BMCHANGE());
    EXPECT_TRUE(list.ALAN3DEG());
}

TEST(DescriptionList, AddReusesTheFirstBlankRowAndBlankRowsGoBeforeSaving) {
    auto list = listOf({"KM", "A"});
    // On an ordinary row the blank goes in before it and takes its index, giving KM _ A. On the
    // dry-matter row it goes in after, because that row must stay first.
    EXPECT_EQ(list.INSBLNKREC(1), std::size_t{1});
    EXPECT_EQ(list.BMEKLE(), std::size_t{1});  // the blank row, not a new one
    EXPECT_EQ(list.size(), 3u);
    list.BOSKAYSIL();
    EXPECT_EQ(order(list), "KM A ");
    EXPECT_TRUE(numbered(list)) << "No counts 1, 2 after the blank row between them went";
    EXPECT_FALSE(list.LBOSKAYIT());
    // The removed row never had a diskColumn, so nothing needs saving. The blank row of the next
    // list has one, and there the same call raises ALAN3DEG.
    EXPECT_FALSE(list.BMCHANGE());

    // A blank row read from the table stands for a column on disk: removing it rebuilds the matrix.
    auto fromDisk = listOf({"KM", "", "B"});
    fromDisk.BOSKAYSIL();
    EXPECT_EQ(order(fromDisk), "KM B ");
    EXPECT_TRUE(numbered(fromDisk));
    EXPECT_TRUE(fromDisk.ALAN3DEG());
}

TEST(DescriptionList, NewAbbreviationsAreRefusedWhenTakenInAnyCase) {
    auto list = listOf({"Fd_DM", "Fd_DE_base"}, LibraryType::NASEM21);
    ScriptedPrompter p;
    const auto row = list.BMEKLE();
    ASSERT_TRUE(row);
    // The first two match rows of the list apart from case. FD_NAME and UID match no row and are
    // refused with the same message, so the check reaches beyond the names in the list.
    for (const char* taken : {"FD_DE_BASE", "fd_dm", "FD_NAME", "UID"}) {
        EXPECT_FALSE(list.BMEDIT(p, *row, newAbbreviation(taken))) << taken;
        EXPECT_EQ(p.last().text, "Girilen besin maddesi Referans Matriste mevcut!");
        EXPECT_EQ(p.last().caption, "Uyarı...");
        EXPECT_TRUE(list.rows()[*row].abbreviation.empty());
        EXPECT_TRUE(list.rows()[*row].name.empty()) << "nothing is stored";
    }
    EXPECT_FALSE(list.BMCHANGE());
    EXPECT_TRUE(list.BMEDIT(p, *row, newAbbreviation("FD_NEW")));
    EXPECT_EQ(list.rows()[*row].abbreviation, "FD_NEW");
    EXPECT_EQ(list.rows()[*row].decimals, 2u);
    // Storing an abbreviation does not invent a source column: the row stays without a diskColumn,
    // which marks it as new to the matrix.
    EXPECT_FALSE(list.rows()[*row].diskColumn);
    EXPECT_TRUE(list.BMCHANGE());
    EXPECT_TRUE(list.ALAN3DEG());
}

// Another library type's dry-matter abbreviation is refused for a new nutrient; one added earlier is an
// ordinary nutrient: deleted and moved like any other.
TEST(DescriptionList, AnotherLibrarysDryMatterAbbreviationIsRefusedAndNotReserved) {
    // Each type is tried with the abbreviations that the other types reserve. The lower case and
    // the blanks around " fd_dm " show that neither case nor padding gets a name past the check.
    const std::pair<LibraryType, std::vector<const char*>> refusals[] = {
        {LibraryType::NQVZ27, {"DM", " fd_dm "}},
        {LibraryType::INRA2018, {"KM", "FD_DM"}},
        {LibraryType::NASEM21, {"km", "DM"}},
    };
    for (const auto& [type, abbreviations] : refusals) {
        auto list = listOf({std::string(navo::libraryLayout(type).descDmAbbr), "A"}, type);
        const auto row = list.BMEKLE();
        ASSERT_TRUE(row);
        for (const char* abbreviation : abbreviations) {
            SCOPED_TRACE(abbreviation);
            // A new prompter for each abbreviation, so that the count of one message below belongs
            // to this refusal alone.
            ScriptedPrompter p;
            EXPECT_FALSE(list.BMEDIT(p, *row, newAbbreviation(abbreviation)));
            ASSERT_EQ(p.messages.size(), 1u);
            EXPECT_EQ(p.last().caption, "Uyarı...");
            EXPECT_NE(p.last().text.find("başka bir kütüphane türünde Kuru Madde'nin kısaltmasıdır"),
                      std::string::npos)
                << p.last().text;
            EXPECT_TRUE(list.rows()[*row].abbreviation.empty());
        }
    }
    // A base library that took "DM" before the refusal: the row is chosen, moved and deleted.
    auto list = listOf({"KM", "A", "DM"});
    // Both answers are for the deletion, since a described row is asked about twice; choosing and
    // moving ask nothing.
    ScriptedPrompter p({Answer::Yes, Answer::Yes});
    EXPECT_TRUE(list.BMSSEC(p, 2));
    EXPECT_EQ(list.BMSKAYDIR(1), std::size_t{1});
    EXPECT_EQ(order(list), "KM DM A ");
    EXPECT_EQ(list.BMDELETE(p, 1), std::size_t{1});
    EXPECT_EQ(order(list), "KM A ");
    // An Error among the messages would mean that DM had been treated as reserved in a library
    // whose dry matter is KM.
    for (const auto& m : p.messages) EXPECT_EQ(m.kind, MessageKind::Question) << m.text;
    EXPECT_TRUE(list.ALAN3DEG());
}

TEST(DescriptionList, PropertyChangeAloneLeavesTheColumns) {
    auto list = listOf({"KM", "A"});
    ScriptedPrompter p;
    navo::NutrientPropertyChange c;
    // LADEG is left alone, so the edit covers the properties but not the abbreviation.
    c.LBDEG = true;
    c.SBMADI = "Ad A";
    c.SBRIM = "g/kg";
    c.decimals = 3;
    EXPECT_TRUE(list.BMEDIT(p, 1, c));
    EXPECT_EQ(list.rows()[1].unit, "g/kg");
    EXPECT_TRUE(list.BMCHANGE());
    // A unit lives in the description only, so the matrix columns can stay as they are.
    EXPECT_FALSE(list.ALAN3DEG());
}

TEST(DescriptionList, NrcColumnsAreNeitherAddedInsertedDeletedNorMoved) {
    auto list = listOf({"DM", "TDN", "CP"}, LibraryType::NRC2001);
    // The queued answers would let a deletion through if it were asked about, and the empty
    // message list at the end shows that the refusals are silent.
    ScriptedPrompter p({Answer::Yes, Answer::Yes});
    EXPECT_FALSE(list.BMEKLE());
    EXPECT_FALSE(list.INSBLNKREC(1));
    EXPECT_FALSE(list.BMDELETE(p, 1));
    EXPECT_FALSE(list.BMSSEC(p, 1));
    EXPECT_EQ(order(list), "DM TDN CP ");
    EXPECT_TRUE(p.messages.empty());
}

TEST(NutrientPropertyForm, AbbreviationIsCleanedOnLeavingAndMustNameAColumn) {
    struct Case {
        const char* typed;
        const char* cleaned;
        bool accepted;
    };
    // Leaving the field turns Turkish letters into plain capitals and the hyphen, blank and dot
    // into underscores. It does not repair a leading digit or underscore; ok refuses those, since
    // the name must begin with a letter.
    const Case cases[] = {
        {"süt-yağı 2", "SUT_YAGI_2", true},
        {"2AB", "2AB", false},
        {"_X", "_X", false},
        {"ÇİĞ", "CIG", true},
        {"a.b", "A_B", true},
    };
    for (const auto& c : cases) {
        // Four empty texts stand for a new nutrient, and only then can the abbreviation be edited;
        // a filled one is fixed.
        NutrientPropertyForm form({"", "", "", ""});
        EXPECT_TRUE(form.abbreviationEditable());
        form.edit(NutrientPropertyForm::Name, "Süt yağı");
        form.edit(NutrientPropertyForm::Abbreviation, c.typed);
        EXPECT_EQ(form.leave(NutrientPropertyForm::Abbreviation), c.cleaned);
        form.edit(NutrientPropertyForm::Unit, "%");
        form.edit(NutrientPropertyForm::Decimals, "3");
        // Leaving the decimals field right-aligns the number, while change() below still gives it
        // as the plain number 3.
        EXPECT_EQ(form.leave(NutrientPropertyForm::Decimals), "          3");
        ScriptedPrompter p;
        const auto outcome = form.ok(p);
        if (c.accepted) {
            EXPECT_EQ(outcome.result, 1) << c.typed;
            // focus is set only when ok refuses, and then names the field to return to.
            EXPECT_FALSE(outcome.focus);
            const auto change = form.change();
            EXPECT_TRUE(change.LADEG);
            EXPECT_EQ(change.SKISALTMA, c.cleaned);
            EXPECT_EQ(change.decimals, 3u);
        } else {
            EXPECT_EQ(outcome.focus, NutrientPropertyForm::Abbreviation) << c.typed;
            EXPECT_EQ(p.messages.size(), 1u);
        }
    }
}

TEST(NutrientPropertyForm, OkNamesAndFocusesTheFirstEmptyFieldAndReportsOnlyChanges) {
    NutrientPropertyForm blank({"", "", "", ""});
    ScriptedPrompter p;
    EXPECT_EQ(blank.ok(p).focus, NutrientPropertyForm::Name);
    EXPECT_EQ(p.last().text, "Besin maddesi adı girilmedi!");
    blank.edit(NutrientPropertyForm::Name, "Ad");
    blank.edit(NutrientPropertyForm::Unit, "%");
    EXPECT_EQ(blank.ok(p).focus, NutrientPropertyForm::Abbreviation);
    EXPECT_EQ(p.last().text, "Kısaltma girilmedi!");
    blank.edit(NutrientPropertyForm::Abbreviation, "AB");
    EXPECT_EQ(blank.ok(p).focus, NutrientPropertyForm::Decimals);
    EXPECT_EQ(p.last().text, "Desimal hane sayısı girilmedi!");
    // Decimals is still empty at this point, so the focus on Unit shows that the unit is checked
    // first. It also shows that a lone blank counts as empty.
    blank.edit(NutrientPropertyForm::Unit, " ");
    EXPECT_EQ(blank.ok(p).focus, NutrientPropertyForm::Unit);
    EXPECT_EQ(p.last().text, "Birim girilmedi!");
    // A name or unit the description table cannot hold is named with its character.
    blank.edit(NutrientPropertyForm::Decimals, "2");
    blank.edit(NutrientPropertyForm::Unit, "µg/kg");  // µ is a Windows-1254 character
    blank.edit(NutrientPropertyForm::Name, "Энергия");
    EXPECT_EQ(blank.ok(p).focus, NutrientPropertyForm::Name);
    EXPECT_EQ(
        p.last().text.rfind("Besin maddesi adı \"Энергия\" içinde besin maddesi tanımlarına yazılamayan "
                            "bir karakter var: \"Э\"",
                            0),
        0u);
    blank.edit(NutrientPropertyForm::Name, "Ad");
    // The arrow has no place in Windows-1254, unlike the µ accepted in the unit above.
    blank.edit(NutrientPropertyForm::Unit, "Mcal→kg");
    EXPECT_EQ(blank.ok(p).focus, NutrientPropertyForm::Unit);
    blank.edit(NutrientPropertyForm::Unit, "%");
    // Cleared so that the single message counted below is the one about the decimals.
    p.messages.clear();
    blank.edit(NutrientPropertyForm::Decimals, "12");
    EXPECT_EQ(blank.ok(p).focus, NutrientPropertyForm::Decimals) << "decimals from 0 to 9";
    EXPECT_TRUE(p.messages.size() == 1u);

    // An existing nutrient: the abbreviation is fixed; only the unit changed.
    NutrientPropertyForm existing({"Kuru Madde", "KM        ", "%", "    4"});
    EXPECT_FALSE(existing.abbreviationEditable());
    existing.edit(NutrientPropertyForm::Abbreviation, "XX");
    EXPECT_EQ(existing.text(NutrientPropertyForm::Abbreviation), "KM");
    existing.leave(NutrientPropertyForm::Decimals);
    existing.edit(NutrientPropertyForm::Unit, "g");
    const auto outcome = existing.ok(p);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_TRUE(existing.LBDEG());
    EXPECT_FALSE(existing.LADEG());
    EXPECT_EQ(existing.change().SBRIM, "g");
    // The change carries the untouched decimals too, read from the padded "    4", so the receiver
    // gets a full set of properties.
    EXPECT_EQ(existing.change().decimals, 4u);

    NutrientPropertyForm untouched({"Kuru Madde", "KM", "%", "4"});
    // Leaving the field re-aligns the "4". That is a change of layout and not of value, so ok must
    // still report 0 and leave LBDEG down.
    untouched.leave(NutrientPropertyForm::Decimals);
    EXPECT_EQ(untouched.ok(p).result, 0);
    EXPECT_FALSE(untouched.LBDEG());
}
