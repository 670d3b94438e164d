/*
 * Builds the sample rations by driving the program's own commands in the order a user would:
 * create and open a file, take over the requirements, pick feeds, set limits, rebuild the matrix,
 * solve and save. The samples share one enciphered copy of the own library in a working folder,
 * which must be ready before the first of them starts. Questions about names are answered by a
 * fixed matcher, while any other message ends the run as an exception. What the matcher drops is
 * handed back with each sample's cost.
 */
#include "sample_rations.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "core/common/progress.h"
#include "core/common/prompter.h"
#include "core/common/utf8_text.h"
#include "core/dialogs/ration_adds.h"
#include "core/entry/feed_rules.h"
#include "core/entry/requirement_transfer.h"
#include "core/library/library_encipher.h"
#include "core/library/reference_matrix.h"
#include "core/nutrition/nrc/nrc89_rows.h"
#include "core/nutrition/nrc/nrc89_run.h"
#include "core/optimiser/solve.h"
#include "core/ration/cell_text.h"
#include "core/ration/library_reads.h"
#include "core/ration/matrix_rebuild.h"
#include "core/ration/ration_file_commands.h"
#include "csv_table.h"
#include "shipped_libraries.h"

namespace navo::shipped {

namespace fs = std::filesystem;

namespace {

// Any message while a sample is built means something is wrong with the sources: it stops the
// generator with the message's text.
class StoppingPrompter final : public Prompter {
  public:
    // The sample's name opens each message, since the prompter is told only a caption and a text.
    explicit StoppingPrompter(std::string sample) : sample_(std::move(sample)) {}
    void show(MessageKind, std::string_view caption, std::string_view text) override { stop(caption, text); }
    Answer ask(MessageKind, std::string_view caption, std::string_view text, Buttons) override {
        stop(caption, text);
        // Not reached, because stop always throws; it only satisfies the return type.
        return Answer::Cancel;
    }
    void beep() override {}

  private:
    [[noreturn]] void stop(std::string_view caption, std::string_view text) const {
        throw GeneratorError(sample_ + ": " + std::string(caption) + " " + std::string(text));
    }
    std::string sample_;
};

// The answers a user gives when the own library lacks a requirement row's name: the vitamin rows
// take the library's vitamin columns, every other such row is dropped.
class SampleMatcher final : public NameMatcher {
  public:
    explicit SampleMatcher(std::string sample) : sample_(std::move(sample)) {}
    Answer match(const std::string& name, const std::vector<std::string>& candidates,
                 std::string_view) override {
        // "VIT-A" becomes "VITA" and "VIT-D" becomes "VITD"; an empty result marks a name to skip.
        const std::string wanted = trimText(name) == "VIT-A"   ? "VITA"
                                   : trimText(name) == "VIT-D" ? "VITD"
                                                               : "";
        if (wanted.empty()) {
            dropped.push_back(trimText(name));
            return {Outcome::Skipped, 0};
        }
        // The answer is a position in candidates, so the index is returned and not the name.
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (trimText(candidates[i]) == wanted) return {Outcome::Matched, i};
        // A vitamin column that is absent is an error and not a reason to drop the row: a sample
        // must not lose its vitamin limits silently.
        throw GeneratorError(sample_ + ": the library has no column " + wanted);
    }
    // Filled in the order of the questions and read by buildSample when the ration is finished.
    std::vector<std::string> dropped;

