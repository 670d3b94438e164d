// Every writer of a library pair (the matrix editor's save, the nutrient list's save and its rebuild,
// the price save) against another program on the same data root that restores, rebuilds or saves the
// pair while the writer's window is open: while the other program holds the pair the save is refused by
// name, and once it is done a window's save writes nothing over the pair it did not read.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/entry/price_save.h"
#include "core/library/library_change.h"
#include "core/library/library_fixture.h"
#include "core/library/library_restructure.h"
#include "core/library/library_table.h"
#include "core/library/matrix_backup.h"
#include "core/library/pair_identity.h"
#include "core/ration/ration_problem.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::num;
using test::ScriptedPrompter;

constexpr LibraryType kType = LibraryType::NQVZ27;
const std::string kChangedSince =
    "bu pencere açıldıktan sonra başka bir pencerede ya da programda değişti; değişiklikleriniz "
    "kaydedilmedi. Pencereyi kapatıp yeniden açınız.";

// A data root: the farm's pair, a backup of another pair, the work and backup folders of a rebuild.
struct Root {
    test::TempDir dir;
    fs::path farm = dir / "farm";
    fs::path backup = dir / "yedek";
    NutrientSaveFolders folders{farm, dir / "Temp_Data", dir / "NAVO_TData" / "RMD_Yed", "TEMEL"};
};

// A base-library pair with these nutrients and three feeds "Yem 1" … "Yem 3"; the value of nutrient k of
// feed n is "<first digit>n.k".
void writePair(const fs::path& folder, const std::vector<std::string>& nutrients, char first) {
    fs::create_directories(folder);
    std::vector<test::DescRow> desc;
    std::vector<DbfField> fields = {
        {"KOD", 'N', 3, 0}, {"YM_ADI", 'C', 30, 0}, {"FIATI", 'C', 11, 0}, {"GRUBU", 'C', 11, 0}};
    for (const auto& n : nutrients) {
        desc.push_back({n, "%"});
        fields.push_back({n, 'C', 11, 0});
    }
    test::writeDescriptions(folder, kType, desc);
    std::vector<test::FeedRecord> feeds;
    for (int f = 1; f <= 3; ++f) {
        const std::string n = std::to_string(f);
        test::FeedRecord feed{{"KOD", n}, {"YM_ADI", "Yem " + n}, {"FIATI", num("1.50")}, {"GRUBU", "Kaba"}};
        for (std::size_t k = 0; k < nutrients.size(); ++k)
            feed[nutrients[k]] = num(std::string(1, first) + n + "." + std::to_string(k));
        feeds.push_back(std::move(feed));
    }
    test::writeMatrix(folder, kType, feeds, fields);
}

void setUp(const Root& root) {
    writePair(root.farm, {"KM", "A", "B", "C"}, '9');
    writePair(root.backup, {"KM", "HP", "RDP"}, '8');
}

using FolderState = std::map<std::string, std::string>;
FolderState stateOf(const fs::path& folder) {
    FolderState files;
    for (const auto& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] = test::readFileBytes(e.path());
    return files;
}

std::string text(const DbfValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
    return {};
}

// Every cell of the farm's matrix table, deciphered and named by its field, by record.
std::vector<std::vector<std::string>> matrixCells(const fs::path& farm) {
    SilentPrompter quiet;
    CRYPTDBSERVER t(quiet);
    EXPECT_TRUE(t.open(farm / "MATKUMAD7.DBF", DbShare::Shared, DbAccess::ReadOnly));
    std::vector<std::vector<std::string>> cells;
    for (t.goTop(); !t.eof(); t.skip()) {
        auto& record = cells.emplace_back();
        for (std::size_t p = 1; p <= t.fieldCount(); ++p)
            record.push_back(t.fieldName(p) + "=" + text(t.fieldGet(p)));
    }
    return cells;
}

bool saidSaved(const ScriptedPrompter& p) {
    for (const auto& m : p.messages)
        if (m.text.find("kaydedildi") != std::string::npos) return true;
    return false;
}

// ---- The writers, each in a window that has read the farm's pair and holds an edit of the user's.

