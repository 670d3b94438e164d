// The questions of core whose "Evet" deletes, overwrites or removes data have "Hayır" as their default:
// an Enter pressed without reading keeps what the user has. Each row reaches its questions through the
// command that asks them; every question is answered "Evet" so that a second question comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/app/ration_fixture.h"
#include "core/app/save_as.h"
#include "core/entry/nutrient_fixture.h"
#include "core/entry/requirement_transfer.h"
#include "core/farms/farm_table.h"
#include "core/farms/ration_register.h"
#include "core/library/library_fixture.h"
#include "core/library/matrix_backup.h"
#include "core/library/nutrient_columns.h"
#include "support/farm_folders.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompter;

void put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The base farm logged in with its sample register, none of whose ration files is there.
struct LoggedIn : test::FarmFolders {
    explicit LoggedIn(Prompter& p) {
        placeSampleRations();
        farmStartupChecks(folders, farm, p);
        placeSampleRations(false);
        logInFarm(folders, farm, p, "Temel");
    }
};

LibraryTable libraryWith(LibraryType type, const std::map<std::string, std::string>& feed) {
    return test::libraryTable(type, {feed});
}

RequirementRow requirement(const std::string& name, const std::string& unit, const std::string& fixed) {
    return {padRight(name, 15), padRight(unit, 11), padLeft(fixed, 11), kBlankCell, kBlankCell};
}

// Two farms' libraries, "yayla" and "temel", and a backup of YAYLA's in "yedek".
void backUpOneOfTwoFarms(ScriptedPrompter& p, const test::TempDir& dir) {
    for (const char* farm : {"yayla", "temel"}) test::writeOneFeedPair(dir / farm, farm);
    ASSERT_TRUE(backupMatrix(p, "NQVZ27", dir / "yayla", dir / "yedek", nullptr, {"YAYLA", {}}));
}

struct Row {
    const char* place;
    std::function<void(ScriptedPrompter&)> run;
    std::vector<std::string> questions;  // the start of each question the row must ask
};

