#include "core/app/save_as.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "core/db/dbf_table.h"
#include "core/farms/farm_table.h"
#include "core/farms/ration_register.h"
#include "core/farms/register_edit.h"
#include "core/platform/kept_file.h"
#include "core/ration/ration_file_format.h"
#include "ration_fixture.h"
#include "support/failing_table.h"
#include "support/farm_folders.h"
#include "support/register_name_cases.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompter;
using test::TempDir;

struct Open {
    explicit Open(const fs::path& file) : commands(problem, prompter, views) {
        problem.setNutrientSystem(NutrientSystem::Base);
        EXPECT_TRUE(commands.DOOPENFILE(file));
    }
    RationProblem problem;
    ScriptedPrompter prompter;
    RationFileViews views;
    RationFileCommands commands;
};

std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SaveAs, TargetNameFromTheChosenPathAndFilter) {
    EXPECT_EQ(saveAsTarget("/v/süt inek.rvd", RationFileKind::Ovd), fs::path("/v/SÜT İNEK.OVD"));
    EXPECT_EQ(saveAsTarget("  /v/yeni  ", RationFileKind::Rvd), fs::path("/v/YENİ.RVD"));
    EXPECT_EQ(saveAsTarget("/v/a:b.OVD", RationFileKind::Rvd), fs::path("/v/A_B.RVD"));
    EXPECT_TRUE(saveAsTarget("   ", RationFileKind::Rvd).empty());
}

TEST(SaveAs, RvdCopyBecomesTheOpenFileWithPendingChangesSaved) {
    TempDir dir;
    test::writeRationFile(dir / "ESKI.RVD", test::threeFeedProblem());
    Open o(dir / "ESKI.RVD");
    o.problem.setFeedCell(0, FeedColumn::Price, "     0.3500");
    const auto r = FKAYDET(o.commands, o.prompter, (dir / "kopya.rvd").string(), RationFileKind::Rvd);
    ASSERT_TRUE(r.saved) << (o.prompter.messages.empty() ? "" : o.prompter.last().text);
    EXPECT_EQ(r.statusText, "Dosya başarıyla farklı kaydedildi...");
    EXPECT_EQ(o.commands.oRationFile().path(), dir / "KOPYA.RVD");
    EXPECT_FALSE(o.problem.anyDataChanged());

    RationProblem back;
    back.setNutrientSystem(NutrientSystem::Base);
    ScriptedPrompter p;
    RationFileViews v;
    RationFileCommands reopen(back, p, v);
    ASSERT_TRUE(reopen.DOOPENFILE(dir / "KOPYA.RVD"));
    EXPECT_EQ(back.feeds()[0][columnIndex(FeedColumn::Price)], "     0.3500");
    EXPECT_EQ(back.matrix(), o.problem.matrix());
}

// A name longer than the ration register's file-name field (50 characters with the extension) is
// refused with the limit, whatever the filter: nothing is written and the open file stays.
TEST(SaveAs, ANameLongerThanTheRegisterFieldIsRefusedWithTheLimit) {
    TempDir dir;
    test::writeRationFile(dir / "ESKI.RVD", test::threeFeedProblem());
    Open o(dir / "ESKI.RVD");
    for (const auto kind : {RationFileKind::Rvd, RationFileKind::Ovd}) {
        o.prompter.messages.clear();
        const auto r = FKAYDET(o.commands, o.prompter, (dir / std::string(47, 'u')).string(), kind);
        EXPECT_FALSE(r.saved);
        ASSERT_EQ(o.prompter.messages.size(), 1u);
        EXPECT_NE(o.prompter.last().text.find("en çok 50 karakter"), std::string::npos);
        EXPECT_EQ(o.commands.oRationFile().path(), dir / "ESKI.RVD");
    }
    // The open ration and its hold's side file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
    // 46 characters and the extension fit.
    EXPECT_TRUE(
        FKAYDET(o.commands, o.prompter, (dir / std::string(46, 'u')).string(), RationFileKind::Rvd).saved);
}