struct Window {
    std::function<bool(ScriptedPrompter&)> save;  // Kaydet; true when it wrote
    std::function<bool()> editsKept;              // the user's edit is still there to save again
    bool readsAtSave = false;                     // reads the pair only as it saves (the price save)
};

struct MatrixEditor {
    SilentPrompter quiet;
    ReferenceMatrixServers servers;
    std::optional<LibraryTable> table;
    explicit MatrixEditor(const fs::path& farm)
        : servers(quiet, farm), table(LibraryTable::load(servers, kType)) {}
};

Window matrixEditor(const Root& root) {
    auto w = std::make_shared<MatrixEditor>(root.farm);
    EXPECT_TRUE(w->table);
    EXPECT_TRUE(w->table->editCell(0, *w->table->columnOf("FIATI"), "7,25"));
    const fs::path farm = root.farm;
    return {[w, farm](ScriptedPrompter& p) { return w->table->RMATRIXKAYDI(p, farm); },
            [w] { return w->table->changed() && trimText(w->table->cellText(0, 2)) == "7.2500"; }};
}

struct NutrientList {
    SilentPrompter quiet;
    ReferenceMatrixServers servers;
    std::optional<DescriptionList> list;
    explicit NutrientList(const fs::path& farm)
        : servers(quiet, farm), list(readDescriptionList(servers, kType)) {}
};

// A nutrient's name, unit and decimals as the property dialog hands them back.
NutrientPropertyChange properties(const std::string& name, const std::string& unit, unsigned decimals) {
    NutrientPropertyChange c;
    c.LBDEG = true;
    c.SBMADI = name;
    c.SBRIM = unit;
    c.decimals = decimals;
    return c;
}

// The nutrient list with a new name for A: its save rewrites the description table alone.
Window listEditor(const Root& root) {
    auto w = std::make_shared<NutrientList>(root.farm);
    EXPECT_TRUE(w->list);
    ScriptedPrompter quiet;
    EXPECT_TRUE(w->list->BMEDIT(quiet, 1, properties("Yeni ad", "%", 2)));
    const NutrientSaveFolders folders = root.folders;
    return {[w, folders](ScriptedPrompter& p) {
                return KAYDET(folders, *w->list, p) == NutrientSaveResult::DescriptionsSaved;
            },
            [w] { return w->list->BMCHANGE() && w->list->rows()[1].name == "Yeni ad"; }};
}

// The nutrient list with B deleted: its save rebuilds the pair.
Window rebuild(const Root& root) {
    auto w = std::make_shared<NutrientList>(root.farm);
    EXPECT_TRUE(w->list);
    ScriptedPrompter yes({Answer::Yes, Answer::Yes});
    EXPECT_TRUE(w->list->BMDELETE(yes, 2));
    const NutrientSaveFolders folders = root.folders;
    return {[w, folders](ScriptedPrompter& p) {
                p.queue(Answer::No);  // no backup
                return KAYDET(folders, *w->list, p) == NutrientSaveResult::Rebuilt;
            },
            [w] { return w->list->ALAN3DEG() && w->list->size() == 3; }};
}

struct PriceSave {
    SilentPrompter quiet;
    ReferenceMatrixServers servers;
    RationProblem problem;
    explicit PriceSave(const fs::path& farm) : servers(quiet, farm) {
        problem.setNutrientSystem(NutrientSystem::Base);
        problem.addFeed({"Yem 1", "      9.750"}, "Yem 1");
    }
};

// A ration whose feed "Yem 1" has a new price: its library is read as the prices are saved.
Window priceSave(const Root& root) {
    auto w = std::make_shared<PriceSave>(root.farm);
    return {[w](ScriptedPrompter& p) {
                return saveFeedPrices(w->problem, w->servers, p) == PriceSaveResult::Written;
            },
            [] { return true; }, true};
}

struct Writer {
    const char* label;
    std::function<Window(const Root&)> open;
};
const Writer kWriters[] = {{"matrix editor", matrixEditor},
                           {"nutrient list", listEditor},
                           {"rebuild", rebuild},
                           {"price save", priceSave}};

// ---- Another program's change of the pair, with `probe` run at each of its steps while it holds it.

using Probe = std::function<void()>;