TEST(LossQuestions, DefaultToNo) {
    const Row rows[] = {
        {"stale register records",
         [](ScriptedPrompter& p) {
             LoggedIn farm(p);
             GETRASKODLIST(farm.folders, farm.farm, p);
         },
         {"Bu rasyon kayıtlarının veri dosyası yok"}},
        {"new ration over an existing file",
         [](ScriptedPrompter& p) {
             LoggedIn farm(p);
             put(farm.folders.cFarmDataFolder / "VAR.RVD", "x");
             NewRationRequest r;
             r.code = "YENİ";
             r.name = "Deneme";
             r.type = "NRC";
             r.startDate = "01/02/2024";
             r.endDate = "  /  /  ";
             r.fileName = "var.rvd";
             createNewRation(farm.folders, farm.farm, p, r,
                             [](const fs::path&, const fs::path&, Prompter&) { return true; });
         },
         {"VAR.RVD Dosyası mevcut!"}},
        {"save as over an existing file",
         [](ScriptedPrompter& p) {
             test::TempDir dir;
             test::writeRationFile(dir / "ESKI.RVD", test::threeFeedProblem());
             put(dir / "HEDEF.RVD", "x");
             RationProblem problem;
             problem.setNutrientSystem(NutrientSystem::Base);
             RationFileViews views;
             RationFileCommands commands(problem, p, views);
             ASSERT_TRUE(commands.DOOPENFILE(dir / "ESKI.RVD"));
             FKAYDET(commands, p, (dir / "hedef").string(), RationFileKind::Rvd);
         },
         {"HEDEF.RVD Dosyası mevcut!"}},
        {"a nutrient and its library column",
         [](ScriptedPrompter& p) {
             std::vector<NutrientColumnRow> columns(2);
             for (std::size_t i = 0; i < columns.size(); ++i) {
                 columns[i].number = static_cast<unsigned>(i + 1);
                 columns[i].abbreviation = i == 0 ? "KM" : "HP";
                 columns[i].name = "Ad " + columns[i].abbreviation;
                 columns[i].unit = "%";
                 columns[i].decimals = 2;
                 columns[i].diskColumn = i + 1;
             }
             DescriptionList list(LibraryType::NQVZ27, columns);
             list.BMDELETE(p, 1);
         },
         {"Seçili besin maddesi siliniyor!", "Seçili besin maddesi silinirse"}},
        {"library restore, of another farm",
         [](ScriptedPrompter& p) {
             test::TempDir dir;
             backUpOneOfTwoFarms(p, dir);
             restoreMatrix(p, "NQVZ27", dir / "temel", dir / "yedek", nullptr, "Temel");
         },
         {"MATKUMAD7.DBF ve NQVZBMDESC7.DBF dosyaları yedekteki", "Bu yedek başka bir işletmenin"}},
        {"library backup over another farm's backup",
         [](ScriptedPrompter& p) {
             test::TempDir dir;
             backUpOneOfTwoFarms(p, dir);
             backupMatrix(p, "NQVZ27", dir / "temel", dir / "yedek", nullptr, {"TEMEL", {}});
         },
         {"Klasördeki \"YAYLA\" işletmesinin"}},
        {"column arithmetic",
         [](ScriptedPrompter& p) {
             LibraryTable t = libraryWith(LibraryType::NQVZ27, {{"KM", "5.0000"}});
             t.COLMATHBM(p, t.columnOf("KM").value(), "N", "*", "2");
         },
         {"Seçili kolona (KM=KM*2) işlemi uygulanacak"}},
        {"a macro over a feed's row",
         [](ScriptedPrompter& p) {
             LibraryTable t = libraryWith(LibraryType::NQVZ27, {{"KM", "12.0000"}, {"HP", "10.0000"}});
             t.BMBAGLA(p, 0, t.columnOf("KM").value(), padLeft("15.0000", 11), {t.columnOf("HP").value()});
         },
         {"Referans Matris'i bir satır boyunca"}},
        {"DCAD for every feed",
         [](ScriptedPrompter& p) {
             LibraryTable t = libraryWith(LibraryType::INRA2018,
                                          {{"K", "12"}, {"NA", "1.5"}, {"CL", "3.5"}, {"S", "2.5"}});
             t.DCAD_HES(p);
         },
         {"Anyon-Katyon Farkı (DCAD) verileri hesaplanacak!"}},
        {"requirements over the ration's limits",
         [](ScriptedPrompter& p) {
             RationProblem problem(test::nutrientRation(
                 {{"KMT", "Kg/Gün", "18"}, {"NE_L", "Mcal/Gün", "", "30"}, {"HP", "g/Gün"}}));
             const RequirementResult result{
                 {requirement("KMT", "Kg/Gün", "20")}, {"Süt ineği"}, std::nullopt};
             transferNasemRequirements(problem, result, p);
         },
         {"Besin ihtiyaçları mevcut olanlarla değiştirilsin mi?"}},
        {"requirements that clear the ration",
         [](ScriptedPrompter& p) {
             RationProblem problem(test::nutrientRation(
                 {{"KMT", "Kg/Gün", "18"}, {"KM", "%", "", "", "", {"88"}}}, {{"Arpa", "5"}}));
             const RequirementResult result{
                 {requirement("KMT", "kg/gün", "20")}, {"Süt ineği"}, std::nullopt};
             transferRequirements(problem, RequirementModelId::NrcDairy1989, result, p);
         },
         {std::string(kClearRationQuestion)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.place);
        ScriptedPrompter p({Answer::Yes, Answer::Yes, Answer::Yes});
        row.run(p);
        for (const std::string& question : row.questions) {
            const auto asked = std::find_if(p.messages.begin(), p.messages.end(), [&](const auto& m) {
                return m.asked && m.text.starts_with(question);
            });
            ASSERT_NE(asked, p.messages.end())
                << question << (p.messages.empty() ? "" : " / " + p.messages.back().text);
            EXPECT_EQ(asked->buttons, Buttons::YesNoDefaultNo) << asked->text;
        }
    }
}

}  // namespace
}  // namespace navo
