// A new installation as a new user meets it: the start-up copies the shipped data into an empty data
// root, the log-in to "Temel" enciphers the libraries, the base register lists the four sample rations,
// every library opens, a sample opens and solves, and a new farm gets all eight library tables; no
// notice and no question on the way. Then each sample on its own: the same with the ready-matrix
// setting on and off, solved to an optimum within every limit at the cost data/README.md gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "core/app/session.h"
#include "core/app/startup.h"
#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/entry/requirement_transfer.h"
#include "core/farms/farm_table.h"
#include "core/farms/ration_register.h"
#include "core/farms/user_table.h"
#include "core/library/library_encipher.h"
#include "core/library/library_table.h"
#include "core/nutrition/nrc/nrc89_rows.h"
#include "core/optimiser/programme.h"
#include "core/optimiser/solve.h"
#include "core/ration/matrix_rebuild.h"
#include "core/ration/ration_file_commands.h"
#include "core/reports/optimal_report.h"
#include "sample_rations.h"
#include "support/file_bytes.h"
#include "support/number_text.h"
#include "support/temp_dir.h"

namespace navo::shipped {
namespace {

namespace fs = std::filesystem;

const fs::path kData = NAVO_SHIPPED_DATA_DIR;

// Fails the test on any message or question but the one notice it is told to expect, which it counts.
class FailingPrompter final : public Prompter {
  public:
    void show(MessageKind, std::string_view caption, std::string_view text) override {
        if (!expectedNotice.empty() && text.find(expectedNotice) != std::string_view::npos) {
            ++expectedNoticesShown;
            return;
        }
        ADD_FAILURE() << "message " << caption << " " << text;
    }
    std::string expectedNotice;
    int expectedNoticesShown = 0;
    Answer ask(MessageKind, std::string_view caption, std::string_view text, Buttons) override {
        ADD_FAILURE() << "question " << caption << " " << text;
        return Answer::Cancel;
    }
    void beep() override { ADD_FAILURE() << "beep"; }
};

// Fails the test when a name has to be matched by hand.
class FailingMatcher final : public NameMatcher {
  public:
    Answer match(const std::string& name, const std::vector<std::string>&, std::string_view) override {
        ADD_FAILURE() << "matching asked for " << name;
        return {Outcome::Cancelled, 0};
    }
};

class NoViews final : public RationFileViews {};

const std::vector<std::string> kSampleFiles = {"ÖRNEK BESİ RASYONU.RVD", "ÖRNEK BOĞA RASYONU.RVD",
                                               "ÖRNEK DÜVE RASYONU.RVD", "ÖRNEK SÜT RASYONU.RVD"};

// Opens a ration file of `farmFolder`'s data folder as the shell does, with or without the matrix
// rebuilt from the library, and solves it. A file that is open already is opened as a second window of
// the program opens it: told once that it is open in another window.
struct OpenedRation {
    OpenedRation(const fs::path& farmFolder, const fs::path& file, bool readyMatrix,
                 bool openElsewhere = false)
        : servers(prompter, farmFolder), rebuild(servers, matcher), commands(problem, prompter, views) {
        if (openElsewhere) prompter.expectedNotice = "dosyası bu programın başka bir penceresinde de açık";
        commands.loadOptions.lReadyMatrixSource = readyMatrix;
        commands.loadOptions.rebuild = &rebuild;
        opened = commands.DOOPENFILE(file);
    }
    SolveOutcome solve() {
        SilentProgress progress;
        return solveRation(problem, prompter, progress);
    }