TEST(SaveAs, OvdCopyHasNoInraCodeAndTheRvdStaysOpen) {
    TempDir dir;
    test::writeRationFile(dir / "ESKI.RVD", test::threeFeedProblem());
    Open o(dir / "ESKI.RVD");
    const auto r = FKAYDET(o.commands, o.prompter, (dir / "varyant.RVD").string(), RationFileKind::Ovd);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(o.commands.oRationFile().path(), dir / "ESKI.RVD");
    DbfTable t;
    ASSERT_TRUE(t.open(dir / "VARYANT.OVD"));
    EXPECT_EQ(t.fields(), NVT_DATAFILESTRUCT());
    DbfTable src;
    ASSERT_TRUE(src.open(dir / "ESKI.RVD", DbShare::Shared, DbAccess::ReadOnly));
    EXPECT_EQ(t.lastRec(), src.lastRec());
    t.goTop();
    src.goTop();
    EXPECT_EQ(asString(t.fieldGet("YMBMAT")), asString(src.fieldGet("YMBMAT")));
}

TEST(SaveAs, TheOriginalFileStaysAsItWasOnDisk) {
    for (const auto kind : {RationFileKind::Rvd, RationFileKind::Ovd}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TempDir dir;
        test::writeRationFile(dir / "ESKI.RVD", test::threeFeedProblem());
        const std::string original = bytes(dir / "ESKI.RVD");
        Open o(dir / "ESKI.RVD");
        o.problem.setFeedCell(0, FeedColumn::Price, "     0.3500");
        const auto r = FKAYDET(o.commands, o.prompter, (dir / "yeni").string(), kind);
        ASSERT_TRUE(r.saved) << (o.prompter.messages.empty() ? "" : o.prompter.last().text);
        EXPECT_EQ(bytes(dir / "ESKI.RVD"), original);
        // The new file has the edit; the variant leaves the original open with its edit still to save.
        DbfTable t;
        ASSERT_TRUE(t.open(r.file, DbShare::Shared, DbAccess::ReadOnly));
        t.goTop();
        EXPECT_EQ(trimText(asString(t.fieldGet("YMFIAT"))), "0.3500");
        const bool variant = kind == RationFileKind::Ovd;
        EXPECT_EQ(o.commands.oRationFile().path(), variant ? dir / "ESKI.RVD" : dir / "YENİ.RVD");
        EXPECT_EQ(o.problem.anyDataChanged(), variant);
        // The two rations and the side file of the open one's hold.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
        EXPECT_TRUE(fs::exists(keptFileLockName(o.commands.oRationFile().path())));
    }
}

TEST(SaveAs, ExistingTargetIsReplacedOnlyByAFinishedCopy) {
    TempDir dir;
    test::writeRationFile(dir / "ESKI.RVD", test::threeFeedProblem());
    { std::ofstream(dir / "HEDEF.RVD") << "the user's other ration"; }
    Open o(dir / "ESKI.RVD");
    // Refused overwrite: the other file stays as it was.
    o.prompter.queue(Answer::No);
    auto r = FKAYDET(o.commands, o.prompter, (dir / "hedef.rvd").string(), RationFileKind::Rvd);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(o.prompter.last().text, "HEDEF.RVD Dosyası mevcut!\n\nÜzerine yazılsın mı?");
    EXPECT_EQ(bytes(dir / "HEDEF.RVD"), "the user's other ration");

    // A copy that cannot be put in place (a folder of that name is in the way) changes nothing and
    // leaves no temporary file.
    fs::create_directories(dir / "KLASOR.RVD");
    { std::ofstream(dir / "KLASOR.RVD" / "icerik") << "x"; }
    const auto entries = [&] {
        return std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
    };
    const auto before = entries();
    o.prompter.queue(Answer::Yes);
    r = FKAYDET(o.commands, o.prompter, (dir / "klasor.rvd").string(), RationFileKind::Rvd);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(o.prompter.last().text,
              "Yeni dosyaya veriler aktarılamadı...\n\nYazma hatası: KLASOR.RVD: bu adda bir klasör "
              "var\n\nKLASOR.RVD dosyası oluşturulmadı. Sonra tekrar deneyiniz!");
    EXPECT_TRUE(fs::exists(dir / "KLASOR.RVD" / "icerik"));
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(o.commands.oRationFile().path(), dir / "ESKI.RVD");

    // Same file: refused with the status text.
    r = FKAYDET(o.commands, o.prompter, (dir / "ESKI.rvd").string(), RationFileKind::Rvd);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.statusText, "Açık dosyayı kendi üzerine kaydetme teşebbüsü...");
}