  private:
    std::string sample_;
};

// No window is open here, so the base class's own behaviour is enough for the file commands.
class NoViews final : public RationFileViews {};

std::string limitCell(double value) {
    return numberText(value, 11, 3);
}

// A working folder that is removed again.
struct WorkFolder {
    WorkFolder() {
        std::string pattern = (fs::temp_directory_path() / "navo-samples-XXXXXX").string();
        // mkdtemp creates the folder and writes its unique name over the X's, so it needs a buffer
        // it may change; afterwards pattern is the real path.
        if (!mkdtemp(pattern.data())) throw GeneratorError("no working folder for the sample rations");
        path = pattern;
    }
    ~WorkFolder() {
        // The destructor may run while an exception is under way, and a second one would end the
        // program, so a failed removal is ignored.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // A copy would remove the same folder a second time, or while the other object still uses it.
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    fs::path path;
};

// Picks the feeds of `names` from the open own library into the ration, the way the feed picker adds
// them, and makes the roughages members of the roughage group.
void pickFeeds(RationProblem& problem, ReferenceMatrixServers& servers, SampleMatcher& matcher,
               const SampleRation& sample, double intake) {
    if (!servers.openMatrix(LibraryType::NQVZ27) || !servers.openDescriptions(LibraryType::NQVZ27))
        throw GeneratorError(sample.fileName + ": the own library does not open");
    const NutrientLibrary lib = readNutrientLibrary(servers, false);
    // Runs parallel to sample.feeds: records[i] is the library record of feed i, which the group
    // loop below uses again.
    std::vector<std::uint32_t> records;
    for (const std::string& name : sample.feeds) {
        // The comparison is exact, without trimming, so the names in sampleRations must be spelled
        // as the library's keys are.
        const auto k = std::find(lib.feedKeys.begin(), lib.feedKeys.end(), name);
        if (k == lib.feedKeys.end()) throw GeneratorError(sample.fileName + ": no feed \"" + name + "\"");
        records.push_back(lib.feedRecords[static_cast<std::size_t>(k - lib.feedKeys.begin())]);
    }
    ServerFeedLibrary library(servers);
    // Planning leaves the problem alone, and only a complete plan is applied. The matcher is asked
    // about requirement rows here, so the nutrient list must already be in place.
    const auto plan = planFeedAdd(rationListsOf(problem), library, matcher, records, false);
    if (!plan) throw GeneratorError(sample.fileName + ": the feeds were not added");
    applyFeedAdd(problem, *plan);

    TextRow group(kFullRowCells, kBlankCell);
    group[columnIndex(GroupColumn::Name)] = padRight(kRoughageGroupName, 15);
    // The shares become amounts: a share of 0.4 at an intake of 20 gives a limit of 8.
    group[columnIndex(GroupColumn::Lower)] = limitCell(sample.roughageLowerShare * intake);
    group[columnIndex(GroupColumn::Upper)] = limitCell(sample.roughageUpperShare * intake);
    problem.addGroup(group);
    for (std::size_t i = 0; i < sample.feeds.size(); ++i) {
        library.goTo(records[i]);
        if (trimText(library.stored("GRUBU")) != "Kaba") continue;
        // The ration's own feed order decides the member's position, so it is looked up by name
        // and not taken from i.
        const auto feed = std::find(problem.feedNames().begin(), problem.feedNames().end(), sample.feeds[i]);
        // The group added above is the last one; adding another before this loop ends would send
        // the members to the wrong group.
        problem.setGroupMember(problem.groups().size() - 1,
                               static_cast<std::size_t>(feed - problem.feedNames().begin()), true);
    }
    // The library reads its records through these servers, so they are closed only after the last
    // goTo.
    servers.closeAll();
}

BuiltSample buildSample(const SampleRation& sample, const fs::path& farmFolder, const fs::path& dataFolder) {
    BuiltSample built{sample.fileName, 0, {}};
    StoppingPrompter prompter(sample.fileName);
    SampleMatcher matcher(sample.fileName);
    ReferenceMatrixServers servers(prompter, farmFolder);
    ReferenceMatrixRebuild rebuild(servers, matcher);
    RationProblem problem;
    problem.setNutrientSystem(NutrientSystem::Base);
    NoViews views;
    RationFileCommands commands(problem, prompter, views);
    DbfTable writer;
    // A fixed date in the table header keeps the day of the run out of the output.
    writer.setHeaderDate(kShippedTableDate);
    // The options hold pointers to locals of this function, so writer and rebuild must live as
    // long as commands uses them.
    commands.saveOptions.writer = &writer;
    commands.loadOptions.lReadyMatrixSource = true;
    commands.loadOptions.rebuild = &rebuild;

    // A new ration file, as the new-ration command makes it.
    const fs::path file = dataFolder / sample.fileName;
    std::error_code ec;
    // Clears the file of an earlier run. The error is not looked at, because a missing file is
    // fine and the creation that follows has its own check.
    fs::remove(file, ec);
    if (!commands.DATAFILECREATE(file, RationFileKind::Rvd))
        throw GeneratorError(sample.fileName + ": not created");
    commands.lNewRation = true;
    if (!commands.DOOPENFILE(file)) throw GeneratorError(sample.fileName + ": does not open");

    // The model's requirements become the nutrient list; the nutritionist's upper limits join them.
    const Nrc89Result result = computeNrc89(sample.animal);
    // Comes before the feeds are picked: pickFeeds plans against the nutrient list that this call
    // puts in place.
    if (!transferRequirements(problem, RequirementModelId::NrcDairy1989, nrc89RequirementSet(result),
                              prompter)
             .replaced)
        throw GeneratorError(sample.fileName + ": the requirements did not become the nutrient list");
    // The ration remembers the animal as the model's dialog would, so that its dialog opens on it.
    ModelInputs inputs = problem.modelInputs();
    const int type = static_cast<int>(sample.animal.nAnimalType);
    // Type numbers count from 1 and the array from 0, so type 1 keeps its inputs in slot 0.
    inputs.aNrc89Inputs[static_cast<std::size_t>(type - 1)] = nrc89ItemsFromInputs(sample.animal);
    inputs.cRequirementSystem = "NRC_DC_89";
    inputs.nNrc89AnimalType = type;
    // inputs is a copy, so the changes reach the problem only through this call.
    problem.setModelInputs(std::move(inputs));
    const double intake = result.nDmIntake;
    pickFeeds(problem, servers, matcher, sample, intake);
    // Looked up after pickFeeds, which can drop nutrient rows and so shift the positions of the
    // rest.
    const auto ndf = problem.nutrientPosition("NDF");
    if (!ndf) throw GeneratorError(sample.fileName + ": no NDF row");
    problem.setNutrientCell(*ndf, NutrientColumn::Upper, limitCell(sample.ndfUpperShare * intake));
    // The roughage and concentrate groups that the feed and group windows complete a ration with: the
    // sample holds them, so that one only looked at has nothing to save.
    LibraryRoughageSource roughage(servers);
    if (KABKESYEMEKLE(problem, roughage) != 2)
        throw GeneratorError(sample.fileName + ": the standard groups were not added");

    // The matrix as the library gives it, then the least-cost solve.
    std::vector<std::size_t> dropped;
    // Names the library lacks were settled while the feeds were picked, so a row dropped at this
    // stage is a failure and not an answer.
    if (!rebuild.RMATRISDENOKU(problem, dropped) || !dropped.empty())
        throw GeneratorError(sample.fileName + ": the library does not rebuild the matrix");
    SilentProgress progress;
    const SolveOutcome outcome = solveRation(problem, prompter, progress);
    if (!outcome.optimum()) throw GeneratorError(sample.fileName + ": no optimum");
    // Must come between the solve and the save, so that the saved file holds the solution. An
    // outcome without an optimum never gets this far.
    applySolution(problem, outcome);
    if (!commands.KAYDET()) throw GeneratorError(sample.fileName + ": not saved");
    commands.CLOSEDATA();
    built.cost = outcome.cost;
    built.droppedNutrients = matcher.dropped;
    return built;
}

// Fields that are not set here keep the defaults of Nrc89Inputs.
Nrc89Inputs growing(double weight, double gain, int sexSizeClass) {
    Nrc89Inputs in;
    in.nAnimalType = Nrc89Animal::Growing;
    in.nLiveWeight = weight;
    in.nDailyGain = gain;
    in.nSexSizeClass = sexSizeClass;
    return in;
}

}  // namespace

std::vector<SampleRation> sampleRations() {
    Nrc89Inputs bull;
    bull.nAnimalType = Nrc89Animal::Bull;
    bull.nLiveWeight = 900;
    Nrc89Inputs cow;
    cow.nAnimalType = Nrc89Animal::Cow;
    cow.nLiveWeight = 600;
    cow.nMilkYield = 30;
    cow.nMilkFat = 3.5;
    cow.nParity = 3;
    const std::vector<std::string> minerals = {"Kireç Taşı", "Dikalsiyum Fosfat", "Tuz",
                                               "Vitamin-Mineral Premiksi"};
    // Takes the list by value and appends the four minerals, so they come last in each sample: the
    // bull's six feeds become ten.
    auto with = [&](std::vector<std::string> feeds) {
        feeds.insert(feeds.end(), minerals.begin(), minerals.end());
        return feeds;
    };
    return {
        {"ÖRNEK BESİ RASYONU.RVD", growing(400, 1000, 3),
         with({"Mısır Silajı", "Buğday Samanı", "Arpa", "Mısır Dane", "Buğday Kepeği", "Ayçiçeği Küspesi",
               "Soya Fasulyesi Küspesi"}),
         0.45, 0.25, 0.50},
        {"ÖRNEK BOĞA RASYONU.RVD", bull,
         with({"Çayır Kuru Otu", "Buğday Samanı", "Mısır Silajı", "Arpa", "Buğday Kepeği",
               "Ayçiçeği Küspesi"}),
         0.65, 0.60, 0.90},
        {"ÖRNEK DÜVE RASYONU.RVD", growing(350, 700, 1),
         with({"Yonca Kuru Otu", "Çayır Kuru Otu", "Mısır Silajı", "Buğday Samanı", "Arpa", "Buğday Kepeği",
               "Ayçiçeği Küspesi"}),
         0.55, 0.50, 0.80},
        {"ÖRNEK SÜT RASYONU.RVD", cow,
         with({"Mısır Silajı", "Yonca Kuru Otu", "Buğday Samanı", "Arpa", "Mısır Dane", "Buğday Kepeği",
               "Soya Fasulyesi Küspesi", "Pamuk Tohumu Küspesi", "Ayçiçeği Küspesi", "Şeker Pancarı Posası",
               "Sodyum Bikarbonat"}),
         0.40, 0.40, 0.60},
    };
}

std::vector<BuiltSample> buildSampleRations(const fs::path& libraryFolder, const fs::path& dataFolder) {
    // Removed on return and on an exception alike, so the working copy of the library does not
    // outlast the call.
    WorkFolder farm;
    const LibraryLayout& own = libraryLayout(LibraryType::NQVZ27);
    for (auto name : {own.matrixFile, own.descFile}) {
        std::error_code ec;
        // Only the copy is enciphered; the files in libraryFolder are read and stay as they were
        // written. Without an overwrite option the copy fails on an existing target, which a fresh
        // folder cannot hold.
        fs::copy_file(libraryFolder / name, farm.path / name, ec);
        if (ec) throw GeneratorError(std::string(name) + ": " + ec.message());
    }
    StoppingPrompter prompter("the own library");
    // Has to precede the loop over the samples, since each of them opens its library from this
    // folder.
    if (!REFMATCRYPT(farm.path, prompter)) throw GeneratorError("the own library is not enciphered");
    std::error_code ec;
    // A folder that already exists is no error here, so the samples can be built again into the
    // same place.
    fs::create_directories(dataFolder, ec);
    if (ec) throw GeneratorError(dataFolder.string() + ": " + ec.message());
    std::vector<BuiltSample> built;
    for (const SampleRation& sample : sampleRations())
        built.push_back(buildSample(sample, farm.path, dataFolder));
    // Reached only when every sample succeeded: the first failure throws, though the files of the
    // samples before it stay in dataFolder.
    return built;
}

}  // namespace navo::shipped