    FailingPrompter prompter;
    FailingMatcher matcher;
    ReferenceMatrixServers servers;
    ReferenceMatrixRebuild rebuild;
    RationProblem problem;
    NoViews views;
    RationFileCommands commands;
    bool opened = false;
};

TEST(FirstStart, ANewUserFindsEverythingInPlace) {
    const fs::path cwd = fs::current_path();
    test::TempDir dir;
    fs::create_directories(dir / "ev");
    FolderSources sources;
    sources.env = fixedEnvironment({{"HOME", (dir / "ev").string()}});
    sources.executableFolder = kData.parent_path();  // the source tree is an installation
    Session session;
    FailingPrompter prompter;
    ASSERT_TRUE(prepareSession(session, prompter, sources));
    fs::current_path(cwd);
    Folders& folders = session.folders;

    // The shipped data is in the data root, the samples in its data folder.
    const auto tables = farmLibraryTables();
    for (auto table : tables)
        EXPECT_EQ(test::readFileBytes(folders.cDataRoot / table), test::readFileBytes(kData / table))
            << table;
    for (const auto& sample : kSampleFiles)
        EXPECT_TRUE(fs::exists(folders.cDataRoot / "Data" / sample)) << sample;

    // Log-in to the base farm with the default user enciphers the four matrix tables.
    ASSERT_EQ(logInUser(folders, prompter, kDefaultUserName, kDefaultUserPassword).status,
              LoginStatus::LoggedIn);
    ASSERT_TRUE(logInFarm(folders, session.farm, prompter, "Temel"));
    SilentProgress progress;
    CRYPTCONTROL(folders.cFarmFolder, prompter, progress);
    for (auto table : {"MATKUMAD7.DBF", "IFUSKUMAD.DBF", "ONRC01KUMAD.DBF", "NASEMKUMAD.DBF"})
        EXPECT_NE(test::readFileBytes(folders.cFarmFolder / table), test::readFileBytes(kData / table))
            << table;

    // The base register holds the four samples and finds their files.
    BASERKCONTROL(folders, session.farm, prompter);
    const auto records = readRegister(folders, session.farm, prompter);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 4u);
    const auto items = GETRASKODLIST(folders, session.farm, prompter);
    ASSERT_EQ(items.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*records)[i].FILENAME, kSampleFiles[i]);
        EXPECT_EQ(items[i + 1].fileName, kSampleFiles[i]);
        EXPECT_TRUE(fs::exists(folders.cFarmDataFolder / (*records)[i].FILENAME));
    }
    EXPECT_EQ(items[4].label, "    4.- ÖRNEK SÜT");

    // Every library opens with one description record per nutrient column.
    for (auto type :
         {LibraryType::NQVZ27, LibraryType::INRA2018, LibraryType::NRC2001, LibraryType::NASEM21}) {
        ReferenceMatrixServers servers(prompter, folders.cFarmFolder);
        const auto t = LibraryTable::load(servers, type);
        ASSERT_TRUE(t) << libraryLayout(type).typeText;
        EXPECT_GT(t->rowCount(), 60u);
        EXPECT_EQ(t->descriptions().size(), t->columnCount() - t->leadFields())
            << libraryLayout(type).typeText;
    }

    // "ÖRNEK SÜT" opens from the register's file and solves.
    {
        OpenedRation milk(folders.cFarmFolder, folders.cFarmDataFolder / "ÖRNEK SÜT RASYONU.RVD", true);
        ASSERT_TRUE(milk.opened);
        EXPECT_TRUE(milk.solve().optimum());
    }

    // A new farm gets all eight library tables.
    FarmRecord farm;
    farm.OPERCODE = "CIFTLIK";
    farm.PRODUCER = "Deneme Çiftliği";
    ASSERT_TRUE(createFarm(folders, session.farm, prompter, farm));
    for (auto table : tables) EXPECT_TRUE(fs::exists(folders.cFarmFolder / table)) << table;
}

// The cost data/README.md gives for a sample: the last cell of its table row.
std::string readmeCost(const std::string& fileName) {
    std::ifstream in(kData / "README.md");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| \"" + fileName + "\"", 0) != 0) continue;
        const auto end = line.find_last_of('|');
        const auto start = line.find_last_of('|', end - 1);
        std::string cell = line.substr(start + 1, end - start - 1);
        cell.erase(0, cell.find_first_not_of(' '));
        cell.erase(cell.find_last_not_of(' ') + 1);
        return cell;
    }
    return "no row for " + fileName;
}

