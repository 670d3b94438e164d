/*
 * Tests that a ration written to a table file comes back from it unchanged, and that bad files and
 * refused or broken saves leave both the file and the problem in memory as they were. The usual
 * path is fillRation to build a problem, saveRationAs to write it, then load to read it into a
 * fresh problem for expectSameRation. Tests of the stored form skip the loader and look at the raw
 * table through imageOf and linesOf. PDBFUPDATE saves over a RationFile that is already open and
 * goes by the problem's changed flags, so several tests set or clear flags just before calling it.
 * Tests that touch the disk make their own TempDir, and a ScriptedPrompter collects the messages a
 * user would have seen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/entry/feed_rules.h"
#include "core/platform/kept_file.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_file_commands.h"
#include "core/ration/ration_file_format.h"
#include "core/ration/ration_loader.h"
#include "core/ration/ration_saver.h"
#include "support/failing_table.h"
#include "support/file_bytes.h"
#include "support/ration_files.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

using navo::test::readFileBytes;
using navo::test::saveRationAs;

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompter;
using test::TempDir;

// Right-aligns a number in the 11 characters of a stored cell: "0.50" gets 7 blanks in front. The
// text must be at most 11 bytes long, because the subtraction is unsigned and a longer one would
// wrap to a huge blank count and throw.
std::string cell(const std::string& s) {
    return std::string(11 - s.size(), ' ') + s;
}
std::string pad(const std::string& s, std::size_t w) {
    return padRight(s, w);
}

// ---- A ration as the loader builds it, so that a save and a load give it back unchanged.

TextRow feedRow(const std::string& name, const std::string& price, const std::string& saved = "",
                const std::string& current = "", std::size_t nameWidth = 30) {
    TextRow r(kFeedColumns, kBlankCell);
    // A nameWidth of 0 keeps the name unpadded; the default of 30 is the width in which the YMADI
    // field gives names back, so the rows compare equal after a load.
    r[columnIndex(FeedColumn::Name)] = nameWidth ? pad(name, nameWidth) : name;
    r[columnIndex(FeedColumn::Price)] = cell(price);
    r[columnIndex(FeedColumn::SavedAmount)] = saved.empty() ? kBlankCell : cell(saved);
    r[columnIndex(FeedColumn::CurrentAmount)] = current.empty() ? kBlankCell : cell(current);
    return r;
}
// The widths 15 and 11 match what BMADI and BMBIRIM return when read, so a row built here equals
// the loaded one cell for cell. An empty lower limit stays kBlankCell.
TextRow nutrientRow(const std::string& name, const std::string& unit, const std::string& lower) {
    TextRow r(kLoadedRowCells, kBlankCell);
    r[columnIndex(NutrientColumn::Name)] = pad(name, 15);
    r[columnIndex(NutrientColumn::Unit)] = pad(unit, 11);
    r[columnIndex(NutrientColumn::Lower)] = lower.empty() ? kBlankCell : cell(lower);
    return r;
}

// Builds a complete base-system ration with the given number of feeds, three nutrients, one ratio
// and two groups. The literal values here are repeated as expected texts in the tests below, so
// changing one means changing those too.
void fillRation(RationProblem& p, std::size_t feeds = 3) {
    RationData d;
    d.nNutrientSystem = NutrientSystem::Base;
    d.nFeedEntryMode = 2;
    // The first two feeds differ on purpose: feed 0 has a saved amount, feed 1 a current amount
    // and a false stock flag. Later feeds are plain "Arpa 2", "Arpa 3" and so on, which keeps
    // their names distinct.
    for (std::size_t i = 0; i < feeds; ++i) {
        const std::string name = i == 0   ? "Şeker pancarı posası"
                                 : i == 1 ? "Yonca kuru otu"
                                          : "Arpa " + std::to_string(i);
        d.aFeedRows.push_back(feedRow(name, "0.50", i == 0 ? "3.250" : "", i == 1 ? "4.000" : ""));
        d.aFeedNames.push_back(trimText(name));
        d.aManualAmounts.push_back(cell(std::to_string(i) + ".00"));
        d.aStockFlags.push_back(i != 1);
    }
    d.aNutrientRows = {nutrientRow("KM", "%", ""), nutrientRow("KMT", "Kg/Gün", "20.00"),
                       nutrientRow("NEL", "Mcal/Gün", "32.00")};
    // A saved value for NEL alone, so that a save made before any solve has something to put in
    // BMKCOZUM for record 2 while the other nutrients stay blank.
    d.aNutrientRows[2][columnIndex(NutrientColumn::SavedValue)] = cell("33.100");
    d.aNutrientNames = {"KM", "KMT", "NEL"};
    d.aNutrientUnits = {"%", "Kg/Gün", "Mcal/Gün"};
    TextRow ratio(kLoadedRowCells, kBlankCell);
    // Cells 0 and 1 hold the two nutrients of the ratio and cell 3 its lower limit; a save puts
    // them in BMADIA, BMADIB and OALTLIM.
    ratio[0] = pad("NEL", 15);
    ratio[1] = pad("KMT", 15);
    ratio[3] = cell("1.50");
    d.aRatioRows = {ratio};
    TextRow g1(kLoadedRowCells, kBlankCell), g2(kLoadedRowCells, kBlankCell);
    g1[0] = pad("Kaba Yem Akt.", 20);
    g1[2] = cell("5.00");
    g2[0] = pad("Kesif Yem Akt.", 20);
    d.aGroupRows = {g1, g2};
    d.aGroupNames = {"Kaba Yem Akt.", "Kesif Yem Akt."};
    d.aActiveMatrix.clear();
    // Cells are numbered by nutrient and feed so that a swapped row or column shows up: nutrient 2
    // and feed 1 give 2 * 10 + 1, stored as "21.5000". The numbers are unique up to 10 feeds and
    // begin to repeat between rows beyond that.
    for (std::size_t n = 0; n < 3; ++n) {
        TextRow row;
        for (std::size_t i = 0; i < feeds; ++i) row.push_back(cell(std::to_string(n * 10 + i) + ".5000"));
        d.aActiveMatrix.push_back(row);
    }
    d.aGroupMatrix.assign(2, TextRow(feeds, kNonMemberCell));
    // Feed 1 alone goes to the first group and the other feeds to the second. With 3 feeds the
    // stored group rows therefore read 0, 1, 0 and 1, 0, 1.
    for (std::size_t i = 0; i < feeds; ++i) d.aGroupMatrix[i == 1 ? 0 : 1][i] = kMemberCell;
    // Six parameters, the count a load gives back as well. The last two are the saved cost and the
    // saved total dry matter, which a load also turns into results().
    d.aRationParams = {"G", "25", "TL", "Kg", cell("12.345"), cell("21.500")};
    d.aAnimalDesc = {"Süt ineği", "650 kg canlı ağırlık"};
    d.modelInputs.nBeefModelNE = 0;
    p.replaceData(std::move(d));
    // The flags are set after the data is in place. A save goes by them, so the first save of this
    // problem writes the complete ration.
    p.markAllChanged();
}

// Loads a table image into `p` as the loader does with a file.
bool loadImageInto(const RationTableImage& img, RationProblem& p, std::string& error) {
    // The loader works on copies of the data and the flags, and they go back into the problem
    // together after it succeeds. On a false return `p` is untouched and `error` holds the reason.
    RationData d = p.data();
    ChangedParts changed = p.changedParts();
    if (!loadRationImage(img, d, changed, {}, error)) return false;
    p.replaceData(std::move(d), changed);
    return true;
}

// The first cell of a line loses its leading blanks on the way back; compare cells by their text.
TextRows trimmed(TextRows rows) {
    // The rows come in by value, so the problem that is being compared keeps its blanks.
    for (auto& r : rows)
        for (auto& c : r) c = trimText(c);
    return rows;
}

// Compares part by part with non-fatal checks, so one run reports each part that differs. The two
// matrices are compared trimmed, since the first cell of a stored line loses its blanks; the other
// rows must match with their padding. Changed flags, results and the beef daily gain are not
// covered, and a test that cares about them checks them itself.
void expectSameRation(const RationProblem& a, const RationProblem& b) {
    EXPECT_EQ(a.feeds(), b.feeds());
    EXPECT_EQ(a.feedNames(), b.feedNames());
    EXPECT_EQ(a.manualAmounts(), b.manualAmounts());
    EXPECT_EQ(a.stockFlags(), b.stockFlags());
    EXPECT_EQ(a.nutrients(), b.nutrients());
    EXPECT_EQ(a.nutrientNames(), b.nutrientNames());
    EXPECT_EQ(a.nutrientUnits(), b.nutrientUnits());
    EXPECT_EQ(a.ratios(), b.ratios());
    EXPECT_EQ(a.groups(), b.groups());
    EXPECT_EQ(a.groupNames(), b.groupNames());
    EXPECT_EQ(trimmed(a.matrix()), trimmed(b.matrix()));
    EXPECT_EQ(trimmed(a.groupMatrix()), trimmed(b.groupMatrix()));
    EXPECT_EQ(a.rationParams(), b.rationParams());
    EXPECT_EQ(a.animalDesc(), b.animalDesc());
    EXPECT_EQ(a.nutrientSystem(), b.nutrientSystem());
    EXPECT_EQ(a.feedEntryMode(), b.feedEntryMode());
    EXPECT_EQ(a.modelInputs().cRequirementSystem, b.modelInputs().cRequirementSystem);
    EXPECT_EQ(a.modelInputs().nNrc89AnimalType, b.modelInputs().nNrc89AnimalType);
    EXPECT_EQ(a.modelInputs().aNrc89Inputs, b.modelInputs().aNrc89Inputs);
    EXPECT_EQ(a.modelInputs().nBeefAnimalType, b.modelInputs().nBeefAnimalType);
    EXPECT_EQ(a.modelInputs().aBeefPageInputs, b.modelInputs().aBeefPageInputs);
    EXPECT_EQ(a.modelInputs().aNrc01PageInputs, b.modelInputs().aNrc01PageInputs);
    EXPECT_DOUBLE_EQ(a.modelInputs().nBeefModelNE, b.modelInputs().nBeefModelNE);
}

// Loads a ration file into a fresh problem (nutrient system 1 before the load, as after a start).
bool load(const fs::path& file, RationProblem& p, ScriptedPrompter& prompter) {
    RationFile f;
    std::string error;
    // A file that cannot be opened gives false without a message in the prompter; the error text
    // is dropped here. Later failures are reported by the loader through the prompter.
    if (!f.open(file, error)) return false;
    // The system is set before the loader runs, and one the caller has already chosen is kept. The
    // parameter line can still change it: an INRA file loaded into a fresh problem ends up as
    // INRA.
    if (p.nutrientSystem() == NutrientSystem::None) p.setNutrientSystem(NutrientSystem::Base);
    return APRODIZOLUSTUR(f, p, prompter).IRET;
}

// Reads the raw table without the ration loader, so a test sees what is stored rather than what
// the loader makes of it. The checks are non-fatal: after a failure the caller still gets an
// image, which may be empty.
RationTableImage imageOf(const fs::path& file) {
    DbfTable t;
    EXPECT_TRUE(t.open(file));
    RationTableImage img;
    std::string error;
    EXPECT_TRUE(readRationTable(t, img, error)) << error;
    return img;
}

std::vector<std::string> linesOf(const fs::path& file) {
    return test::rationFileLines(file);
}

// ---- Round trips

TEST(RationFile, RoundTripOfEveryRequirementModelSection) {
    // `set` is applied on top of the ration from fillRation. A plain function pointer is enough
    // because the lambdas capture nothing.
    struct Case {
        const char* what;
        void (*set)(RationProblem&);
    };
    const Case cases[] = {
        {"no model", [](RationProblem&) {}},
        {"NRC_DC_89",
         [](RationProblem& p) {
             {
                 ModelInputs inputs = p.modelInputs();
                 inputs.cRequirementSystem = "NRC_DC_89";
                 inputs.nNrc89AnimalType = 2;
                 // The comma inside the last text is deliberate: items in a stored line are
                 // separated by commas, so this one must survive without splitting the text in
                 // two.
                 inputs.aNrc89Inputs[1] = {"650", "35.0", "3.5", "Holstein, siyah alaca"};
                 p.setModelInputs(inputs);
             }
         }},
        {"NRC_DC_01",
         [](RationProblem& p) {
             {
                 ModelInputs inputs = p.modelInputs();
                 inputs.cRequirementSystem = "NRC_DC_01";
                 inputs.aNrc01PageInputs = {{{"1", "2", "3"}, {"a", "b"}, {"x"}}};
                 p.setModelInputs(inputs);
             }
         }},
        {"NRC_BC_01 without page 4",
         [](RationProblem& p) {
             {
                 ModelInputs inputs = p.modelInputs();
                 inputs.cRequirementSystem = "NRC_BC_01";
                 inputs.nBeefAnimalType = 2;
                 inputs.aBeefPageInputs = {{{"300", "450", "1", "2", "3", "1.2"}, {"b"}, {"c"}, {}}};
                 // The sixth item of the first page and the daily gain carry the same 1.2. The
                 // loop compares the gain separately after the load, since expectSameRation leaves
                 // it out, so the two have to agree in the case data.
                 inputs.nBeefDailyGain = 1.2;
                 inputs.nBeefModelNE = 15.25;
                 p.setModelInputs(inputs);
             }
         }},
        {"NRC_BC_01 with page 4",
         [](RationProblem& p) {
             {
                 ModelInputs inputs = p.modelInputs();
                 inputs.cRequirementSystem = "NRC_BC_01";
                 inputs.nBeefAnimalType = 5;
                 // Here the fourth page has content, while the case before has it empty. The page
                 // lists are compared whole, so an empty fourth page must come back as an empty
                 // page and not shorten the list.
                 inputs.aBeefPageInputs = {
                     {{"300", "450", "1", "2", "3", "0.9"}, {"b"}, {"c"}, {"Angus", "Simental"}}};
                 inputs.nBeefDailyGain = 0.9;
                 p.setModelInputs(inputs);
             }
         }},
        {"NRC_BC_01 type 1 with an empty page 4",
         [](RationProblem& p) {
             {
                 ModelInputs inputs = p.modelInputs();
                 inputs.cRequirementSystem = "NRC_BC_01";
                 inputs.nBeefAnimalType = 1;
                 inputs.aBeefPageInputs = {{{"1"}, {"2"}, {"3"}, {}}};
                 p.setModelInputs(inputs);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ScriptedPrompter prompter;
        RationProblem saved;
        fillRation(saved);
        c.set(saved);
        saved.markChanged(ProblemPart::ModelInputs);
        ASSERT_TRUE(saveRationAs(dir / "R.RVD", saved, prompter));
        // A successful save clears the flags, the entry mode's included; otherwise the next save
        // would write the same parts again.
        EXPECT_FALSE(saved.anyDataChanged() || saved.lEntryModeChanged());
        RationProblem back;
        ASSERT_TRUE(load(dir / "R.RVD", back, prompter));
        expectSameRation(saved, back);
        EXPECT_DOUBLE_EQ(back.modelInputs().nBeefDailyGain, saved.modelInputs().nBeefDailyGain);
        // These two results are not set by the test. They come from the last two ration
        // parameters, the cells 12.345 and 21.500 in fillRation.
        EXPECT_DOUBLE_EQ(back.results().nSavedCost, 12.345);
        EXPECT_DOUBLE_EQ(back.results().nSavedTotalDM, 21.5);
        EXPECT_FALSE(back.anyDataChanged());
        EXPECT_TRUE(prompter.messages.empty());
    }
}

// A load replaces the whole problem: the views hear one reset and nothing else.
TEST(RationFile, ALoadIsOneReset) {
    TempDir dir;
    ScriptedPrompter prompter;
    RationProblem p;
    fillRation(p, 3);
    ASSERT_TRUE(saveRationAs(dir / "R.RVD", p, prompter));
    RationProblem q;
    q.setNutrientSystem(NutrientSystem::Base);
    // A feed from before the load, so that there is something to replace: the final count must be
    // 3 and not 4.
    q.addFeed({"önceki"}, "önceki");
    std::vector<ProblemChange> seen;
    // The listener is attached after the setup, so the changes made by setNutrientSystem and
    // addFeed are not recorded and the single entry can only come from the load.
    q.addListener([&](const ProblemChange& c) { seen.push_back(c); });
    ASSERT_TRUE(load(dir / "R.RVD", q, prompter));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (ProblemChange{ProblemPart::Everything, ChangeKind::Reset, ChangeAxis::Rows, 0, 0}));
    EXPECT_EQ(q.feedCount(), 3u);
}

TEST(RationFile, LayoutOfTheLineSequence) {
    TempDir dir;
    ScriptedPrompter prompter;
    RationProblem p;
    fillRation(p, 2);
    {
        ModelInputs inputs = p.modelInputs();
        inputs.cRequirementSystem = "NRC_BC_01";
        inputs.nBeefAnimalType = 3;
        inputs.aBeefPageInputs = {{{"1"}, {"2"}, {"3"}, {}}};
        p.setModelInputs(inputs);
    }
    ASSERT_TRUE(saveRationAs(dir / "R.RVD", p, prompter));
    const auto lines = linesOf(dir / "R.RVD");
    // The order of the sections is fixed: matrix rows without a marker, the parameter marker with
    // one line, the group marker with one line per group, then the model marker with its code line
    // and pages. In the parameter line the six parameters are followed by entry mode 2, system 1,
    // the NE value and the animal description. The empty fourth page takes no line, and the first
    // cell of a line has lost its leading blanks.
    const std::vector<std::string> expected = {
        "0.5000,     1.5000,",
        "10.5000,    11.5000,",
        "20.5000,    21.5000,",
        "Prm_Bilgileri_Kaydi",
        "G,25,TL,Kg,     12.345,     21.500,2,1,     0.0000,Süt ineği,650 kg canlı ağırlık,",
        "Grup_Bilgileri_Kaydi",
        "0.0000,     1.0000,",
        "1.0000,     0.0000,",
        "BIT_Bilgileri_Kaydi",
        "NRC_BC_01,3,",
        "1,",
        "2,",
        "3,",
    };
    EXPECT_EQ(lines, expected);
    const auto img = imageOf(dir / "R.RVD");
    EXPECT_EQ(img.fields, DATAFILESTRUCT());
    // The table is as long as its longest list. Here the 13 lines decide it, against 2 feeds and 3
    // nutrients, so the feed fields of the later records have to be blank.
    EXPECT_EQ(img.recordCount(), expected.size());
    EXPECT_EQ(img.text(1, "YMADI"), pad("Yonca kuru otu", 30));
    EXPECT_FALSE(img.logical(1, "YMSTOKVY"));
    // Record 4 lies past the two feeds and must hold a blank name of full width and a false stock
    // flag.
    EXPECT_TRUE(img.logical(4, "YMSTOKVY") == false && img.text(4, "YMADI") == pad("", 30));
}

TEST(RationFile, InraRationKeepsItsCodesAndRefusesATableWithoutThem) {
    TempDir dir;
    ScriptedPrompter prompter;
    RationProblem p;
    fillRation(p, 2);
    p.setNutrientSystem(NutrientSystem::Inra);
    // In an INRA ration the feed's name is the code, a hyphen and the plain name. A save splits it
    // into INRAFKOD and YMADI, and a load joins the two again.
    p.renameFeed(0, "FV0010", "FV0010-Çayır otu");
    p.renameFeed(1, "CE0200", "CE0200-Arpa");
    p.setNutrientCell(0, NutrientColumn::Name, pad("DM", 15));
    p.setNutrientCell(1, NutrientColumn::Name, pad("DMI", 15));
    ASSERT_TRUE(saveRationAs(dir / "I.RVD", p, prompter));
    const auto img = imageOf(dir / "I.RVD");
    EXPECT_EQ(trimText(img.text(0, "INRAFKOD")), "FV0010");
    EXPECT_EQ(trimText(img.text(0, "YMADI")), "Çayır otu");
    // No requirement model was chosen for this ration, so the marker that opens the model section
    // must not appear among the lines.
    for (const auto& l : linesOf(dir / "I.RVD")) EXPECT_NE(l, "BIT_Bilgileri_Kaydi");

    // The parameter line says 2; a file whose line says 1 but whose first feed has a code is INRA too.
    RationProblem back;
    ASSERT_TRUE(load(dir / "I.RVD", back, prompter));
    EXPECT_EQ(back.nutrientSystem(), NutrientSystem::Inra);
    EXPECT_EQ(back.feedNames(), p.feedNames());
    EXPECT_EQ(back.feeds()[0][columnIndex(FeedColumn::Name)], "FV0010-Çayır otu");

    // Builds a second file that differs in one item of the parameter line, to show that a feed
    // code outweighs the stored system number. The line is found by its marker because its record
    // number depends on how many matrix rows come before it.
    auto img2 = imageOf(dir / "I.RVD");
    for (std::size_t r = 0; r < img2.recordCount(); ++r)
        if (trimText(img2.text(r, "YMBMAT")) == kParamsMarker) {
            auto items = splitItems(img2.text(r + 1, "YMBMAT"));
            // Items count from 0: item 6 is the entry mode and item 7 the nutrient system.
            items[7] = "1";
            img2.put(r + 1, "YMBMAT", joinItems(items));
        }
    std::string error;
    ASSERT_TRUE(writeRationTable(dir / "I1.RVD", img2, error)) << error;
    RationProblem back1;
    ASSERT_TRUE(load(dir / "I1.RVD", back1, prompter));
    EXPECT_EQ(back1.nutrientSystem(), NutrientSystem::Inra);
    EXPECT_EQ(back1.feedNames(), p.feedNames());

    // The ".OVD" table has no code field: the save is refused and the file stays as it was.
    RationProblem empty;
    // An empty base ration has no codes to store, so this save succeeds and leaves a valid file
    // whose table lacks INRAFKOD.
    empty.setNutrientSystem(NutrientSystem::Base);
    ASSERT_TRUE(saveRationAs(dir / "O.OVD", empty, prompter, RationFileKind::Ovd));
    const auto before = readFileBytes(dir / "O.OVD");
    RationFile f;
    ASSERT_TRUE(f.open(dir / "O.OVD", error));
    // The save to I.RVD cleared the flags. They are set again so that there is something to write,
    // and with it something to refuse.
    p.markAllChanged();
    prompter.messages.clear();
    PDBFUPDATE save(f, p, prompter);
    EXPECT_FALSE(save.ok);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.last().text.find("INRAFKOD"), std::string::npos);
    EXPECT_EQ(readFileBytes(dir / "O.OVD"), before);
    // A refused save must keep its flags, or the edits would count as saved and the next save
    // would skip them.
    EXPECT_TRUE(p.lFeedsChanged());
}

TEST(RationFile, LongLinesAreStoredWhole) {
    // The two counts lie on either side of the standard width. A cell takes 11 characters and a
    // comma, and the first cell "0.5000" loses its 5 blanks: 85 feeds give 85 * 12 - 5 = 1015
    // characters, which fit in 1024, while 100 give 1195 and need 2048.
    for (const std::size_t feeds : {85u, 100u}) {
        SCOPED_TRACE(feeds);
        TempDir dir;
        ScriptedPrompter prompter;
        RationProblem p;
        fillRation(p, feeds);
        ASSERT_TRUE(saveRationAs(dir / "L.RVD", p, prompter));
        const auto img = imageOf(dir / "L.RVD");
        // fieldPos counts from 1, the fields vector from 0.
        const auto width = img.fields[img.fieldPos("YMBMAT") - 1].width;
        EXPECT_EQ(width, feeds == 85 ? 1024u : 2048u);
        // A field's text comes back filled with blanks to its full width, so the real length of
        // the line shows only after trimming. Both are counted in characters, not bytes.
        EXPECT_EQ(utf8CharCount(img.text(0, "YMBMAT")), width);
        EXPECT_EQ(utf8CharCount(trimText(img.text(0, "YMBMAT"))),
                  feeds * 12 - 5);  // the first cell's blanks go
        RationProblem back;
        ASSERT_TRUE(load(dir / "L.RVD", back, prompter));
        expectSameRation(p, back);

        // Shrinking the ration again returns the table to the standard width.
        for (std::size_t i = feeds; i-- > 3;) p.deleteFeed(i);
        // The feeds were deleted from the last one down, so the remaining indexes stayed valid,
        // and three are left. A matrix line is now 3 * 12 - 5 = 31 characters long.
        RationFile f;
        std::string error;
        ASSERT_TRUE(f.open(dir / "L.RVD", error));
        ASSERT_TRUE(PDBFUPDATE(f, p, prompter).ok);
        const auto img2 = imageOf(dir / "L.RVD");
        EXPECT_EQ(img2.fields[img2.fieldPos("YMBMAT") - 1].width, 1024u);
    }
}

TEST(RationFile, ShorterListsAndDeletedListsStayThatWay) {
    TempDir dir;
    ScriptedPrompter prompter;
    RationProblem p;
    fillRation(p, 8);
    ASSERT_TRUE(saveRationAs(dir / "S.RVD", p, prompter));

    RationProblem q;
    ASSERT_TRUE(load(dir / "S.RVD", q, prompter));
    // Deleting index 5 three times removes the original feeds 5, 6 and 7, since the later ones
    // move up after each deletion. Five feeds remain.
    for (int k = 0; k < 3; ++k) q.deleteFeed(5);
    while (!q.groups().empty()) q.deleteGroup(0);
    while (!q.ratios().empty()) q.deleteRatio(0);
    RationFile f;
    std::string error;
    ASSERT_TRUE(f.open(dir / "S.RVD", error));
    ASSERT_TRUE(PDBFUPDATE(f, q, prompter).ok);

    const auto img = imageOf(dir / "S.RVD");
    // The records of the deleted feeds still exist because the line sequence needs them. Their
    // feed fields must be cleared, or the next load would bring the old feeds back.
    for (std::size_t r = 5; r < 8; ++r) {
        EXPECT_TRUE(isBlank(img.text(r, "YMADI"))) << r;
        EXPECT_FALSE(img.logical(r, "YMSTOKVY")) << r;
    }
    EXPECT_EQ(trimText(img.text(2, "BMADI")), "NEL");  // other lists' fields are left alone
    RationProblem back;
    ASSERT_TRUE(load(dir / "S.RVD", back, prompter));
    EXPECT_EQ(back.feedNames().size(), 5u);
    EXPECT_TRUE(back.groups().empty());
    EXPECT_TRUE(back.groupMatrix().empty());
    EXPECT_TRUE(back.ratios().empty());
    // The matrix has to shrink with the feed list: a row with 8 cells for 5 feeds would be refused
    // as damaged.
    EXPECT_EQ(back.matrix().front().size(), 5u);
}

TEST(RationFile, OnlyChangedPartsAreWritten) {
    TempDir dir;
    ScriptedPrompter prompter;
    RationProblem p;
    fillRation(p, 3);
    ASSERT_TRUE(saveRationAs(dir / "C.RVD", p, prompter));
    RationProblem q;
    ASSERT_TRUE(load(dir / "C.RVD", q, prompter));
    // Kept to show later that a save of the feeds alone leaves the matrix, parameter and group
    // lines as they were.
    const auto linesBefore = linesOf(dir / "C.RVD");

    // A limit of one feed: the feed fields only; the saved solution stays.
    q.setFeedCell(0, FeedColumn::Lower, cell("1.00"));
    q.setMatrixCell(0, 0, cell("99.0000"));
    // Changing the cell set the flag, and clearing it leaves a difference in memory that no flag
    // announces. If 99.0000 turned up in the file, the save would be ignoring the flags.
    q.clearChanged(ProblemPart::Matrix);  // not flagged: not written
    RationFile f;
    std::string error;
    ASSERT_TRUE(f.open(dir / "C.RVD", error));
    ASSERT_TRUE(PDBFUPDATE(f, q, prompter).ok);
    auto img = imageOf(dir / "C.RVD");
    EXPECT_EQ(img.text(0, "YMALTLIM"), cell("1.00"));
    // Nothing has been solved since the load, so the solution field is filled from the saved
    // amount, 3.250, and not from the empty optimal column.
    EXPECT_EQ(img.text(0, "YMKCOZUM"), cell("3.250"));
    EXPECT_EQ(linesOf(dir / "C.RVD"), linesBefore);

    // After a solve the optimal amounts become the saved solution.
    {
        SolveResults results = q.results();
        // A solve count above 0 is what makes the save take the optimal amounts instead of the
        // saved ones.
        results.nSolveCount = 1;
        q.setResults(results);
    }
    q.setFeedCell(0, FeedColumn::OptimalAmount, cell("7.125"));
    q.markChanged(ProblemPart::Feeds);
    ASSERT_TRUE(PDBFUPDATE(f, q, prompter).ok);
    img = imageOf(dir / "C.RVD");
    EXPECT_EQ(img.text(0, "YMKCOZUM"), cell("7.125"));

    // The entry mode alone rewrites the line sequence; then nothing is left to write.
    q.setFeedEntryMode(1);
    ASSERT_TRUE(PDBFUPDATE(f, q, prompter).ok);
    EXPECT_NE(linesOf(dir / "C.RVD")[4].find(",1,1,"), std::string::npos);
    const auto bytes = readFileBytes(dir / "C.RVD");
    // With no flag set the save must succeed and leave the bytes of the file as they are.
    ASSERT_TRUE(PDBFUPDATE(f, q, prompter).ok);
    EXPECT_EQ(readFileBytes(dir / "C.RVD"), bytes);
}

// The program's own standard groups set no changed flag; the next save of the line sequence, which
// holds the group matrix, writes the group rows with it, so that the two agree in the file.
TEST(RationFile, GroupRowsAreWrittenWithTheGroupMatrix) {
    // Stands in for the real source of roughage names. It reports the first feed of fillRation
    // whatever the system, so KABKESYEMEKLE has one known feed for its roughage group.
    class FirstFeedIsRoughage final : public RoughageSource {
      public:
        std::optional<std::vector<std::string>> roughageKeys(navo::NutrientSystem) override {
            return std::vector<std::string>{"Şeker pancarı posası"};
        }
    } roughage;
    TempDir dir;
    ScriptedPrompter prompter;
    RationProblem p;
    fillRation(p, 3);
    while (p.groupCount() > 0) p.deleteGroup(0);
    // The groups were deleted first, so this file holds neither group rows nor group lines, and
    // any group found at the end was written by the later save.
    ASSERT_TRUE(saveRationAs(dir / "G.RVD", p, prompter));
    RationProblem q;
    ASSERT_TRUE(load(dir / "G.RVD", q, prompter));
    ASSERT_EQ(KABKESYEMEKLE(q, roughage), 2);
    // Creating the standard groups must not make the ration look edited by the user. That leaves
    // the save with no flag of their own to go by.
    EXPECT_FALSE(q.changedParts().any());

    q.setMatrixCell(0, 0, cell("99.0000"));  // the user's change
    RationFile f;
    std::string error;
    ASSERT_TRUE(f.open(dir / "G.RVD", error));
    ASSERT_TRUE(PDBFUPDATE(f, q, prompter).ok);
    f.close();
    RationProblem r;
    ASSERT_TRUE(load(dir / "G.RVD", r, prompter));
    EXPECT_EQ(r.groupNames(), (std::vector<std::string>{"Kaba Yem Akt.", "Kesif Yem Akt."}));
    // The names come from the table's group fields and the memberships from the line sequence.
    // Writing one without the other would leave a group matrix with no groups to match its rows.
    EXPECT_EQ(trimmed(r.groupMatrix()), trimmed(q.groupMatrix()));
    EXPECT_TRUE(r.isGroupMember(0, 0));
}

// Nutrient, ratio and group rows each write their names, limits and solution into their own fields:
// before any solve the saved solution, after one the optimal values.
TEST(RationFile, EveryKindOfLimitRowWritesItsOwnFields) {
    TempDir dir;
    ScriptedPrompter prompter;
    RationProblem p;
    fillRation(p, 3);
    ASSERT_TRUE(saveRationAs(dir / "L.RVD", p, prompter));
    // One expected field text: the field's name, its record counted from 0, and the full text with
    // its padding.
    struct Field {
        const char* name;
        std::size_t rec;
        std::string text;
    };
    const auto expectFields = [&](const std::vector<Field>& fields, const char* when) {
        // The table is read anew on each call, so the checks see the result of the latest save.
        const auto img = imageOf(dir / "L.RVD");
        for (const Field& f : fields) EXPECT_EQ(img.text(f.rec, f.name), f.text) << when << " " << f.name;
    };
    expectFields({{"BMADI", 2, pad("NEL", 15)},
                  {"BMBIRIM", 1, pad("Kg/Gün", 11)},
                  {"BMALTLIM", 1, cell("20.00")},
                  {"BMKCOZUM", 2, cell("33.100")},
                  {"BMADIA", 0, pad("NEL", 15)},
                  {"BMADIB", 0, pad("KMT", 15)},
                  {"OALTLIM", 0, cell("1.50")},
                  {"OKCOZUM", 0, kBlankCell},
                  {"GADI", 1, pad("Kesif Yem Akt.", 20)},
                  {"GALTLIM", 0, cell("5.00")},
                  {"GKCOZUM", 0, kBlankCell}},
                 "saved");

    SolveResults results = p.results();
    // From here on the solution fields must come from the optimal columns. Nutrient 2 shows the
    // switch best: its saved value 33.100 has to give way to 31.000.
    results.nSolveCount = 1;
    p.setResults(results);
    p.setNutrientResult(2, NutrientColumn::OptimalValue, cell("31.000"));
    p.setRatioCell(0, RatioColumn::Upper, cell("2.00"));
    p.setRatioResult(0, RatioColumn::OptimalValue, cell("1.750"));
    p.setGroupCell(1, GroupColumn::Fixed, cell("9.00"));
    p.setGroupResult(0, GroupColumn::OptimalAmount, cell("8.500"));
    // The rows were changed partly through the result setters, so the flags of the limit row parts
    // are set explicitly to get them written.
    for (const ProblemPart part : kLimitRowParts) p.markChanged(part);
    RationFile f;
    std::string error;
    ASSERT_TRUE(f.open(dir / "L.RVD", error));
    ASSERT_TRUE(PDBFUPDATE(f, p, prompter).ok);
    expectFields({{"BMKCOZUM", 2, cell("31.000")},
                  {"BMKCOZUM", 1, kBlankCell},
                  {"OUSTLIM", 0, cell("2.00")},
                  {"OKCOZUM", 0, cell("1.750")},
                  {"GSABIT", 1, cell("9.00")},
                  {"GKCOZUM", 0, cell("8.500")}},
                 "solved");
}

TEST(RationFile, ACommaInTheAnimalDescriptionSurvives) {
    TempDir dir;
    ScriptedPrompter prompter;
    RationProblem p;
    fillRation(p, 2);
    p.setAnimalDesc({"Süt ineği, 2. laktasyon", "Gebe: 5 ay"});
    auto params = p.rationParams();
    // The currency is followed by more items on the same line. If its comma were taken as a
    // separator, the later items and the animal description would move along by one.
    params[2] = "Krş,";
    p.setRationParams(params);
    ASSERT_TRUE(saveRationAs(dir / "A.RVD", p, prompter));
    RationProblem back;
    ASSERT_TRUE(load(dir / "A.RVD", back, prompter));
    EXPECT_EQ(back.animalDesc(), p.animalDesc());
    EXPECT_EQ(back.rationParams(), p.rationParams());
}

// ---- Parameter lines

TEST(RationFile, ParameterLineLayouts) {
    // `system` is the stored number of the nutrient system, with 0 for none. `modeChanged` tells
    // whether the load had to correct the entry mode, which then counts as an unsaved change.
    struct Case {
        const char* what;
        const char* line;
        int system, mode;
        double ne;
        std::vector<std::string> desc;
        bool modeChanged;
    };
    // Item 7, counted from 1, is the entry mode. The current layout has the system in item 8 and
    // NE in item 9, while the older one has NE directly in item 8 and opens as system 1. Mode 3
    // opens as mode 1 and is flagged as changed. A line that ends after item 7 leaves the system
    // at none.
    const Case cases[] = {
        {"current layout", "G,1,TL,Kg, , ,2,1,    15.5000,a,b,", 1, 2, 15.5, {"a", "b"}, false},
        {"current layout, INRA: NE not read", "G,1,TL,Kg, , ,1,2,    15.5000,a,", 2, 1, 0, {"a"}, false},
        {"older layout: NE in item 8", "G,1,TL,Kg, , ,1,    15.5000,koyun,", 1, 1, 15.5, {"koyun"}, false},
        {"entry mode 3", "G,1,TL,Kg, , ,3,1,     0.0000,", 1, 1, 0, {}, true},
        {"seven items", "G,1,TL,Kg, , ,2,", 0, 2, 0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RationTableImage img;
        img.fields = DATAFILESTRUCT();
        for (const char* l : {"Prm_Bilgileri_Kaydi", c.line, "Grup_Bilgileri_Kaydi"}) {
            img.appendBlank();
            img.put(img.recordCount() - 1, "YMBMAT", std::string(l));
        }
        // The problem is left without a nutrient system, unlike in load(), so that the last case
        // can show that its short line sets none.
        RationProblem p;
        std::string error;
        ASSERT_TRUE(loadImageInto(img, p, error)) << error;
        EXPECT_EQ(storedNutrientSystem(p.nutrientSystem()), c.system);
        EXPECT_EQ(p.feedEntryMode(), c.mode);
        EXPECT_DOUBLE_EQ(p.modelInputs().nBeefModelNE, c.ne);
        EXPECT_EQ(p.animalDesc(), c.desc);
        EXPECT_EQ(p.lEntryModeChanged(), c.modeChanged);
        EXPECT_EQ(p.rationParams().size(), 6u);
    }
}

// A ration file whose parameter line holds a blank animal count opens with one animal, and a save
// writes that count: no report of it multiplies the ration by 0.
TEST(RationFile, ABlankAnimalCountOpensAsOneAnimal) {
    // Both spellings of a blank count are tried, an empty item and one filled with blanks.
    for (const char* line : {"G,,TL,Kg, , ,2,1,     0.0000,", "G,           ,TL,Kg, , ,2,1,     0.0000,"}) {
        SCOPED_TRACE(line);
        RationTableImage img;
        img.fields = DATAFILESTRUCT();
        for (const char* l : {"Prm_Bilgileri_Kaydi", line, "Grup_Bilgileri_Kaydi"}) {
            img.appendBlank();
            img.put(img.recordCount() - 1, "YMBMAT", std::string(l));
        }
        RationProblem p;
        std::string error;
        ASSERT_TRUE(loadImageInto(img, p, error)) << error;
        ASSERT_EQ(p.rationParams().size(), 6u);
        // The blank becomes "1.000" in its own place, and the currency after it stays item 2.
        EXPECT_EQ(p.rationParams()[1], "1.000");
        EXPECT_EQ(p.rationParams()[2], "TL");

        TempDir dir;
        ScriptedPrompter prompter;
        RationProblem saved;
        fillRation(saved, 2);
        // The corrected parameters are moved into a full ration, because the small image above has
        // no feeds or nutrients to save.
        saved.setRationParams(p.rationParams());
        ASSERT_TRUE(saveRationAs(dir / "B.RVD", saved, prompter));
        RationProblem back;
        ASSERT_TRUE(load(dir / "B.RVD", back, prompter));
        EXPECT_EQ(back.rationParams()[1], "1.000");
    }
}

TEST(RationFile, ListsSkipBlankRecordsAndUnitsBecomeDaily) {
    RationTableImage img;
    img.fields = DATAFILESTRUCT();
    for (int i = 0; i < 3; ++i) img.appendBlank();
    // Record 1 gets no feed name. The loader must skip it and still go on to record 2, so the list
    // holds two feeds without a gap.
    img.put(0, "YMADI", std::string("Arpa"));
    img.put(2, "YMADI", std::string("Mısır"));
    // This older spelling opens as "KM", both in the list of names and in the padded cell of the
    // row.
    img.put(0, "BMADI", std::string("KMO"));
    img.put(0, "BMBIRIM", std::string("%"));
    img.put(1, "BMADI", std::string("HP"));
    // What follows the slash is replaced as a whole: "g/kg KM" becomes "g/Gün", while "%" has no
    // slash and stays.
    img.put(1, "BMBIRIM", std::string("g/kg KM"));
    img.put(2, "BMADI", std::string("NEL"));
    img.put(2, "BMBIRIM", std::string("Mcal/Gün"));
    img.put(1, "BMADIA", std::string("HP"));  // half a ratio is no ratio
    RationProblem p;
    p.setNutrientSystem(NutrientSystem::Base);
    std::string error;
    ASSERT_TRUE(loadImageInto(img, p, error)) << error;
    EXPECT_EQ(p.feedNames(), (std::vector<std::string>{"Arpa", "Mısır"}));
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KM", "HP", "NEL"}));
    EXPECT_EQ(p.nutrients()[0][0], pad("KM", 15));
    EXPECT_EQ(p.nutrientUnits(), (std::vector<std::string>{"%", "g/Gün", "Mcal/Gün"}));
    EXPECT_EQ(p.nutrients()[1][1], pad("g/Gün", 11));
    EXPECT_TRUE(p.ratios().empty());
    // Names and units adjusted by the load do not count as edits, so opening such a file does not
    // leave unsaved nutrients behind.
    EXPECT_FALSE(p.lNutrientsChanged());
}

// A stored row opens with the unit its ration's system gives it: in an INRA ration the per-kg labels
// earlier builds wrote, and the daily spellings of the same rows, take the unit the INRA picker gives
// the row; in a base ration every "x/y" not ending in "Gün" becomes "x/Gün".
TEST(RationFile, StoredUnitsOpenAsTheRationsSystemGivesThem) {
    // One stored row and the unit expected under each system. "UF/kg" on UFV opens as "UFV/Gün" in
    // an INRA ration and as "UF/Gün" in a base one. FLref goes the other way: INRA gives it
    // "UE/kg" even when the file says "UE/Gün".
    const struct {
        const char *name, *stored, *inra, *base;
    } cases[] = {
        {"KMT", "Kg/Kg", "Kg/Gün", "Kg/Gün"},     {"DM", "%", "%", "%"},
        {"UFV", "UF/kg", "UFV/Gün", "UF/Gün"},    {"UFV", "UF/Gün", "UFV/Gün", "UF/Gün"},
        {"UEB", "UE/kg", "UEB/Gün", "UE/Gün"},    {"UFL", "UFL/Gün", "UFL/Gün", "UFL/Gün"},
        {"PDI", "g/kg", "g/Gün", "g/Gün"},        {"PDI", "PDI/Gün", "PDI/Gün", "PDI/Gün"},
        {"DCAD", "mEq/kg", "mEq/Gün", "mEq/Gün"}, {"DCAD", "meQ/Gün", "mEq/Gün", "meQ/Gün"},
        {"FLref", "UE/kg", "UE/kg", "UE/Gün"},    {"FLref", "UE/Gün", "UE/kg", "UE/Gün"},
        {"LysDI", "%PDI", "%PDI", "%PDI"},        {"EB", "kcal/kg", "Kcal/Gün", "kcal/Gün"},
        {"VitA", "IU/kg", "IU/Gün", "IU/Gün"},    {"HP", "g/kg KM", "g/Gün", "g/Gün"},
    };
    for (const auto system : {NutrientSystem::Inra, NutrientSystem::Base}) {
        RationTableImage img;
        img.fields = DATAFILESTRUCT();
        std::vector<std::string> expected;
        for (const auto& c : cases) {
            img.appendBlank();
            const std::size_t rec = img.recordCount() - 1;
            img.put(rec, "BMADI", std::string(c.name));
            img.put(rec, "BMBIRIM", std::string(c.stored));
            expected.emplace_back(system == NutrientSystem::Inra ? c.inra : c.base);
        }
        RationProblem p;
        p.setNutrientSystem(system);
        std::string error;
        ASSERT_TRUE(loadImageInto(img, p, error)) << error;
        // Names such as UFV and PDI occur twice. The load keeps them as separate rows in record
        // order, so the results can be compared with the cases index by index.
        EXPECT_EQ(p.nutrientUnits(), expected) << (system == NutrientSystem::Inra ? "INRA" : "base");
        for (std::size_t n = 0; n < expected.size(); ++n)
            EXPECT_EQ(p.nutrientCell(n, NutrientColumn::Unit), pad(expected[n], 11));
        EXPECT_FALSE(p.lNutrientsChanged());
    }
}

// ---- Damaged files

TEST(RationFile, DamagedFilesLoadNothing) {
    // `damage` changes a good table image in place; `expect` is a piece of the message the user
    // must then see.
    struct Case {
        const char* what;
        void (*damage)(RationTableImage&);
        const char* expect;
    };
    // The record numbers follow the layout for 3 feeds: 0 to 2 are the matrix rows, 3 and 4 the
    // parameter marker and line, 5 the group marker, 6 and 7 the group rows. Record 8 directly
    // after them is read as a third group row unless it holds the model marker. Messages count
    // rows from 1, so damage to record 1 is reported as row 2.
    const Case cases[] = {
        {"a matrix row too short", [](RationTableImage& img) { img.put(1, "YMBMAT", std::string("1,2,")); },
         "Matrisin 2. satırında 2 hücre"},
        {"a matrix row missing", [](RationTableImage& img) { img.put(2, "YMBMAT", std::string()); },
         "Matriste 2 satır var"},
        {"a group row too long",
         [](RationTableImage& img) { img.put(6, "YMBMAT", std::string("1.0000,0.0000,0.0000,0.0000,")); },
         "Grup matrisinin 1. satırında 4 hücre"},
        {"an extra group row",
         [](RationTableImage& img) { img.put(8, "YMBMAT", std::string("1.0000,0.0000,0.0000,")); },
         "Grup matrisinde 3 satır"},
        {"model pages missing",
         [](RationTableImage& img) {
             img.put(8, "YMBMAT", std::string("BIT_Bilgileri_Kaydi"));
             img.put(9, "YMBMAT", std::string("NRC_DC_01"));
             while (img.recordCount() > 11) img.records.pop_back();
         },
         "girdi satırları eksik"},
        {"beef animal type out of range",
         [](RationTableImage& img) {
             img.put(8, "YMBMAT", std::string("BIT_Bilgileri_Kaydi"));
             img.put(9, "YMBMAT", std::string("NRC_BC_01,7,"));
         },
         "hayvan tipi"},
    };
    TempDir dir;
    ScriptedPrompter prompter;
    RationProblem good;
    fillRation(good, 3);
    ASSERT_TRUE(saveRationAs(dir / "G.RVD", good, prompter));
    const auto base = imageOf(dir / "G.RVD");
    // The damages rely on fixed record numbers. This stops the test at once if the layout moves
    // and record 6 is no longer the first group row.
    ASSERT_EQ(trimText(base.text(6, "YMBMAT")), "0.0000,     1.0000,     0.0000,");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto img = base;
        // Blank records at the end give the damages that write to records 8 and 9 a place to do
        // so.
        for (int k = 0; k < 4; ++k) img.appendBlank();
        c.damage(img);
        std::string error;
        ASSERT_TRUE(writeRationTable(dir / "D.RVD", img, error)) << error;
        RationProblem p;
        p.setNutrientSystem(NutrientSystem::Base);
        // A feed from before the load, which must still be there after the failure.
        p.addFeed({"önceki"}, "önceki");
        prompter.messages.clear();
        EXPECT_FALSE(load(dir / "D.RVD", p, prompter));
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_NE(prompter.last().text.find(c.expect), std::string::npos) << prompter.last().text;
        EXPECT_NE(prompter.last().text.find("D.RVD"), std::string::npos);
        EXPECT_EQ(p.feedNames(), std::vector<std::string>{"önceki"});  // nothing loaded half-way
        EXPECT_TRUE(p.nutrients().empty());
    }
}

// ---- Interrupted save

using test::FailingTable;

TEST(RationFile, AnInterruptedSaveLeavesTheOldFileWhole) {
    TempDir dir;
    ScriptedPrompter prompter;
    RationProblem p;
    fillRation(p, 3);
    ASSERT_TRUE(saveRationAs(dir / "X.RVD", p, prompter));
    const auto before = readFileBytes(dir / "X.RVD");

    RationProblem q;
    ASSERT_TRUE(load(dir / "X.RVD", q, prompter));
    // The problem grows from 3 feeds to 23, so the interrupted save has real changes to carry over
    // in both the feed rows and the matrix.
    for (int i = 0; i < 20; ++i)
        q.addFeed({"Yeni yem " + std::to_string(i), cell("1.00")}, "Yeni yem " + std::to_string(i));
    RationFile f;
    std::string error;
    ASSERT_TRUE(f.open(dir / "X.RVD", error));
    FailingTable failing(5);
    SaveOptions options;
    // The writer that fails is passed in through the options, so the rest of the save runs as
    // usual and the "disk dolu" error reaches the user's message.
    options.writer = &failing;
    prompter.messages.clear();
    PDBFUPDATE save(f, q, prompter, options);
    EXPECT_FALSE(save.ok);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.last().text.find("disk dolu"), std::string::npos);
    EXPECT_EQ(readFileBytes(dir / "X.RVD"), before);
    EXPECT_TRUE(q.lFeedsChanged() && q.lMatrixChanged());  // still to be saved
    // The file object stays open after the failure, and the same `f` is used for the repeated save
    // below.
    EXPECT_TRUE(f.isOpen());
    // Looks for anything a broken save might leave next to the ration. The lock file is passed
    // over because `f` is still open and holds it.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path() == keptFileLockName(dir / "X.RVD")) continue;  // the open file's hold
        EXPECT_EQ(entry.path().filename(), "X.RVD") << "left behind: " << entry.path();
    }

    // The next save, without the fault, goes through.
    ASSERT_TRUE(PDBFUPDATE(f, q, prompter).ok);
    RationProblem back;
    ASSERT_TRUE(load(dir / "X.RVD", back, prompter));
    // The 3 original feeds and the 20 new ones: the failed attempt lost none and the second save
    // doubled none.
    EXPECT_EQ(back.feedNames().size(), 23u);
}

// A ration holding a text the file cannot hold (a settings file's currency, a name made elsewhere) is
// refused by its save naming the ration's file, the place the user changes it and the character, never
// the temporary file or a field of the table; the file and the edits stay as they were, and the save
// goes through once the text is changed.
TEST(RationFile, ASaveRefusesATextTheFileCannotHoldWhereTheUserSeesIt) {
    // `put` is called twice on the same problem: with false it enters the text the file cannot
    // hold, with true an accepted one in the same place. It is a std::function because the
    // currency cases capture their text.
    struct Case {
        std::function<void(RationProblem&, bool held)> put;
        std::string place;
    };
    // The report's currency: "TL", or `unheld` where the file cannot hold it.
    const auto currency = [](std::string unheld) {
        // The text is captured by value, since the parameter is gone by the time the returned
        // function runs.
        return [unheld](RationProblem& q, bool held) {
            std::vector<std::string> items = q.rationParams();
            items[2] = held ? "TL" : unheld;
            q.setRationParams(items);
            q.markChanged(ProblemPart::Params);
        };
    };
    // The file's text is Windows-1254, which has the Turkish letters but not "₺", "≤" or "≥". Each
    // message names the window, the field, the whole text and then the single character; for feeds
    // and nutrients it names the row as well.
    const std::vector<Case> cases = {
        {currency("₺"),
         "\"Rapor Verileri\" penceresinin Para birimi \"₺\" içinde dosyaya yazılamayan bir karakter var: "
         "\"₺\". TL yazınız."},
        {[](RationProblem& q, bool held) {
             q.setFeedCell(1, FeedColumn::Name, pad(held ? "Mısır silaj" : "Mısır ≤ silaj", 30));
         },
         "\"Yem Maddesi Verileri\" penceresinde \"Mısır ≤ silaj\" satırının Yem maddesi adı \"Mısır ≤ "
         "silaj\" "
         "içinde dosyaya yazılamayan bir karakter var: \"≤\"."},
        {[](RationProblem& q, bool held) {
             q.setNutrientCell(2, NutrientColumn::Unit, pad(held ? "Mcal/Gün" : "Mcal/Gün≥", 11));
         },
         "\"Besin Maddesi Verileri\" penceresinde \"NEL\" satırının Birim \"Mcal/Gün≥\" içinde dosyaya "
         "yazılamayan bir karakter var: \"≥\"."},
        // A character that draws nothing, pasted from a web page, is named by its code.
        {currency("T\u200BL"),
         "\"Rapor Verileri\" penceresinin Para birimi \"T<U+200B>L\" içinde dosyaya yazılamayan bir karakter "
         "var: <U+200B>. TL yazınız."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        TempDir dir;
        ScriptedPrompter prompter;
        RationProblem p;
        fillRation(p, 3);
        // The file name has a Turkish capital and a blank in it, so the test also shows that the
        // message gives such a name unchanged.
        ASSERT_TRUE(saveRationAs(dir / "İNEK 35L.RVD", p, prompter));
        const auto before = readFileBytes(dir / "İNEK 35L.RVD");
        RationProblem q;
        ASSERT_TRUE(load(dir / "İNEK 35L.RVD", q, prompter));
        c.put(q, false);
        // Copies taken after the bad text went in. The refused save must leave exactly this state,
        // bad text included, for the user to correct.
        const TextRows feeds = q.feeds();
        const TextRows nutrients = q.limitRows(ProblemPart::Nutrients);
        const std::vector<std::string> params = q.rationParams();
        RationFile f;
        std::string error;
        ASSERT_TRUE(f.open(dir / "İNEK 35L.RVD", error));
        prompter.messages.clear();
        EXPECT_FALSE(PDBFUPDATE(f, q, prompter).ok);
        ASSERT_EQ(prompter.messages.size(), 1u);
        const std::string& told = prompter.last().text;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message opens with the ration's file name.
        EXPECT_EQ(told.rfind("İNEK 35L.RVD dosyası kaydedilemedi...", 0), 0u) << told;
        EXPECT_NE(told.find(c.place), std::string::npos) << told;
        // Names from inside the program that mean nothing to the user: the temporary file's
        // ending, field names of the table and the wording of the lower-level error.
        for (const char* internal : {".tmp", "YMBMAT", "YMADI", "BMBIRIM", "Windows-1254 karakteri değil"})
            EXPECT_EQ(told.find(internal), std::string::npos) << told;
        EXPECT_EQ(readFileBytes(dir / "İNEK 35L.RVD"), before);
        // The edits stay, to be changed and saved.
        EXPECT_EQ(q.feeds(), feeds);
        EXPECT_EQ(q.limitRows(ProblemPart::Nutrients), nutrients);
        EXPECT_EQ(q.rationParams(), params);
        EXPECT_TRUE(q.anyDataChanged());

        // Same problem and same open file, with just the text replaced. The refusal must have left
        // both usable, so this save succeeds.
        c.put(q, true);
        EXPECT_TRUE(PDBFUPDATE(f, q, prompter).ok);
    }
}

}  // namespace
}  // namespace navo
