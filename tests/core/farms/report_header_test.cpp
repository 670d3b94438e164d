/*
 * Checks the two-column header printed above a report: the logged-in farm's details on the left,
 * the register records of one ration file on the right. The tests pass the same folders, farm and
 * prompter to URETICIDETAYI for the finished lines and title, or to farmRationLines for the
 * separate columns. The fixture must have logged in to the base farm and written its record first,
 * since both columns are read from tables on disk. A failure is seen as an empty result plus a
 * message kept by the prompter.
 */
#include "core/farms/report_header.h"

#include <gtest/gtest.h>

#include "core/common/utf8_text.h"
#include "core/farms/farm_table.h"
#include "core/farms/ration_register.h"
#include "farm_fixture.h"
#include "support/register_name_cases.h"

using namespace navo;
using namespace navo::test;

namespace {

class ReportHeaderTest : public FarmFixture {
  protected:
    ReportHeaderTest() {
        placeSampleRations();
        farmStartupChecks(folders, farm, prompter);
        logInFarm(folders, farm, prompter, "Temel");
        FarmRecord r;
        // The name is one character over the field's width, so the title expected below ends in
        // "A" where the typed name ends in "AŞ".
        r.PRODUCER = "Ahmet Çiftçi Tarım ve Hayvancılık AŞ";  // 36 characters: cut to 35 by the table
        r.ADRESS1 = "Köy";
        writeBaseFarm(folders, prompter, r);
    }
    std::filesystem::path ration(const std::string& name) const { return folders.cFarmDataFolder / name; }
};

}  // namespace

TEST_F(ReportHeaderTest, FarmAndRationColumnsSideBySide) {
    std::string title;
    const auto lines = URETICIDETAYI(folders, farm, prompter, ration("ÖRNEK SÜT RASYONU.RVD"), title);
    // The farm column sets the height here: a single record fills indexes 0 to 5 on the right, and
    // from index 6 that side is blank.
    ASSERT_EQ(lines.size(), 9u);
    // 35 characters of farm, one space and 45 of ration make 81. Characters are counted, not
    // bytes, because each Turkish letter takes two bytes in UTF-8.
    for (const auto& l : lines) EXPECT_EQ(utf8CharCount(l), 81u) << l;
    EXPECT_EQ(lines[0], padRight("İşletme kodu: Temel", 35) + " " + padRight("Rasyon kodu: ÖRNEK SÜT", 45));
    // 35 less the 11 characters of "İşletmeci: " leaves 24 of the producer's name.
    EXPECT_EQ(lines[1],
              "İşletmeci: Ahmet Çiftçi Tarım ve Ha Rasyon adı: ÖRNEK SÜT RASYONU" + std::string(16, ' '));
    EXPECT_EQ(utf8Left(lines[2], 35), padRight("Adres-1: Köy", 35));
    // Offset 36 skips the farm column and the space after it, leaving just the ration side.
    EXPECT_EQ(utf8Mid(lines[2], 36), padRight("Veritabanı tipi: NRC", 45));
    EXPECT_EQ(utf8Mid(lines[3], 36), padRight("Başlatma tarihi: 05/05/1998", 45));
    EXPECT_EQ(utf8Mid(lines[4], 36), padRight("Bitirme tarihi: 19/05/1998", 45));
    EXPECT_EQ(utf8Mid(lines[5], 36), padRight("Dosya adı: ÖRNEK SÜT RASYONU.RVD", 45));
    EXPECT_EQ(utf8Mid(lines[6], 36), std::string(45, ' '));
    EXPECT_EQ(utf8Left(lines[8], 8), "e-mail: ");
    EXPECT_EQ(title, "TEMEL İŞLETME (Ahmet Çiftçi Tarım ve Hayvancılık A)");
}

// A file no record names has the no-record line: one without a record, and one beside the file of the
// same name in another case that the record names exactly.
TEST_F(ReportHeaderTest, AFileNoRecordNamesHasTheNoRecordLine) {
    // The sample ration's name differs from this one in letter case alone, so the two can stand
    // side by side only on a disk that tells case apart.
    ASSERT_TRUE(DbfTable::create(ration("örnek süt rasyonu.rvd"), {{"YMBMAT", 'C', 20, 0}}));
    std::string title;
    for (const char* name : {"YOK.RVD", "örnek süt rasyonu.rvd"}) {
        const auto lines = URETICIDETAYI(folders, farm, prompter, ration(name), title);
        ASSERT_EQ(lines.size(), 9u);
        EXPECT_EQ(utf8Mid(lines[0], 36), padRight("Rasyon kodu: Bu rasyonun kaydı yok...", 45)) << name;
    }
}