// Whether a solved value keeps the limits of its row: the fixed, lower and upper cells from `fixed` on.
void expectWithinLimits(const TextRow& row, std::size_t fixed, double value, std::string_view what) {
    const double tolerance = 1e-3 * std::max(1.0, std::fabs(value));
    auto limit = [&](std::size_t c) {
        return isBlank(row[c]) ? std::optional<double>() : test::number(row[c]);
    };
    if (const auto v = limit(fixed)) {
        EXPECT_NEAR(value, *v, tolerance) << what;
    }
    if (const auto v = limit(fixed + 1)) {
        EXPECT_GE(value, *v - tolerance) << what;
    }
    if (const auto v = limit(fixed + 2)) {
        EXPECT_LE(value, *v + tolerance) << what;
    }
}

// A farm folder with the shipped data, the libraries enciphered as at the first log-in.
struct ShippedFarm {
    ShippedFarm() {
        Folders folders;
        folders.installFolder = kData.parent_path();
        folders.cDataRoot = farm.path();
        copyShippedTemplates(folders);
        FailingPrompter prompter;
        enciphered = REFMATCRYPT(farm.path(), prompter);
    }
    test::TempDir farm;
    bool enciphered = false;
};

TEST(SampleRations, LoadTheSameAndSolveWithinEveryLimitAtTheReadmeCost) {
    ShippedFarm shipped;
    const test::TempDir& farm = shipped.farm;
    ASSERT_TRUE(shipped.enciphered);
    ASSERT_EQ(sampleRations().size(), kSampleFiles.size());

    for (const auto& sample : kSampleFiles) {
        SCOPED_TRACE(sample);
        const fs::path file = farm / "Data" / sample;
        OpenedRation asSaved(farm.path(), file, false);
        OpenedRation rebuilt(farm.path(), file, true, true);
        ASSERT_TRUE(asSaved.opened);
        ASSERT_TRUE(rebuilt.opened);
        EXPECT_EQ(rebuilt.prompter.expectedNoticesShown, 1);
        // The library holds the sample's own values and prices: the rebuild changes nothing, so
        // closing the sample asks no save question.
        EXPECT_FALSE(rebuilt.problem.changedParts().any()) << sample;
        const RationProblem& p = asSaved.problem;
        EXPECT_EQ(p.nutrientSystem(), NutrientSystem::Base);
        EXPECT_EQ(p.feeds(), rebuilt.problem.feeds());
        EXPECT_EQ(p.nutrients(), rebuilt.problem.nutrients());
        // The matrix as numbers: a loaded file gives the first cell of each row without its padding.
        ASSERT_EQ(p.matrix().size(), rebuilt.problem.matrix().size());
        for (std::size_t n = 0; n < p.matrix().size(); ++n) {
            ASSERT_EQ(p.matrix()[n].size(), rebuilt.problem.matrix()[n].size());
            for (std::size_t i = 0; i < p.matrix()[n].size(); ++i)
                EXPECT_EQ(trimText(p.matrix()[n][i]), trimText(rebuilt.problem.matrix()[n][i]))
                    << n << "," << i;
        }
        EXPECT_EQ(p.groups(), rebuilt.problem.groups());
        EXPECT_EQ(p.groupMatrix(), rebuilt.problem.groupMatrix());
        EXPECT_TRUE(p.nutrientPosition("KMT"));
        // The roughage group with its limits, and the standard groups the feed window would add.
        EXPECT_EQ(p.groupNames(), (std::vector<std::string>{"KABA YEM", "Kaba Yem Akt.", "Kesif Yem Akt."}));

        for (OpenedRation* r : {&asSaved, &rebuilt}) {
            const SolveOutcome outcome = r->solve();
            ASSERT_TRUE(outcome.delivered());
            ASSERT_TRUE(outcome.optimum());
            EXPECT_EQ(formatFixed(outcome.cost, 2), readmeCost(sample));
            for (const auto& mark : outcome.rowMarks) EXPECT_EQ(trimText(mark), "");
            applySolution(r->problem, outcome);
            const RationProblem& solved = r->problem;
            for (std::size_t n = 0; n < solved.nutrients().size(); ++n)
                expectWithinLimits(solved.nutrients()[n], columnIndex(NutrientColumn::Fixed),
                                   solved.nutrientNumber(n, NutrientColumn::OptimalValue).value_or(0),
                                   solved.nutrientNames()[n]);
            for (std::size_t g = 0; g < solved.groups().size(); ++g)
                expectWithinLimits(solved.groups()[g], columnIndex(GroupColumn::Fixed),
                                   solved.groupNumber(g, GroupColumn::OptimalAmount).value_or(0), "group");
        }
    }
}