// A copy that cannot be written over a file already there leaves that file as it was, says so, and
// keeps the ration open with its changes; nothing is left beside it.
TEST(SaveAs, ACopyThatFailsKeepsTheFileItWasToReplace) {
    for (const auto kind : {RationFileKind::Rvd, RationFileKind::Ovd}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TempDir dir;
        test::writeRationFile(dir / "ESKI.RVD", test::threeFeedProblem());
        const fs::path target = dir / (kind == RationFileKind::Rvd ? "HEDEF.RVD" : "HEDEF.OVD");
        { std::ofstream(target) << "the user's other ration"; }
        Open o(dir / "ESKI.RVD");
        o.problem.setFeedCell(0, FeedColumn::Price, "     0.3500");
        test::FailingTable failing(2);
        o.commands.saveOptions.writer = &failing;
        o.prompter.queue(Answer::Yes);
        const auto r = FKAYDET(o.commands, o.prompter, (dir / "hedef").string(), kind);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(o.prompter.last().kind, MessageKind::Error);
        EXPECT_TRUE(o.prompter.last().text.starts_with("Yeni dosyaya veriler aktarılamadı...\n\n"));
        EXPECT_NE(o.prompter.last().text.find("disk dolu"), std::string::npos);
        EXPECT_TRUE(o.prompter.last().text.ends_with(target.filename().string() +
                                                     " dosyası değiştirilmedi. Sonra tekrar deneyiniz!"))
            << o.prompter.last().text;
        EXPECT_EQ(bytes(target), "the user's other ration");
        EXPECT_EQ(o.commands.oRationFile().path(), dir / "ESKI.RVD");
        EXPECT_TRUE(o.problem.lFeedsChanged());
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names,
                  (std::vector<std::string>{".ESKI.RVD.kilit", "ESKI.RVD", target.filename().string()}));
    }
}

