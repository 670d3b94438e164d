#include "core/app/save_as.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/db/dbf_table.h"
#include "core/ration/ration_file_format.h"
#include "ration_fixture.h"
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
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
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
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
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
              "Yeni dosyaya veriler aktarılamadı...\n\nŞimdi bu dosyayı sileceğim. Sonra tekrar denyiniz!");
    EXPECT_TRUE(fs::exists(dir / "KLASOR.RVD" / "icerik"));
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(o.commands.oRationFile().path(), dir / "ESKI.RVD");

    // Same file: refused with the status text.
    r = FKAYDET(o.commands, o.prompter, (dir / "ESKI.rvd").string(), RationFileKind::Rvd);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.statusText, "Açık dosyayı kendi üzerine kaydetme teşebbüsü...");
}

}  // namespace
}  // namespace navo