// Answers yes to every question and keeps the notices.
class YesPrompter final : public Prompter {
  public:
    void show(MessageKind, std::string_view, std::string_view text) override { notices.emplace_back(text); }
    Answer ask(MessageKind, std::string_view, std::string_view, Buttons) override { return Answer::Yes; }
    void beep() override {}
    std::vector<std::string> notices;
};

// The walk of a user: "ÖRNEK SÜT" open, the NRC 1989 cow requirements transferred by name. The sample's
// vitamin rows carry the library's names "VITA" and "VITD"; they keep the model's "VIT-A" and "VIT-D"
// limits, the programme holds them in thousands, and the premix stays in the solution.
TEST(SampleRations, TheNrc1989TransferKeepsTheVitaminLimitsOfTheMilkSample) {
    ShippedFarm shipped;
    ASSERT_TRUE(shipped.enciphered);
    FailingPrompter failing;
    OpenedRation milk(shipped.farm.path(), shipped.farm / "Data" / "ÖRNEK SÜT RASYONU.RVD", false);
    ASSERT_TRUE(milk.opened);
    RationProblem& p = milk.problem;
    // The sample remembers its animal: the model's dialog opens on the 600 kg cow it was built for.
    EXPECT_EQ(p.modelInputs().cRequirementSystem, "NRC_DC_89");
    EXPECT_EQ(p.modelInputs().nNrc89AnimalType, 2);
    EXPECT_EQ(p.modelInputs().aNrc89Inputs[1],
              (std::vector<std::string>{"1.00", "600.00", "30.00", "3.50", "0", "3", "", "", "1"}));
    const auto vitA = p.nutrientPosition("VITA");
    const auto vitD = p.nutrientPosition("VITD");
    ASSERT_TRUE(vitA && vitD);
    const auto premix = std::find(p.feedNames().begin(), p.feedNames().end(), "Vitamin-Mineral Premiksi");
    ASSERT_NE(premix, p.feedNames().end());
    const auto premixColumn = static_cast<std::size_t>(premix - p.feedNames().begin());

    const Nrc89Result cow = computeNrc89(sampleRations().back().animal);
    YesPrompter yes;
    const auto out = transferRequirements(p, RequirementModelId::NrcDairy1989, nrc89RequirementSet(cow), yes);
    ASSERT_TRUE(out.transferred);
    ASSERT_FALSE(out.replaced);
    for (const auto& row : out.unplaced) EXPECT_EQ(trimText(row.name), "DCAD");  // no DCAD column
    EXPECT_EQ(p.nutrientNumber(*vitA, NutrientColumn::Lower), cow.nVitARequired);
    EXPECT_EQ(p.nutrientNumber(*vitD, NutrientColumn::Lower), cow.nVitDRequired);
    EXPECT_GT(cow.nVitARequired, 40000.0);

    const auto copy = copyProblem(p, failing);
    ASSERT_TRUE(copy);
    const auto row = [&](std::size_t source) {
        return static_cast<std::size_t>(
            std::find(copy->nutrientSource.begin(), copy->nutrientSource.end(), source) -
            copy->nutrientSource.begin());
    };
    EXPECT_DOUBLE_EQ(*copy->nutrientLimits[row(*vitA)].lower, cow.nVitARequired / 1000);
    EXPECT_DOUBLE_EQ(*copy->nutrientLimits[row(*vitD)].lower, cow.nVitDRequired / 1000);
    const auto premixInCopy = static_cast<std::size_t>(
        std::find(copy->feedNames.begin(), copy->feedNames.end(), *premix) - copy->feedNames.begin());
    ASSERT_LT(premixInCopy, copy->feedNames.size());
    EXPECT_DOUBLE_EQ(copy->matrix[row(*vitA)][premixInCopy], *p.matrixNumber(*vitA, premixColumn) / 1000);

    const SolveOutcome outcome = milk.solve();
    ASSERT_TRUE(outcome.optimum());
    applySolution(p, outcome);
    EXPECT_GT(p.feedNumber(premixColumn, FeedColumn::OptimalAmount).value_or(0), 0.0);
    // The solution reads in IU per day again, at least the requirement.
    EXPECT_GE(p.nutrientNumber(*vitA, NutrientColumn::OptimalValue).value_or(0), cow.nVitARequired - 0.5);
    EXPECT_GE(p.nutrientNumber(*vitD, NutrientColumn::OptimalValue).value_or(0), cow.nVitDRequired - 0.5);
}