// A copy into a folder that cannot be written (a write-protected stick, a share without rights) names
// the file and says why in the user's words, deletes nothing and keeps the ration open with its edit.
TEST(SaveAs, ACopyIntoAFolderThatCannotBeWrittenSaysWhyAndNamesTheFile) {
    TempDir dir;
    test::writeRationFile(dir / "ESKI.RVD", test::threeFeedProblem());
    Open o(dir / "ESKI.RVD");
    o.problem.setFeedCell(0, FeedColumn::Price, "     0.3500");
    // The system's own folder where no file can be made stands in for a read-only one where the test
    // runs with every right.
    const bool privileged = geteuid() == 0;
    const fs::path folder = privileged ? fs::path("/sys") : dir / "salt";
    if (!privileged) {
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    for (const auto kind : {RationFileKind::Rvd, RationFileKind::Ovd}) {
        const std::string name = kind == RationFileKind::Rvd ? "KOPYA.RVD" : "KOPYA.OVD";
        SCOPED_TRACE(name);
        const auto r = FKAYDET(o.commands, o.prompter, (folder / "kopya").string(), kind);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(o.prompter.last().kind, MessageKind::Error);
        EXPECT_EQ(o.prompter.last().text, "Yeni dosyaya veriler aktarılamadı...\n\nTablo oluşturulamadı: " +
                                              name + ": yazılamadı: yazma izni yok\n\n" + name +
                                              " dosyası oluşturulmadı. Sonra tekrar deneyiniz!");
        EXPECT_EQ(o.commands.oRationFile().path(), dir / "ESKI.RVD");
        EXPECT_TRUE(o.problem.lFeedsChanged());
    }
    if (!privileged) fs::permissions(folder, fs::perms::owner_all);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// A farm whose data folder holds the open ration ESKI.RVD: save-as there looks at the register too.
class SaveAsInFarm : public ::testing::Test, protected test::FarmFolders {
  protected:
    SaveAsInFarm() {
        farmStartupChecks(folders, farm, prompter);
        logInFarm(folders, farm, prompter, "Temel");
        test::writeRationFile(data() / "ESKI.RVD", test::threeFeedProblem());
    }
    fs::path data() const { return folders.cFarmDataFolder; }
    SaveAsResult saveAs(Open& o, const std::string& typed, RationFileKind kind = RationFileKind::Rvd) {
        const SaveAsFarm place{folders, farm};
        return FKAYDET(o.commands, o.prompter, (data() / typed).string(), kind, &place);
    }
    void registerFile(const std::string& code, const std::string& stored) {
        ASSERT_TRUE(replaceRegister(folders, farm, prompter, {{code, "Ad", "NRC", {}, {}, stored}}));
    }
    std::vector<std::string> rationFiles() const { return *rationFilesIn(data()); }
};

// The file a save-as writes over is the one that answers to the name by the register's rule: the
// question names it, Evet writes over it under its own name, and no second file is made beside it.
TEST_F(SaveAsInFarm, AFileInAnotherCaseIsAskedAboutByItsNameAndWrittenOverInPlace) {
    for (const test::RegisterNameCase& c : test::kRegisterNameCases) {
        SCOPED_TRACE(c.stored + std::string(" / ") + c.fileName());
        { std::ofstream(data() / c.fileName()) << "the user's other ration"; }
        registerFile("K", c.fileName());
        Open o(data() / "ESKI.RVD");
        o.prompter.queue(Answer::No);
        EXPECT_FALSE(saveAs(o, c.stored).saved);
        ASSERT_FALSE(o.prompter.messages.empty());
        EXPECT_EQ(o.prompter.last().text, c.fileName() + " Dosyası mevcut!\n\nÜzerine yazılsın mı?");
        EXPECT_EQ(o.prompter.last().buttons, Buttons::YesNoDefaultNo);
        EXPECT_EQ(bytes(data() / c.fileName()), "the user's other ration");

        o.prompter.queue(Answer::Yes);
        const SaveAsResult r = saveAs(o, c.stored);
        ASSERT_TRUE(r.saved) << o.prompter.last().text;
        EXPECT_EQ(r.file, data() / c.fileName());
        EXPECT_EQ(o.commands.oRationFile().path(), data() / c.fileName());
        EXPECT_EQ(rationFiles(), (std::vector<std::string>{"ESKI.RVD", c.fileName()}));
        EXPECT_EQ(KODBUL(folders, farm, prompter, c.fileName()), "K");

        // That file is now the open ration: saving over it again is refused, whatever its case.
        const auto again = saveAs(o, c.stored);
        EXPECT_FALSE(again.saved);
        EXPECT_EQ(again.statusText, "Açık dosyayı kendi üzerine kaydetme teşebbüsü...");
        fs::remove(data() / c.fileName());
    }
}

// A record whose file is gone still holds its name: the copy takes the record's name after a question
// that names the record's code.
TEST_F(SaveAsInFarm, ARecordWhoseFileIsGoneIsAskedAboutAndKeepsItsName) {
    registerFile("İNEK", "İNEK.RVD");
    Open o(data() / "ESKI.RVD");
    o.prompter.queue(Answer::No);
    EXPECT_FALSE(saveAs(o, "ınek").saved);
    EXPECT_EQ(o.prompter.last().text,
              "İNEK.RVD dosyası \"İNEK\" rasyon kodu ile kayıtlı!\n\nBu ad ile kaydedilsin mi?");
    EXPECT_EQ(rationFiles(), std::vector<std::string>{"ESKI.RVD"});
    o.prompter.queue(Answer::Yes);
    ASSERT_TRUE(saveAs(o, "ınek").saved);
    EXPECT_EQ(rationFiles(), (std::vector<std::string>{"ESKI.RVD", "İNEK.RVD"}));
}

// A file name the register cannot hold is refused by name in both kinds; nothing is written and the
// dialog comes back.
TEST_F(SaveAsInFarm, ANameOutsideWindows1254IsRefusedByName) {
    Open o(data() / "ESKI.RVD");
    for (const auto kind : {RationFileKind::Rvd, RationFileKind::Ovd})
        for (const char* typed : {"inek≥30", "süt→2", "Ωmega"}) {
            SCOPED_TRACE(typed);
            o.prompter.messages.clear();
            const auto r = saveAs(o, typed, kind);
            EXPECT_FALSE(r.saved);
            EXPECT_EQ(r.refusal, SaveAsRefusal::NameUnheld);
            ASSERT_EQ(o.prompter.messages.size(), 1u);
            EXPECT_TRUE(o.prompter.last().text.starts_with("Dosya adı \"")) << o.prompter.last().text;
            EXPECT_NE(o.prompter.last().text.find("yazılamayan bir karakter var"), std::string::npos);
        }
    // A narrow no-break space looks like a blank: it is named by its code, in the name too.
    o.prompter.messages.clear();
    EXPECT_EQ(saveAs(o, "inek\u202F30").refusal, SaveAsRefusal::NameUnheld);
    EXPECT_TRUE(o.prompter.last().text.starts_with(
        "Dosya adı \"İNEK<U+202F>30.RVD\" içinde rasyon kaydına yazılamayan bir karakter var: <U+202F>\n\n"))
        << o.prompter.last().text;
    EXPECT_EQ(rationFiles(), std::vector<std::string>{"ESKI.RVD"});
    EXPECT_EQ(o.commands.oRationFile().path(), data() / "ESKI.RVD");
}

}  // namespace
}  // namespace navo