// The probe at the messages a change shows while it holds the pair.
void probeAt(ScriptedPrompter& p, const std::vector<std::string>& texts, const Probe& probe) {
    p.onMessage = [&p, texts, probe] {
        for (const auto& t : texts)
            if (p.last().text.find(t) != std::string::npos) probe();
    };
}

struct Change {
    const char* label;
    std::function<void(const Root&, const Probe&)> run;
    bool matrix, descriptions;  // the tables it replaces
};

void restore(const Root& root, const Probe& probe) {
    ScriptedPrompter p({Answer::Yes});
    probeAt(p, {"Devam edilsin mi?"}, probe);
    EXPECT_TRUE(restoreMatrix(p, "NQVZ27", root.farm, root.backup, nullptr, {}, [&](ChangeStep, std::size_t) {
        probe();
        return false;
    }));
}

void otherRebuild(const Root& root, const Probe& probe) {
    SilentPrompter quiet;
    ReferenceMatrixServers servers(quiet, root.farm);
    auto list = readDescriptionList(servers, kType);
    ASSERT_TRUE(list);
    ScriptedPrompter p({Answer::Yes, Answer::Yes, Answer::No});
    ASSERT_TRUE(list->BMDELETE(p, 1));
    probeAt(p, {"Değişiklikler kaydedildi...", "Referans Matriste gerekli değişiklik yapıldı..."}, probe);
    EXPECT_EQ(KAYDET(root.folders, *list, p,
                     [&](RestructureStep) {
                         probe();
                         return false;
                     }),
              NutrientSaveResult::Rebuilt);
}

void otherMatrixSave(const Root& root, const Probe& probe) {
    MatrixEditor other(root.farm);
    ASSERT_TRUE(other.table);
    ASSERT_TRUE(other.table->editCell(1, *other.table->columnOf("KM"), "50"));
    ScriptedPrompter p;
    probeAt(p, {"Değişiklikler Referans Matris'e kaydedildi..."}, probe);
    EXPECT_TRUE(other.table->RMATRIXKAYDI(p, root.farm));
}

void otherListSave(const Root& root, const Probe& probe) {
    NutrientList other(root.farm);
    ASSERT_TRUE(other.list);
    ScriptedPrompter p;
    ASSERT_TRUE(other.list->BMEDIT(p, 3, properties("C", "g/kg", 1)));
    probeAt(p, {"Değişiklikler kaydedildi..."}, probe);
    EXPECT_EQ(KAYDET(root.folders, *other.list, p), NutrientSaveResult::DescriptionsSaved);
}

const Change kChanges[] = {{"restore", restore, true, true},
                           {"rebuild", otherRebuild, true, true},
                           {"matrix save", otherMatrixSave, true, false},
                           {"list save", otherListSave, false, true}};

// What went wrong in a window's save in another program while the change held the pair, as bits.
int heldSave(const Window& window, const fs::path& farm) {
    ScriptedPrompter p;
    int bits = 0;
    if (window.save(p)) bits |= 1;
    if (p.messages.empty() || p.last().text != heldElsewhereText(kType, farm)) bits |= 2;
    if (saidSaved(p)) bits |= 4;
    return bits;
}

// Each writer's window open while another program changes the pair: at each step of the change its
// save, made in a third program, is refused by name; after the change a window that read the pair before
// writes nothing and says why by name, its edit kept, and the price save writes into the changed pair.
TEST(PairWriters, AWindowSavesOnlyOverThePairItRead) {
    for (const Writer& writer : kWriters) {
        for (const Change& change : kChanges) {
            SCOPED_TRACE(std::string(writer.label) + " across another program's " + change.label);
            Root root;
            setUp(root);
            const Window window = writer.open(root);
            std::vector<int> steps;
            change.run(root, [&] {
                steps.push_back(test::exitStatusInChild([&] { return heldSave(window, root.farm); }));
            });
            EXPECT_FALSE(steps.empty());
            EXPECT_EQ(steps, std::vector<int>(steps.size(), 0));

            const FolderState changed = stateOf(root.farm);
            const auto cells = matrixCells(root.farm);
            ScriptedPrompter p;
            if (window.readsAtSave) {
                // The price goes into the pair as it now is; nothing else of it changes.
                EXPECT_TRUE(window.save(p));
                EXPECT_EQ(stateOf(root.farm).at("NQVZBMDESC7.DBF"), changed.at("NQVZBMDESC7.DBF"));
                auto expected = cells;
                expected[0][2] = "FIATI=" + num("9.750");
                EXPECT_EQ(matrixCells(root.farm), expected);
                continue;
            }
            EXPECT_FALSE(window.save(p));
            const std::string tables = change.matrix && change.descriptions
                                           ? "MATKUMAD7.DBF ve NQVZBMDESC7.DBF dosyaları"
                                       : change.matrix ? "MATKUMAD7.DBF dosyası"
                                                       : "NQVZBMDESC7.DBF dosyası";
            ASSERT_FALSE(p.messages.empty());
            EXPECT_EQ(p.last().text, tables + " (" + root.farm.string() + ") " + kChangedSince);
            EXPECT_FALSE(saidSaved(p));
            EXPECT_EQ(stateOf(root.farm), changed) << "nothing written";
            EXPECT_TRUE(window.editsKept());
        }
    }
}