// The mixer sheet of the shipped bull sample lists its premix by the hundredth of a kilogram. Its solution
// is 0.2708 kg of premix and 0.7118 kg of limestone in a 50 kg load (whole kilograms printed 0 and 1),
// 2.708 kg of premix in 500 kg and 27.08 in 5000. Every feed of more than 0.005 kg is printed, each within
// 0.01 kg of its share, and the column adds up to the load, in the summary and the detail.
TEST(SampleRations, TheBullSamplesMixerSheetListsThePremix) {
    ShippedFarm shipped;
    ASSERT_TRUE(shipped.enciphered);
    OpenedRation bull(shipped.farm.path(), shipped.farm / "Data" / "ÖRNEK BOĞA RASYONU.RVD", false);
    ASSERT_TRUE(bull.opened);
    const SolveOutcome outcome = bull.solve();
    ASSERT_TRUE(outcome.optimum());
    // Each chosen feed's share of the herd's as-fed amount.
    std::map<std::string, double> share;
    double load = 0;
    for (std::size_t j = 0; j < outcome.copy.feedNames.size(); ++j) {
        if (outcome.amounts[j] <= 0) continue;
        load += share[outcome.copy.feedNames[j]] = outcome.amounts[j] / outcome.copy.feedDm[j] * 100;
    }
    for (auto& [name, s] : share) s /= load;
    struct Case {
        double capacity;
        const char* premix;
        const char* limestone;
    };
    for (const Case& c :
         {Case{50, "0.27", "0.71"}, Case{500, "2.71", "7.12"}, Case{5000, "27.08", "71.18"}}) {
        for (const bool summaryForm : {true, false}) {
            SCOPED_TRACE(std::to_string(c.capacity) + (summaryForm ? " summary" : " detail"));
            OptimalReportInput in;
            in.parameters.NKKAPAX = c.capacity;
            in.parameters.NRTIPI = summaryForm ? 1 : 2;
            in.nutrientNames = bull.problem.nutrientNames();
            in.nutrientUnits = bull.problem.nutrientUnits();
            in.rationFile = shipped.farm / "Data" / "ÖRNEK BOĞA RASYONU.RVD";
            ReportSummary summary;
            summaryForm ? summaryReportText(outcome, in, summary) : detailedReportText(outcome, in, summary);
            const std::size_t mix = summaryForm ? 3 : 4;  // the detail has a price column first
            std::map<std::string, std::string> figures;
            long long hundredths = 0;
            for (const auto& row : summary.aReportSummaryRows[0]) {
                const std::string name = trimText(row[0]);
                if (name.starts_with("TOPLAM")) continue;
                figures[name] = trimText(row[mix]);
                const double printed = numberTextValue(row[mix]), exact = share[name] * c.capacity;
                EXPECT_NEAR(printed, exact, 0.01) << name;
                if (exact > 0.005) {
                    EXPECT_GT(printed, 0.0) << name;
                }
                hundredths += std::llround(printed * 100);
            }
            EXPECT_EQ(figures.size(), share.size());
            EXPECT_EQ(figures["Vitamin-Mineral Premiksi"], c.premix);
            EXPECT_EQ(figures["Kireç Taşı"], c.limestone);
            EXPECT_EQ(hundredths, std::llround(c.capacity * 100));
        }
    }
}

}  // namespace
}  // namespace navo::shipped