// The header takes the records the code list takes for the file, whatever case the register writes its
// name in, the record of the file's code first; the detail window shows the same.
TEST_F(ReportHeaderTest, TheHeaderShowsTheRecordsTheCodeListTakesForTheFile) {
    namespace fs = std::filesystem;
    std::string title;
    for (const RegisterNameCase& c : kRegisterNameCases) {
        SCOPED_TRACE(c.storedFile() + " / " + c.fileName());
        // The folder is emptied for each case because a file left from an earlier one, spelt in
        // another case, could change which file a record names.
        fs::remove_all(folders.cFarmDataFolder);
        fs::create_directories(folders.cFarmDataFolder);
        ASSERT_TRUE(DbfTable::create(ration(c.fileName()), {{"YMBMAT", 'C', 20, 0}}));
        // The record that spells the file name exactly comes second, so the order expected below
        // cannot be the result of preferring an exact match.
        writeTextTable(root() / "TEMELRAS.DBF", IRASKDBFSTRUCT(),
                       {{std::string("KOD"), std::string("Ad"), std::string("NRC"), DbfDate{}, DbfDate{},
                         c.storedFile()},
                        {std::string("İKİNCİ"), std::string("Ad"), std::string("NRC"), DbfDate{}, DbfDate{},
                         c.fileName()}});
        const auto lines = URETICIDETAYI(folders, farm, prompter, ration(c.fileName()), title);
        // Two records of six lines each make 12, more than the nine of the farm column, so the
        // ration side now sets the height and the second record starts at index 6.
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(utf8Mid(lines[0], 36), padRight("Rasyon kodu: KOD", 45));
        // The name is shown as the register spells it, not as the disk does.
        EXPECT_EQ(utf8Mid(lines[5], 36), padRight("Dosya adı: " + c.storedFile(), 45));
        EXPECT_EQ(utf8Mid(lines[6], 36), padRight("Rasyon kodu: İKİNCİ", 45));
        // KODBUL must give the code of the record the header puts first, or the code list and the
        // header would disagree about the file.
        EXPECT_EQ(KODBUL(folders, farm, prompter, ration(c.fileName()).string()), "KOD");
        const auto detail =
            farmRationLines(folders, farm, prompter, ration(c.fileName()), HeaderStyle::Detail);
        ASSERT_TRUE(detail.ration && !detail.ration->empty());
        EXPECT_EQ(detail.ration->front(), "Rasyon Kodu: KOD");
    }
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ReportHeaderTest, DetailLinesUseTheWindowsCaptionsWithoutTheTypeLine) {
    // A second record for the same file, with both dates left empty.
    ADDFEEDKOD(folders, farm, prompter, {"İKİNCİ", "Aynı dosya", "INRA", {}, {}, "ÖRNEK SÜT RASYONU.RVD"});
    const auto lines =
        farmRationLines(folders, farm, prompter, ration("ÖRNEK SÜT RASYONU.RVD"), HeaderStyle::Detail);
    ASSERT_TRUE(lines.farm && lines.ration);
    EXPECT_EQ(lines.farm->front(), "İşletme Kodu: Temel          ");
    ASSERT_EQ(lines.ration->size(), 10u);  // five lines for each of the two records
    EXPECT_EQ((*lines.ration)[5], "Rasyon Kodu: İKİNCİ");
    // Index 8 is the fourth line of the second record. An empty date leaves the caption with its
    // trailing space.
    EXPECT_EQ((*lines.ration)[8], "Bitirme Tarihi: ");
}

TEST_F(ReportHeaderTest, AnUnopenableRegisterGivesNoHeaderAndKeepsTheTitle) {
    // The title goes in with a known value to show that a failed call leaves it as it was.
    std::string title = "önceki";
    { std::ofstream(root() / "TEMELRAS.DBF", std::ios::binary | std::ios::trunc) << "x"; }
    // No lines at all come back, not even the no-record line, so a caller can tell an unreadable
    // register from a ration that has no record.
    EXPECT_TRUE(URETICIDETAYI(folders, farm, prompter, ration("A.RVD"), title).empty());
    EXPECT_EQ(title, "önceki");
    EXPECT_EQ(prompter.last().caption, "Hata...");
}
