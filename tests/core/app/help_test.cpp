#include "core/app/help.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

std::string shippedHelpPage() {
    std::ifstream in(fs::path(NAVO_TEST_DATA_DIR) / ".." / ".." / "help" / std::string(kHelpFileName));
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every topic the program opens has its anchor in the shipped page, and no link of the page points
// to an anchor that is missing.
TEST(Help, TheShippedPageHasEveryTopicAndNoBrokenLink) {
    const std::string page = shippedHelpPage();
    ASSERT_FALSE(page.empty());
    std::set<std::string> ids;
    const std::regex id(R"re(id="([^"]+)")re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), id); it != std::sregex_iterator(); ++it)
        ids.insert((*it)[1]);
    for (const char* topic :
         {"HelpIndex", "HelpContents", "Rapor Editörü", "Yem Maddesi Verileri", "Yem Maddesi Grupları",
          "Besin Maddesi Verileri", "Besin Maddesi Oranları", "Aktif Matris Yazımı", "Referans Matris",
          "İkili Veri Giriş Pencereleri", "Dörtlü Veri Giriş Penceresi",
          "Yem Maddesi + Besin Maddesi Veri Girişi", "Süt Sığırı-2001", "Besi Sığırı-2000",
          "NASEM Hayvan Tanımı", "NASEM-2021 Kullanımı", "Programı Güncelle", "başka bir konu"})
        EXPECT_TRUE(ids.count(helpAnchor(topic))) << topic;
    // The program's own dialogs each have a place of their own.
    for (const char* topic :
         {kHelpLogIn,        kHelpOpenFile,     kHelpSaveAs,      kHelpSettings,         kHelpReportData,
          kHelpRegisterView, kHelpRegisterAdd,  kHelpNewDataFile, kHelpBaseFarm,         kHelpNewFarm,
          kHelpNewUser,      kHelpChangeUser,   kHelpAbout,       kHelpNutrientProperty, kHelpStartupUpdate,
          kHelpMatrixBackup, kHelpReportViewer, kHelpPadFiles,    kHelpNrcSampleFiles,   kHelpNasemFiles}) {
        EXPECT_TRUE(hasHelpSection(topic)) << topic;
        EXPECT_TRUE(ids.count(helpAnchor(topic))) << topic;
    }
    EXPECT_EQ(helpAnchor("Süt Sığırı-2001"), "nrc-2001");
    EXPECT_EQ(helpAnchor("NASEM-2021 Kullanımı"), "nasem-2021-sut");
    const std::regex link(R"re(href="#([^"]+)")re");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(ids.count((*it)[1])) << (*it)[1];
}

TEST(Help, ThePageIsFoundInTheInstallationsHelpFolder) {
    test::TempDir dir;
    EXPECT_FALSE(findHelpPage(dir.path()));
    fs::create_directories(dir / "help");
    std::ofstream(dir / "help" / "navo_qvz27.html") << "<html></html>";
    ASSERT_TRUE(findHelpPage(dir.path()));
    EXPECT_EQ(findHelpPage(dir.path())->filename(), "navo_qvz27.html");
}

// The page that carries a help topic past the desktop's opener moves on to the whole URL, anchor and all,
// written as an HTML attribute; it replaces the one of the last topic and leaves nothing else behind.
TEST(Help, TheTopicPageMovesOnToTheTopic) {
    test::TempDir dir;
    const auto read = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    ASSERT_TRUE(writeHelpTopicPage(dir / "run", "file:///kur/help/NAVO_Qvz27.html#dizin"));
    const auto page = writeHelpTopicPage(dir / "run", "file:///a&b/NAVO_Qvz27.html#icindekiler");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->parent_path(), dir / "run");
    const std::string text = read(*page);
    EXPECT_NE(text.find(R"(content="0; url=file:///a&amp;b/NAVO_Qvz27.html#icindekiler")"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("#dizin"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "run"), fs::directory_iterator()), 1);

    // A folder that cannot be made: nothing.
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(writeHelpTopicPage(dir / "file" / "run", "file:///x.html#dizin"));
}

}  // namespace
}  // namespace navo