// A restore killed after its journal, before it replaced anything; then a window opened before it
// saves: its save takes the restore up first, as an open does, says so, and writes nothing over the
// restored pair (the price save writes its price into it).
TEST(PairWriters, ASaveAfterARestoreKilledAfterItsJournalWritesNothing) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.label);
        Root root;
        setUp(root);
        const Window window = writer.open(root);
        const int killed = test::exitStatusInChild([&] {
            ScriptedPrompter p({Answer::Yes});
            restoreMatrix(p, "NQVZ27", root.farm, root.backup, nullptr, {}, [](ChangeStep step, std::size_t) {
                if (step == ChangeStep::Replace) ::kill(::getpid(), SIGKILL);
                return false;
            });
            return 0;
        });
        ASSERT_EQ(killed, -1) << "the restore was killed";
        ASSERT_TRUE(fs::exists(libraryJournalName(root.farm / "MATKUMAD7.DBF")));

        ScriptedPrompter p;
        const bool wrote = window.save(p);
        ASSERT_FALSE(p.messages.empty());
        EXPECT_EQ(p.messages[0].text, takenUpChangeText(kType, root.farm, LibraryChange::Completed));
        EXPECT_EQ(test::readFileBytes(root.farm / "NQVZBMDESC7.DBF"),
                  test::readFileBytes(root.backup / "NQVZBMDESC7.DBF"));
        EXPECT_FALSE(fs::exists(libraryJournalName(root.farm / "MATKUMAD7.DBF")));
        if (window.readsAtSave) {
            EXPECT_TRUE(wrote);
            EXPECT_EQ(matrixCells(root.farm).size(), 3u);
            EXPECT_EQ(matrixCells(root.farm)[0][4], "KM=" + num("81.0"));
            continue;
        }
        EXPECT_FALSE(wrote);
        EXPECT_EQ(p.last().text,
                  "MATKUMAD7.DBF ve NQVZBMDESC7.DBF dosyaları (" + root.farm.string() + ") " + kChangedSince);
        EXPECT_FALSE(saidSaved(p));
        EXPECT_EQ(test::readFileBytes(root.farm / "MATKUMAD7.DBF"),
                  test::readFileBytes(root.backup / "MATKUMAD7.DBF"));
        EXPECT_TRUE(window.editsKept());
    }
}

// A window's own save takes the pair it wrote as the one it read: the matrix editor saves again
// without a refusal.
TEST(PairWriters, AWindowsOwnSaveIsNotTakenForAnotherProgramsChange) {
    Root root;
    setUp(root);
    MatrixEditor editor(root.farm);
    ASSERT_TRUE(editor.table);
    ScriptedPrompter p;
    ASSERT_TRUE(editor.table->editCell(0, *editor.table->columnOf("FIATI"), "2"));
    ASSERT_TRUE(editor.table->RMATRIXKAYDI(p, root.farm));
    ASSERT_TRUE(editor.table->editCell(1, *editor.table->columnOf("FIATI"), "3"));
    EXPECT_TRUE(editor.table->RMATRIXKAYDI(p, root.farm));
    EXPECT_EQ(p.last().text, "Değişiklikler Referans Matris'e kaydedildi...");
}

}  // namespace
}  // namespace navo
