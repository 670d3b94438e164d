#include "ui/update/update_window.h"

#include <gtest/gtest.h>

#include <map>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "../windows/fake_window_host.h"
#include "core/update/curl_library.h"
#include "core/update/update_settings.h"
#include "support/file_bytes.h"
#include "support/local_server.h"
#include "support/resolver_stub.h"
#include "support/scoped_environment.h"
#include "support/setup_bodies.h"
#include "support/update_accounts.h"
#include "ui/common/help_key.h"
#include "ui/update/background_job.h"
#include "ui/update/startup_update_check.h"
#include "ui/update/update_file_list.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using navo::DirEntry;
using navo::FileColumn;
using navo::FTPWIN;
using navo::test::readFileBytes;
using navo::test::writeFileBytes;

constexpr int kWaitMs = 20000;

std::vector<std::string> namesOf(const navo::MYLISTVIEW& list) {
    std::vector<std::string> names;
    for (int row = 0; row < list.ITEMCOUNT(); ++row) names.push_back(list.fileModel().entry(row).name);
    return names;
}

TEST(UpdateFileList, ShowsAndSortsEntries) {
    navo::MYLISTVIEW list;
    const year_month_day early{year(2014), month(12), day(31)};
    const year_month_day late{year(2015), month(1), day(2)};
    list.FILLUSING({
        {"b.tar.gz", 300, "", early, "10:00:00", "A"},
        {"[..]", std::nullopt, "<Dir>", late, "09:00:00", "D"},
        {"a.exe", 20, "", late, "08:00:00", "A"},
    });
    const auto& model = list.fileModel();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Dosya Adı");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "b");
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "tar.gz");
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), "[..]");
    EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), "");
    EXPECT_EQ(model.data(model.index(1, 2), Qt::DisplayRole).toString(), "<Dir>");
    EXPECT_EQ(model.data(model.index(0, 3), Qt::DisplayRole).toString(), "31/12/2014");
    EXPECT_EQ(list.GETITEMVALUE(), "b.tar.gz");  // the first row is selected

    list.COLUMNNAME(FileColumn::Size);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"[..]", "a.exe", "b.tar.gz"}));  // a folder counts 0
    list.COLUMNNAME(FileColumn::Size);
    EXPECT_FALSE(list.sortAscending());
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"b.tar.gz", "a.exe", "[..]"}));
    list.COLUMNNAME(FileColumn::Date);  // by the calendar, not by the "31/12" text
    EXPECT_TRUE(list.sortAscending());
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"b.tar.gz", "a.exe", "[..]"}));
    EXPECT_EQ(list.GETITEMVALUE(), "b.tar.gz");  // the selection follows its row

    // Shift+F10 asks for the list's menu, as a right-click does.
    QSignalSpy menu(&list, &QWidget::customContextMenuRequested);
    QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(menu.count(), 1);

    list.FILLUSING({});
    EXPECT_EQ(list.GETITEMVALUE(), "");
    EXPECT_FALSE(list.selectedEntry());
}

// The setup names show whole, not cut to "NQvz27-…", as do their sizes, dates and times, and a
// download kept without a verified length says so beside its name. The size column holds numbers
// alone: a note never widens it, so that it keeps the sizes within the list's width.
TEST(UpdateFileList, NamesShowWholeAndAnUnverifiedSizeSaysSo) {
    navo::MYLISTVIEW list;
    list.resize(400, 200);
    const year_month_day when{year(2015), month(3), day(12)};
    const std::vector<DirEntry> entries = {{"NQvz27-setup.exe", 5000, "", when, "10:00:00", "A"},
                                           {"NQvz27-setup2.exe", 3250000, "", when, "10:00:00", "A"},
                                           {"NQvz27-setup2.exe.önceki", 3000000, "", when, "10:00:00", "A"}};
    list.FILLUSING(entries,
                   {navo::FileNote::None, navo::FileNote::Unverified, navo::FileNote::EarlierVersion});
    navo::MYLISTVIEW plain;
    plain.resize(400, 200);
    plain.FILLUSING(entries);
    EXPECT_EQ(list.columnWidth(static_cast<int>(FileColumn::Size)),
              plain.columnWidth(static_cast<int>(FileColumn::Size)));
    const auto& model = list.fileModel();
    for (int row = 0; row < 3; ++row)
        for (const auto column : {FileColumn::Name, FileColumn::Size, FileColumn::Date, FileColumn::Time}) {
            const QModelIndex index = model.index(row, static_cast<int>(column));
            SCOPED_TRACE(model.data(index, Qt::DisplayRole).toString().toStdString());
            EXPECT_GE(list.columnWidth(index.column()), list.sizeHintForIndex(index).width());
        }
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "NQvz27-setup");
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(), "NQvz27-setup2 (doğrulanmadı)");
    EXPECT_EQ(model.data(model.index(2, 0), Qt::DisplayRole).toString(), "NQvz27-setup2 (önceki sürüm)");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), "5000");
    EXPECT_EQ(model.data(model.index(1, 2), Qt::DisplayRole).toString(), "3250000");
    EXPECT_EQ(model.data(model.index(1, 0), Qt::ToolTipRole).toString(),
              "Boyutu doğrulanamadı; dosya eksik olabilir.");
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
    // The mark goes with its row when the list is sorted.
    list.COLUMNNAME(FileColumn::Name);
    list.COLUMNNAME(FileColumn::Name);
    EXPECT_EQ(model.entry(1).name, "NQvz27-setup2.exe");
    EXPECT_EQ(model.note(0), navo::FileNote::EarlierVersion);
    EXPECT_EQ(model.note(1), navo::FileNote::Unverified);
    EXPECT_EQ(model.note(2), navo::FileNote::None);
}

// A made-up setup of `count` bytes: a Windows program's signature and bytes of every value.
std::string sample(std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) bytes[i] = i < 2 ? "MZ"[i] : static_cast<char>(i % 253);
    return bytes;
}

class UpdateWindow : public ::testing::Test {
  protected:
    UpdateWindow() {
        host.data.folders.cSettingsFolder = host.data.dir / "ayar";
        fs::create_directories(host.data.folders.cSettingsFolder);
        fs::create_directories(site);
        writeFileBytes(site / "NQvz27-setup.exe", sample(5000));
        writeFileBytes(site / "other.exe", "x");
    }
    void useHttp(FTPWIN& w, const std::string& folder) {
        w.findChild<QLineEdit*>("FTPSERVER")->setText(QString("127.0.0.1:%1").arg(server.port()));
        w.findChild<QLineEdit*>("CURDIR")->setText(QString::fromStdString(folder));
        w.findChild<QCheckBox*>("USEHTTP")->setChecked(true);
    }
    // The fields of the FTP server of the tests: its account "navo", "gizli" and the folder public_html.
    void useFtp(FTPWIN& w, int port) {
        w.findChild<QCheckBox*>("USEHTTP")->setChecked(false);
        w.findChild<QLineEdit*>("FTPSERVER")->setText(QString("127.0.0.1:%1").arg(port));
        w.findChild<QLineEdit*>("CURDIR")->setText("public_html");
        w.findChild<QLineEdit*>("FTPUSER")->setText("navo");
        w.findChild<QLineEdit*>("FTPPASSWORD")->setText("gizli");
    }
    // Connects the window to the tests' FTP server at `port`, which must succeed.
    void connectFtp(FTPWIN& w, int port) {
        run(w, "FTPDISCONNECT");
        useFtp(w, port);
        run(w, "FTPCONNECT");
        QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    }
    // Connects the window over HTTP to the test server's `folder`, which must succeed.
    void connectTo(FTPWIN& w, const char* folder) {
        run(w, "FTPDISCONNECT");
        useHttp(w, folder);
        run(w, "FTPCONNECT");
        QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
        ASSERT_TRUE(w.connected());
    }
    // The window over the test's folders, its failures logged apart, its local list read.
    std::unique_ptr<FTPWIN> openWindow() {
        auto w = std::make_unique<FTPWIN>(host);
        w->setLogFile(log);
        w->INIT();
        return w;
    }
    // "Güncellemeleri Al", waited for.
    void fetchUpdate(FTPWIN& w) {
        run(w, "FTPGUNCELLE");
        QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    }
    bool on(const FTPWIN& w, const char* id) const { return w.actions().at(id)->isEnabled(); }
    void run(FTPWIN& w, const char* id) {
        const navo::Command* c = host.commands().lookup(navo::kUpdateWindowOwner, id);
        ASSERT_NE(c, nullptr) << id;
        host.runCommand(*c, &w);
    }

    navo::test::FakeWindowHost host;
    fs::path site = host.data.dir / "site";
    fs::path log = host.data.dir / "navo-qvz.log";
    navo::test::LocalServer server;
};

TEST_F(UpdateWindow, ConnectsOverHttpAndDownloadsTheSetup) {
    ASSERT_TRUE(server.startHttp(site));
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    EXPECT_TRUE(fs::is_directory(host.data.dir / "NVT-Setup"));
    EXPECT_EQ(w.statusText(), "Bağlanı yok");
    EXPECT_TRUE(on(w, "FTPCONNECT"));
    EXPECT_FALSE(on(w, "FTPGUNCELLE"));
    EXPECT_FALSE(on(w, "FTPDISCONNECT"));
    EXPECT_FALSE(on(w, "FTPCANCEL"));

    useHttp(w, "files");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    EXPECT_EQ(w.statusText(), "Bağlandı");
    EXPECT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    EXPECT_FALSE(on(w, "FTPCONNECT"));
    EXPECT_TRUE(on(w, "FTPGUNCELLE"));
    EXPECT_EQ(w.localBox()->ITEMCOUNT(), 0);

    run(w, "FTPGUNCELLE");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_EQ(readFileBytes(w.setupFolder() / "NQvz27-setup.exe"), sample(5000));
    EXPECT_EQ(w.statusText(), "Dosya alındı");
    EXPECT_EQ(namesOf(*w.localBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    ASSERT_FALSE(host.prompts.messages.empty());
    EXPECT_EQ(host.prompts.last().caption, "Durum...");
    EXPECT_EQ(host.prompts.last().text,
              "Kurulum dosyası NQvz27-setup.exe, <" + w.setupFolder().string() +
                  "> klasörüne indirildi.\r\nProgramdan çıktıktan sonra bu dosyayı sisteminizin paket "
                  "araçlarıyla kurunuz; program indirilen dosyayı kendisi çalıştırmaz.");

    // The download (and the running program, when it was built today) is as new as the server's file,
    // which is seen to be a setup first.
    run(w, "FTPGETFILE");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_EQ(w.statusText(), "Kur dosyası denetlendi");
    EXPECT_EQ(host.prompts.last().caption, "Uyarı...");
    EXPECT_NE(host.prompts.last().text.find("güncel..."), std::string::npos);

    run(w, "DELETEFILE");
    EXPECT_EQ(w.localBox()->ITEMCOUNT(), 0);
    EXPECT_FALSE(fs::exists(w.setupFolder() / "NQvz27-setup.exe"));

    run(w, "FTPDISCONNECT");
    EXPECT_EQ(w.statusText(), "Bağlantı kesik");
    EXPECT_EQ(w.fileBox()->ITEMCOUNT(), 0);
    run(w, "FTPGETFILE");
    EXPECT_EQ(host.prompts.last().text, "Bağlantı kurulamadı...");
}

TEST_F(UpdateWindow, ATransferTurnsTheCommandsOffAndCanBeCancelled) {
    ASSERT_TRUE(server.startHttp(site));
    fs::create_directories(host.data.dir / "NVT-Setup");
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    useHttp(w, "slow");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    run(w, "FTPGETFILE");
    ASSERT_TRUE(w.busy());
    EXPECT_TRUE(on(w, "FTPCANCEL"));
    for (const char* id : {"FTPCONNECT", "FTPGUNCELLE", "FTPDISCONNECT", "SAVESETUP"})
        EXPECT_FALSE(on(w, id)) << id;
    run(w, "FTPGUNCELLE");  // refused while the transfer runs
    run(w, "FTPCANCEL");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_TRUE(w.statusText().contains("iptal"));
    EXPECT_TRUE(fs::is_empty(w.setupFolder()));  // no partial or temporary file
    EXPECT_TRUE(on(w, "FTPGUNCELLE"));
}

TEST_F(UpdateWindow, ClosingDuringATransferCancelsIt) {
    ASSERT_TRUE(server.startHttp(site));
    auto w = std::make_unique<FTPWIN>(host);
    w->setLogFile(log);
    w->INIT();
    useHttp(*w, "slow");
    w->FTPCONNECT();
    QTRY_VERIFY_WITH_TIMEOUT(w->connected(), kWaitMs);
    w->FTPGETFILE();
    ASSERT_TRUE(w->busy());
    const auto started = steady_clock::now();
    const fs::path folder = w->setupFolder();
    w.reset();  // waits for the worker, which stops at once
    EXPECT_LT(steady_clock::now() - started, seconds(2));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(UpdateWindow, FtpShowsOnlyTheSetupFileAndSavesItsSettings) {
    fs::create_directories(site / "public_html");
    fs::rename(site / "NQvz27-setup.exe", site / "public_html" / "NQvz27-setup.exe");
    writeFileBytes(site / "public_html" / "nqvz27-setup.exe", "other case");
    ASSERT_TRUE(server.startFtp(site, "navo", "gizli"));
    {
        FTPWIN w(host);
        w.setLogFile(log);
        w.INIT();
        w.findChild<QLineEdit*>("FTPSERVER")->setText(QString("127.0.0.1:%1").arg(server.port()));
        w.findChild<QLineEdit*>("FTPUSER")->setText("navo");
        w.findChild<QLineEdit*>("FTPPASSWORD")->setText("gizli");
        w.findChild<QLineEdit*>("FTPPROXY")->setText("");
        run(w, "SAVESETUP");
    }
    const std::string ini = readFileBytes(host.data.folders.cSettingsFolder / "NVTFTP.INI");
    EXPECT_EQ(ini.find("gizli"), std::string::npos);  // the password is stored enciphered
    EXPECT_NE(ini.find("USER=navo"), std::string::npos);

    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();  // reads the saved settings back, the user's own values kept
    EXPECT_EQ(w.findChild<QLineEdit*>("FTPPASSWORD")->text(), "gizli");
    EXPECT_EQ(w.findChild<QLineEdit*>("CURDIR")->text(), "public_html");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    EXPECT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    run(w, "FTPGUNCELLE");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_EQ(readFileBytes(w.setupFolder() / "NQvz27-setup.exe"), sample(5000));

    // A wrong password: the server's refusal, and the window is disconnected.
    run(w, "FTPDISCONNECT");
    w.findChild<QLineEdit*>("FTPPASSWORD")->setText("yanlis");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_FALSE(w.connected());
    EXPECT_EQ(w.statusText(), "Bağlantı kesik");
    EXPECT_EQ(host.prompts.last().caption, "FTP hatası 530");
    EXPECT_EQ(host.prompts.last().text.rfind(
                  "Sunucu kullanıcı adını ya da parolayı kabul etmedi.\nSunucunun cevabı: 530 ", 0),
              0u)
        << host.prompts.last().text;
}

TEST_F(UpdateWindow, SettingsThatCannotBeSavedSayWhy) {
    fs::create_directories(host.data.folders.cSettingsFolder / "NVTFTP.INI");
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    w.findChild<QLineEdit*>("FTPUSER")->setText("navo");
    run(w, "SAVESETUP");
    ASSERT_FALSE(host.prompts.messages.empty());
    const std::string text = host.prompts.last().text;
    EXPECT_NE(text.find("dosyasına yazılamadı."), std::string::npos) << text;
    EXPECT_NE(text.find("NVTFTP.INI: "), std::string::npos) << text;  // and the reason, named
    EXPECT_TRUE(fs::is_directory(host.data.folders.cSettingsFolder / "NVTFTP.INI"));
}

TEST_F(UpdateWindow, AServerWithoutMachineListingServesTheSameWay) {
    fs::create_directories(site / "public_html");
    fs::rename(site / "NQvz27-setup.exe", site / "public_html" / "NQvz27-setup.exe");
    for (const char* mode : {"", "nomlsd", "dos"}) {
        SCOPED_TRACE(mode);
        fs::remove_all(host.data.dir / "NVT-Setup");
        navo::test::LocalServer ftp;
        ASSERT_TRUE(ftp.startFtp(site, "navo", "gizli", mode));
        FTPWIN w(host);
        w.setLogFile(log);
        w.INIT();
        w.findChild<QLineEdit*>("FTPSERVER")->setText(QString("127.0.0.1:%1").arg(ftp.port()));
        w.findChild<QLineEdit*>("FTPUSER")->setText("navo");
        w.findChild<QLineEdit*>("FTPPASSWORD")->setText("gizli");
        run(w, "FTPCONNECT");
        QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
        ASSERT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
        EXPECT_EQ(w.fileBox()->fileModel().entry(0).bytes, 5000u);
        run(w, "FTPGUNCELLE");
        QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
        EXPECT_EQ(readFileBytes(w.setupFolder() / "NQvz27-setup.exe"), sample(5000));
        // The downloaded setup is now as new as the server's, whichever listing told its date.
        run(w, "FTPGETFILE");
        QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
        EXPECT_EQ(host.prompts.last().caption, "Uyarı...");
        EXPECT_NE(host.prompts.last().text.find("güncel..."), std::string::npos);
    }
}

TEST_F(UpdateWindow, AnUnknownSizeRunsABusyBarAndACutTransferFails) {
    QProgressBar bar;
    navo::resetTransferProgress(bar);
    navo::showTransferProgress(bar, 250, 1000);
    EXPECT_EQ(bar.maximum(), 1000);
    EXPECT_EQ(bar.value(), 250);
    navo::showTransferProgress(bar, 250, 0);
    EXPECT_EQ(bar.maximum(), 0);  // busy
    navo::resetTransferProgress(bar);
    EXPECT_EQ(bar.maximum(), 1000);
    EXPECT_EQ(bar.value(), 0);

    ASSERT_TRUE(server.startHttp(site));
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    useHttp(w, "nosize-short");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    run(w, "FTPGUNCELLE");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_TRUE(fs::is_empty(w.setupFolder()));
    EXPECT_EQ(host.prompts.last().caption, "Bağlantı hatası");
    EXPECT_EQ(host.prompts.last().text, "Aktarım yarıda kesildi; dosya alınmadı.");

    run(w, "FTPDISCONNECT");
    useHttp(w, "nosize");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    run(w, "FTPGUNCELLE");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_EQ(readFileBytes(w.setupFolder() / "NQvz27-setup.exe"), sample(5000));
}

// A server that announces no length and may cut the body: the list shows no size; a longer earlier
// download stays and the window says the new one could not be verified and how to take it anyway;
// without an earlier file the new one is kept with that warning and its mark shows in the list; a
// longer download replaces it, a cut one never does. The local list holds the start-up check's setup
// too, and deletes it with its mark.
TEST_F(UpdateWindow, ADownloadOfUnknownLengthReplacesOnlyAShorterFile) {
    // The server's setup is newer than this program and than the earlier download.
    fs::last_write_time(site / "NQvz27-setup.exe", fs::file_time_type::clock::now() + hours(72));
    ASSERT_TRUE(server.startHttp(site));
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    const fs::path earlier = w.setupFolder() / "NQvz27-setup.exe";
    writeFileBytes(earlier, sample(2500));
    fs::last_write_time(earlier, fs::file_time_type::clock::now() - hours(72));
    w.INIT();
    useHttp(w, "close-short");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    const auto& remote = w.fileBox()->fileModel();
    ASSERT_EQ(remote.rowCount(), 1);
    EXPECT_EQ(remote.data(remote.index(0, 2), Qt::DisplayRole).toString(), "");  // no size, not 0

    run(w, "FTPGUNCELLE");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_EQ(readFileBytes(earlier), sample(2500));
    EXPECT_EQ(w.statusText(), "Dosya alınmadı; önceki dosya korundu");
    EXPECT_EQ(host.prompts.last().caption, "Uyarı...");
    const std::string kept =
        "İndirilen NQvz27-setup.exe dosyasının boyutu doğrulanamadı; önceki dosya korundu.\n"
        "Yerel dosyayı Yardım > Programı Güncelle penceresinde \"Kur Dosyasını Sil...\" ile silerseniz, "
        "sonraki indirme her uzunluktaki dosyayı alır.";
    EXPECT_EQ(host.prompts.last().text, kept);

    run(w, "DELETEFILE");
    ASSERT_FALSE(fs::exists(earlier));
    run(w, "FTPGUNCELLE");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_EQ(readFileBytes(earlier), sample(2000));
    EXPECT_EQ(w.statusText(), "Dosya alındı; boyutu doğrulanamadı");
    EXPECT_EQ(host.prompts.last().caption, "Uyarı...");
    EXPECT_EQ(host.prompts.last().text.rfind(
                  "İndirilen NQvz27-setup.exe dosyasının boyutu doğrulanamadı; dosya eksik olabilir.", 0),
              0u)
        << host.prompts.last().text;
    EXPECT_EQ(namesOf(*w.localBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    const auto& local = w.localBox()->fileModel();
    EXPECT_EQ(local.data(local.index(0, 0), Qt::DisplayRole).toString(), "NQvz27-setup (doğrulanmadı)");
    EXPECT_EQ(local.data(local.index(0, 2), Qt::DisplayRole).toString(), "2000");

    // The whole file, still of unknown length, is longer: it replaces the one kept unverified.
    run(w, "FTPDISCONNECT");
    useHttp(w, "close");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    run(w, "FTPGUNCELLE");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_EQ(readFileBytes(earlier), sample(5000));
    EXPECT_EQ(w.statusText(), "Dosya alındı; boyutu doğrulanamadı");
    EXPECT_EQ(local.data(local.index(0, 0), Qt::DisplayRole).toString(), "NQvz27-setup (doğrulanmadı)");
    EXPECT_EQ(local.data(local.index(0, 2), Qt::DisplayRole).toString(), "5000");

    // A cut transfer afterwards leaves that whole file byte for byte, and says so.
    run(w, "FTPDISCONNECT");
    useHttp(w, "close-short");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    run(w, "FTPGUNCELLE");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_EQ(readFileBytes(earlier), sample(5000));
    EXPECT_EQ(w.statusText(), "Dosya alınmadı; önceki dosya korundu");
    EXPECT_EQ(host.prompts.last().text, kept);

    // "Kur Dosyasını Sil..." lists and deletes the start-up check's setup as well, mark and all.
    const fs::path startup = w.setupFolder() / "NQvz27-setup2.exe";
    writeFileBytes(startup, "x");
    writeFileBytes(navo::unverifiedMark(startup), "");
    w.INIT();
    ASSERT_EQ(namesOf(*w.localBox()), (std::vector<std::string>{"NQvz27-setup.exe", "NQvz27-setup2.exe"}));
    w.localBox()->setCurrentIndex(w.localBox()->model()->index(1, 0));
    ASSERT_EQ(w.localBox()->GETITEMVALUE(), "NQvz27-setup2.exe");
    run(w, "DELETEFILE");
    EXPECT_FALSE(fs::exists(startup));
    EXPECT_FALSE(fs::exists(navo::unverifiedMark(startup)));
    EXPECT_EQ(namesOf(*w.localBox()), std::vector<std::string>{"NQvz27-setup.exe"});
}

// A cut newer setup of unknown length, longer than the whole older one, never costs that one: it is
// kept as "NQvz27-setup.exe.önceki", the box names the unverified file and the last whole setup, and the
// local list shows it as the earlier version. A second cut leaves it. "Kur Dosyasını Sil..." on the
// marked setup, as the box advises, puts the earlier version back byte for byte and says so; the next
// cut keeps it again. A connect whose listing gives the marked file's size exactly takes the mark away;
// deleting the setup then removes it alone, and the earlier version goes on its own row.
TEST_F(UpdateWindow, ACutNewerSetupKeepsTheWholeOlderOneBeside) {
    fs::last_write_time(site / "NQvz27-setup.exe", fs::file_time_type::clock::now() + hours(72));
    ASSERT_TRUE(server.startHttp(site));
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    const fs::path file = w.setupFolder() / "NQvz27-setup.exe";
    const fs::path earlier = w.setupFolder() / "NQvz27-setup.exe.önceki";
    writeFileBytes(file, sample(1500));
    const auto olderTime = fs::file_time_type::clock::now() - hours(72);
    fs::last_write_time(file, olderTime);
    w.INIT();
    const auto& local = w.localBox()->fileModel();
    const auto shown = [&local](int row, FileColumn column) {
        return local.data(local.index(row, static_cast<int>(column)), Qt::DisplayRole).toString();
    };
    const auto fetchFrom = [&](const char* folder) {
        run(w, "FTPDISCONNECT");
        useHttp(w, folder);
        run(w, "FTPCONNECT");
        QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
        run(w, "FTPGUNCELLE");
        QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    };
    const std::string note =
        "Boyutu doğrulanmamış dosya: NQvz27-setup.exe; son tam kurulum: NQvz27-setup.exe.önceki.\n"
        "NQvz27-setup.exe dosyasını Yardım > Programı Güncelle penceresinde \"Kur Dosyasını Sil...\" ile "
        "silerseniz son tam kurulum (NQvz27-setup.exe.önceki) geri gelir; bilinmeyen uzunluktaki bir "
        "indirme onu ancak daha uzunsa değiştirir; her uzunluktakini almak için onu da silin.";
    const std::string message =
        "İndirilen NQvz27-setup.exe dosyasının boyutu doğrulanamadı; dosya eksik olabilir; önceki sürüm "
        "NQvz27-setup.exe.önceki olarak saklandı.\n" +
        note + "\r\n";
    for (const char* folder : {"close-short", "close"}) {  // 2,000 bytes, then 5,000, neither announced
        SCOPED_TRACE(folder);
        fetchFrom(folder);
        EXPECT_EQ(w.statusText(), "Dosya alındı; boyutu doğrulanamadı");
        EXPECT_EQ(host.prompts.last().text.rfind(message, 0), 0u) << host.prompts.last().text;
        EXPECT_EQ(readFileBytes(earlier), sample(1500));
        ASSERT_EQ(namesOf(*w.localBox()),
                  (std::vector<std::string>{"NQvz27-setup.exe", "NQvz27-setup.exe.önceki"}));
        EXPECT_EQ(local.note(0), navo::FileNote::Unverified);
        EXPECT_EQ(shown(1, FileColumn::Name), "NQvz27-setup (önceki sürüm)");
        EXPECT_EQ(shown(1, FileColumn::Ext), "exe.önceki");
        EXPECT_EQ(shown(1, FileColumn::Size), "1500");
    }
    EXPECT_EQ(readFileBytes(file), sample(5000));
    // A shorter cut replaces nothing; its box says what the advised delete does now.
    fetchFrom("close-short");
    EXPECT_EQ(w.statusText(), "Dosya alınmadı; önceki dosya korundu");
    EXPECT_EQ(host.prompts.last().text,
              "İndirilen NQvz27-setup.exe dosyasının boyutu doğrulanamadı; önceki dosya korundu.\n" + note);

    // The advised delete: the last whole setup comes back under the setup's name, byte for byte.
    w.localBox()->setCurrentIndex(local.index(0, 0));
    const auto asked = host.prompts.messages.size();
    run(w, "DELETEFILE");
    ASSERT_EQ(host.prompts.messages.size(), asked + 1);  // no question, one notice
    EXPECT_EQ(host.prompts.last().caption, "Durum...");
    EXPECT_EQ(host.prompts.last().text,
              "Boyutu doğrulanmamış NQvz27-setup.exe silindi; önceki sürüm geri yüklendi: "
              "NQvz27-setup.exe.önceki yeniden NQvz27-setup.exe oldu.");
    EXPECT_EQ(readFileBytes(file), sample(1500));
    EXPECT_EQ(fs::last_write_time(file), olderTime);
    EXPECT_FALSE(navo::keptUnverified(file));
    EXPECT_FALSE(fs::exists(earlier));
    EXPECT_EQ(namesOf(*w.localBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    EXPECT_EQ(local.note(0), navo::FileNote::None);

    // A second cut keeps it again.
    fetchFrom("close");
    EXPECT_EQ(host.prompts.last().text.rfind(message, 0), 0u) << host.prompts.last().text;
    EXPECT_EQ(readFileBytes(file), sample(5000));
    EXPECT_EQ(readFileBytes(earlier), sample(1500));

    // The site now announces the length: the marked file is that long, so it was whole after all.
    run(w, "FTPDISCONNECT");
    useHttp(w, "files");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    EXPECT_FALSE(navo::keptUnverified(file));
    EXPECT_EQ(local.note(0), navo::FileNote::None);
    EXPECT_EQ(shown(0, FileColumn::Size), "5000");

    // An unmarked setup is deleted alone; its earlier version has its own row.
    w.localBox()->setCurrentIndex(local.index(0, 0));
    run(w, "DELETEFILE");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readFileBytes(earlier), sample(1500));
    ASSERT_EQ(namesOf(*w.localBox()), std::vector<std::string>{"NQvz27-setup.exe.önceki"});
    w.localBox()->setCurrentIndex(local.index(0, 0));
    run(w, "DELETEFILE");
    EXPECT_EQ(w.localBox()->ITEMCOUNT(), 0);
    EXPECT_TRUE(fs::is_empty(w.setupFolder()));
}

// What a cut download leaves in the download folder: the setup kept unverified, its mark and the last
// whole setup beside it; `unchanged` tells whether the three are there byte for byte and alone.
struct CutDownload {
    explicit CutDownload(const fs::path& setup)
        : file(setup), mark(navo::unverifiedMark(setup)), earlier(navo::earlierVersionFile(setup)) {
        fs::create_directories(file.parent_path());
        writeFileBytes(file, sample(2000));
        writeFileBytes(mark, "boyutu doğrulanamadı\n");
        writeFileBytes(earlier, sample(1500));
    }
    bool unchanged() const {
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++files;
        return files == 3 && readFileBytes(file) == sample(2000) &&
               readFileBytes(mark) == "boyutu doğrulanamadı\n" && readFileBytes(earlier) == sample(1500);
    }
    fs::path file, mark, earlier;
};

// After a cut, only a setup takes the place of the setup kept unverified: a log-in page the download is
// redirected to is refused with the address it came from, a setup the server lists as empty is not
// offered (over HTTP and over FTP), and an answer that is no setup already refuses the listing; each
// time the setup, its mark and the last whole setup stay byte for byte.
TEST_F(UpdateWindow, AfterACutOnlyASetupIsSavedAsASetup) {
    fs::last_write_time(site / "NQvz27-setup.exe", fs::file_time_type::clock::now() + hours(72));
    ASSERT_TRUE(server.startHttp(site));
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    const CutDownload cut(host.data.dir / "NVT-Setup" / "NQvz27-setup.exe");
    const auto window = openWindow();
    FTPWIN& w = *window;
    ASSERT_EQ(namesOf(*w.localBox()),
              (std::vector<std::string>{"NQvz27-setup.exe", "NQvz27-setup.exe.önceki"}));
    const std::string page =
        "Sunucu kurulum dosyası yerine bir web sayfası gönderdi (" + address + "/page/login.html)";

    // The listing asks HEAD, which the site answers as a setup; the download is redirected.
    connectTo(w, "getlogin");
    ASSERT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    run(w, "FTPGUNCELLE");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_EQ(host.prompts.last().caption, "Hata...");
    EXPECT_EQ(host.prompts.last().text, page + "; önceki dosya korundu.");
    EXPECT_EQ(w.statusText(), "Dosya NQvz27-setup.exe alınamıyor");
    EXPECT_TRUE(cut.unchanged());
    EXPECT_EQ(w.localBox()->fileModel().note(0), navo::FileNote::Unverified);

    // A setup listed as empty is nothing to fetch.
    connectTo(w, "empty");
    ASSERT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    EXPECT_EQ(w.fileBox()->fileModel().entry(0).bytes, 0u);
    run(w, "FTPGUNCELLE");
    EXPECT_FALSE(w.busy());
    EXPECT_EQ(host.prompts.last().caption, "Uyarı...");
    EXPECT_EQ(host.prompts.last().text, "Sunucudaki kurulum dosyası boş.");
    EXPECT_TRUE(cut.unchanged());

    // The site answers the listing's question itself with coded bytes, or with no setup at all.
    for (const auto& [folder, text] :
         {std::pair<const char*, std::string>{"gzipboth", "Sunucu dosyayı sıkıştırılmış gönderdi (gzip)."},
          {"a204", "Sunucu beklenmeyen bir cevap verdi (HTTP 204)."}}) {
        SCOPED_TRACE(folder);
        connectTo(w, folder);
        EXPECT_EQ(host.prompts.last().caption, "Hata...");
        EXPECT_EQ(host.prompts.last().text, text);
        EXPECT_EQ(w.fileBox()->ITEMCOUNT(), 0);
        run(w, "FTPGUNCELLE");
        EXPECT_EQ(host.prompts.last().text,
                  "Sunucunun listesi alınamadığı için kur dosyası aranamadı: " + text);
        EXPECT_TRUE(cut.unchanged());
    }

    // An FTP server's emptied setup.
    fs::create_directories(site / "public_html");
    writeFileBytes(site / "public_html" / "NQvz27-setup.exe", "");
    navo::test::LocalServer ftp;
    ASSERT_TRUE(ftp.startFtp(site, "navo", "gizli"));
    connectFtp(w, ftp.port());
    ASSERT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    run(w, "FTPGUNCELLE");
    EXPECT_FALSE(w.busy());
    EXPECT_EQ(host.prompts.last().text, "Sunucudaki kurulum dosyası boş.");
    EXPECT_TRUE(cut.unchanged());
}

// A portal's log-in page is no setup whatever its label: HEAD lists it with its size, a web page's label
// too, and the download refuses it by its first bytes; a coded answer is refused the same way; a setup behind
// a redirect sent as a web page is taken. After a cut, beside a whole setup and with no file at all, the
// folder stays byte for byte and the box says what was kept.
TEST_F(UpdateWindow, AWebPageIsNoSetupWhateverItsLabel) {
    fs::last_write_time(site / "NQvz27-setup.exe", fs::file_time_type::clock::now() + hours(72));
    ASSERT_TRUE(server.startHttp(site));
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    const fs::path setup = host.data.dir / "NVT-Setup" / "NQvz27-setup.exe";
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    enum class Before { Cut, Whole, Nothing };
    for (const Before before : {Before::Cut, Before::Whole, Before::Nothing}) {
        SCOPED_TRACE(static_cast<int>(before));
        fs::remove_all(setup.parent_path());
        fs::create_directories(setup.parent_path());
        std::optional<CutDownload> cut;
        if (before == Before::Cut) cut.emplace(setup);
        if (before == Before::Whole) writeFileBytes(setup, sample(1234));
        w.INIT();
        const auto unchanged = [&] {
            switch (before) {
                case Before::Cut:
                    return cut->unchanged();
                case Before::Whole:
                    return readFileBytes(setup) == sample(1234) &&
                           std::distance(fs::directory_iterator(setup.parent_path()),
                                         fs::directory_iterator()) == 1;
                case Before::Nothing:
                    return fs::is_empty(setup.parent_path());
            }
            return false;
        };
        const std::string kept = before == Before::Nothing ? "; dosya alınmadı." : "; önceki dosya korundu.";
        for (const char* label : {"octet", "plain", "notype", "bom", "xhtml"}) {
            SCOPED_TRACE(label);
            connectTo(w, label);
            ASSERT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
            EXPECT_GT(w.fileBox()->fileModel().entry(0).bytes.value_or(0), 2000u);
            fetchUpdate(w);
            EXPECT_EQ(host.prompts.last().caption, "Hata...");
            EXPECT_EQ(host.prompts.last().text, "Sunucu kurulum dosyası yerine bir web sayfası gönderdi (" +
                                                    address + "/" + label + "/NQvz27-setup.exe)" + kept);
            EXPECT_EQ(w.statusText(), "Dosya NQvz27-setup.exe alınamıyor");
            EXPECT_TRUE(unchanged());
        }
        connectTo(w, "gzip");
        fetchUpdate(w);
        EXPECT_EQ(host.prompts.last().text, "Sunucu dosyayı sıkıştırılmış gönderdi (gzip)" + kept);
        EXPECT_TRUE(unchanged());
        // The setup itself, behind a redirect sent as a web page, replaces whatever was there.
        connectTo(w, "htmlredirect");
        fetchUpdate(w);
        EXPECT_EQ(host.prompts.last().caption, "Durum...");
        EXPECT_EQ(readFileBytes(setup), sample(5000));
        EXPECT_EQ(namesOf(*w.localBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    }
}

// A setup is known by its format: anything else in its place (a portal's script, a JSON error, UTF-16
// without a byte-order mark, a page after a no-break space, a pixel server's GIF, a PDF document, unknown
// binary data ...) is refused under every label with what came, and after a cut the setup, its mark and
// the last whole setup stay byte for byte. A setup of every format is taken.
TEST_F(UpdateWindow, ATextIsNoSetupWhateverItsLabel) {
    for (const auto& body : navo::test::refusedBodies()) writeFileBytes(site / body.name, body.bytes);
    for (const auto& body : navo::test::setupBodies()) writeFileBytes(site / body.name, body.bytes);
    ASSERT_TRUE(server.startHttp(site));
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    const CutDownload cut(host.data.dir / "NVT-Setup" / "NQvz27-setup.exe");
    const auto window = openWindow();
    FTPWIN& w = *window;
    for (const auto& body : navo::test::refusedBodies())
        for (const char* label : {"octet", "json", "gif", "none"}) {
            SCOPED_TRACE(body.name + " " + label);
            const std::string folder = std::string("typed/") + label + "/" + body.name;
            connectTo(w, folder.c_str());
            fetchUpdate(w);
            const std::string from = address + "/" + folder + "/NQvz27-setup.exe";
            EXPECT_EQ(host.prompts.last().caption, "Hata...");
            EXPECT_EQ(host.prompts.last().text,
                      navo::withWhatWasKept(navo::bodyInsteadOfSetup(body.kind, from), true));
            EXPECT_EQ(w.statusText(), "Dosya NQvz27-setup.exe alınamıyor");
            EXPECT_TRUE(cut.unchanged());
        }
    // A setup of any format replaces all three (the one before it included).
    for (const auto& body : navo::test::setupBodies()) {
        SCOPED_TRACE(body.name);
        fs::remove(cut.file);
        connectTo(w, ("typed/none/" + body.name).c_str());
        fetchUpdate(w);
        EXPECT_EQ(host.prompts.last().caption, "Durum...");
        EXPECT_EQ(readFileBytes(cut.file), body.bytes);
        EXPECT_EQ(namesOf(*w.localBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    }
}

// "Güncel" only for a server that was seen: a downloaded setup current by its date is said current only
// once the server's first bytes open with a setup format's signature (a range answered 206, or the whole
// file answered 200 and stopped after them), whatever size the server lists (a portal that answers HEAD
// with its log-in page's length, a pixel server's picture of the local file's own size). A page, a text,
// a picture, other data or a failure says what came and that the setup could not be checked, and the
// folder stays as it was; a refused range is told as such. Over FTP the same.
TEST_F(UpdateWindow, TheSetupIsCurrentOnlyOnceTheServerWasSeen) {
    const auto past = fs::file_time_type::clock::now() - hours(240);
    for (const auto& body : navo::test::refusedBodies()) writeFileBytes(site / body.name, body.bytes);
    for (const auto& body : navo::test::setupBodies()) writeFileBytes(site / body.name, body.bytes);
    for (const auto& entry : fs::directory_iterator(site)) fs::last_write_time(entry.path(), past);
    server.logRequestsTo(host.data.dir / "requests.log");
    ASSERT_TRUE(server.startHttp(site));
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    const fs::path setup = host.data.dir / "NVT-Setup" / "NQvz27-setup.exe";
    fs::create_directories(setup.parent_path());
    writeFileBytes(setup, sample(8000));
    const auto window = openWindow();
    FTPWIN& w = *window;
    struct Case {
        const char* folder;
        std::string said;  // empty: current
    };
    const auto from = [&address](const std::string& folder) {
        return address + "/" + folder + "/NQvz27-setup.exe";
    };
    const Case cases[] = {
        {"typed/octet/script.htm", navo::textInsteadOfSetup(from("typed/octet/script.htm"))},
        {"typed/json/error.json", navo::textInsteadOfSetup(from("typed/json/error.json"))},
        {"typed/none/utf16.htm", navo::webPageInsteadOfSetup(from("typed/none/utf16.htm"))},
        {"ranged/octet/nbsp.htm", navo::webPageInsteadOfSetup(from("ranged/octet/nbsp.htm"))},
        {"typed/gif/pixel.gif",
         navo::bodyInsteadOfSetup(navo::BodyKind::Picture, from("typed/gif/pixel.gif"))},
        {"ranged/none/late.bin",
         navo::bodyInsteadOfSetup(navo::BodyKind::Other, from("ranged/none/late.bin"))},
        {"range416", std::string(navo::kFirstBytesRefused)},
        {"typed/octet/setup.deb", ""},
        {"ranged/octet/setup.deb", ""},
        {"ranged/none/setup.tar", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        connectTo(w, c.folder);
        ASSERT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
        EXPECT_LT(w.fileBox()->fileModel().entry(0).bytes.value_or(0), 8000u);
        fetchUpdate(w);
        if (c.said.empty()) {
            EXPECT_EQ(host.prompts.last().caption, "Uyarı...");
            EXPECT_NE(host.prompts.last().text.find("güncel..."), std::string::npos)
                << host.prompts.last().text;
            EXPECT_EQ(w.statusText(), "Kur dosyası denetlendi");
            EXPECT_EQ(server.requests().back(), "Range: bytes=0-511");
        } else {
            EXPECT_EQ(host.prompts.last().caption,
                      c.folder == std::string("range416") ? "HTTP hatası 416" : "Hata...");
            EXPECT_EQ(host.prompts.last().text,
                      c.said.substr(0, c.said.size() - 1) + "; kur dosyasının güncelliği denetlenemedi.");
            EXPECT_EQ(w.statusText(), "Kur dosyası denetlenemedi");
        }
        EXPECT_EQ(readFileBytes(setup), sample(8000));
        EXPECT_EQ(namesOf(*w.localBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    }
    // A read the server cut before the first bytes all came says so, and that nothing changed.
    connectTo(w, "short300");
    fetchUpdate(w);
    EXPECT_EQ(host.prompts.last().text, navo::kFirstBytesCut);
    EXPECT_EQ(w.statusText(), "Kur dosyası denetlenemedi");
    EXPECT_EQ(readFileBytes(setup), sample(8000));
    // An equal size is current once the server's file was seen; a picture of the local file's size is
    // not (a pixel server's, which an earlier version may have kept as the setup).
    writeFileBytes(setup, sample(5000));
    connectTo(w, "files");
    fetchUpdate(w);
    EXPECT_NE(host.prompts.last().text.find("güncel..."), std::string::npos) << host.prompts.last().text;
    EXPECT_EQ(server.requests().back(), "GET /files/NQvz27-setup.exe");
    const std::string gif = navo::test::otherBodies().front().bytes;
    writeFileBytes(setup, gif);
    connectTo(w, "typed/gif/pixel.gif");
    fetchUpdate(w);
    EXPECT_EQ(host.prompts.last().text, navo::withSetupUnchecked(navo::bodyInsteadOfSetup(
                                            navo::BodyKind::Picture, from("typed/gif/pixel.gif"))));
    EXPECT_EQ(readFileBytes(setup), gif);

    // Over FTP: the log-in page, then a setup, in the server's folder.
    writeFileBytes(setup, sample(8000));
    fs::create_directories(site / "public_html");
    writeFileBytes(site / "public_html" / "NQvz27-setup.exe", navo::test::textBodies().front().bytes);
    fs::last_write_time(site / "public_html" / "NQvz27-setup.exe", past);
    navo::test::LocalServer ftp;
    ASSERT_TRUE(ftp.startFtp(site, "navo", "gizli"));
    connectFtp(w, ftp.port());
    fetchUpdate(w);
    EXPECT_EQ(
        host.prompts.last().text,
        "Sunucu kurulum dosyası yerine bir metin gönderdi (ftp://127.0.0.1:" + std::to_string(ftp.port()) +
            "/public_html/NQvz27-setup.exe); kur dosyasının güncelliği denetlenemedi.");
    writeFileBytes(site / "public_html" / "NQvz27-setup.exe", navo::test::setupBodies().front().bytes);
    fs::last_write_time(site / "public_html" / "NQvz27-setup.exe", past);
    fetchUpdate(w);
    EXPECT_NE(host.prompts.last().text.find("güncel..."), std::string::npos) << host.prompts.last().text;
    EXPECT_EQ(readFileBytes(setup), sample(8000));
}

// The window widens, as far as the screen allows, to the width its lists ask for; at that width every
// column of the local list shows whole, the notes beside the names included.
TEST_F(UpdateWindow, TheLocalListIsReadableAtTheWindowsWidth) {
    const fs::path folder = host.data.dir / "NVT-Setup";
    const CutDownload cut(folder / "NQvz27-setup2.exe");
    writeFileBytes(folder / "NQvz27-setup.exe", sample(3'200'000));
    FTPWIN w(host);
    w.setLogFile(log);
    w.show();
    const int before = w.width();
    w.INIT();
    QApplication::processEvents();
    ASSERT_GT(w.sizeHint().width(), before);
    EXPECT_GE(w.width(), std::min(w.sizeHint().width(), w.screen()->availableGeometry().width()));
    w.resize(w.sizeHint());
    QApplication::processEvents();
    navo::MYLISTVIEW& list = *w.localBox();
    ASSERT_EQ(list.ITEMCOUNT(), 3);
    const auto& model = list.fileModel();
    int needed = 0;
    for (int column = 0; column < model.columnCount(); ++column) {
        int widest = list.header()->sectionSizeHint(column);
        for (int row = 0; row < model.rowCount(); ++row)
            widest = std::max(widest, list.sizeHintForIndex(model.index(row, column)).width());
        SCOPED_TRACE(column);
        if (column + 1 < model.columnCount()) {
            EXPECT_GE(list.columnWidth(column), widest);
        }
        needed += widest;
    }
    EXPECT_GE(list.viewport()->width(), needed);
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
}

// "Server'e Bağlan" reads the download folder again, so that "Güncellemeleri Al" decides on it as it is,
// not as the window found it when it opened: a setup deleted by hand is fetched again, and one that
// another program put there meanwhile is current.
TEST_F(UpdateWindow, TheLocalListIsReadAgainAtConnect) {
    ASSERT_TRUE(server.startHttp(site));
    const fs::path setup = host.data.dir / "NVT-Setup" / "NQvz27-setup.exe";
    fs::create_directories(setup.parent_path());
    writeFileBytes(setup, sample(5000));
    const auto window = openWindow();
    FTPWIN& w = *window;
    ASSERT_EQ(namesOf(*w.localBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    fs::remove(setup);
    connectTo(w, "files");
    EXPECT_EQ(w.localBox()->ITEMCOUNT(), 0);
    fetchUpdate(w);
    EXPECT_EQ(host.prompts.last().caption, "Durum...");
    EXPECT_EQ(readFileBytes(setup), sample(5000));

    run(w, "DELETEFILE");
    ASSERT_EQ(w.localBox()->ITEMCOUNT(), 0);
    writeFileBytes(setup, sample(5000));
    connectTo(w, "files");
    EXPECT_EQ(namesOf(*w.localBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    fetchUpdate(w);
    EXPECT_EQ(w.statusText(), "Kur dosyası denetlendi");
    EXPECT_NE(host.prompts.last().text.find("güncel..."), std::string::npos) << host.prompts.last().text;
}

// A proxy that refuses the account, or that does not answer, is told as the proxy's, and the window
// ends disconnected, as after a server's refusal; with the right account the same proxy serves.
TEST_F(UpdateWindow, AProxyThatRefusesOrIsDownLeavesTheWindowDisconnected) {
    const navo::test::ScopedEnvironment noEnvironmentProxy(navo::test::withoutProxies());
    server.acceptProxyAccounts({"upd:Px5e#cret"});
    ASSERT_TRUE(server.startHttp(site));
    navo::test::LocalServer gone;
    ASSERT_TRUE(gone.startHttp(site));
    const std::string goneAt = "127.0.0.1:" + std::to_string(gone.port());
    gone.stop();
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    useHttp(w, "files");
    struct Case {
        std::string proxy, password, caption, text;
    };
    const Case cases[] = {
        {"127.0.0.1:" + std::to_string(server.port()), "Wr0ng", "HTTP hatası 407",
         "Proxy sunucusu kullanıcı adını ya da parolayı kabul etmedi."},
        {goneAt, "Px5e#cret", "Bağlantı hatası", "Proxy sunucusuna bağlanılamadı (" + goneAt + ")."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proxy);
        w.findChild<QLineEdit*>("FTPPROXY")->setText(QString::fromStdString(c.proxy));
        w.findChild<QLineEdit*>("FTPPROXYUSER")->setText("upd");
        w.findChild<QLineEdit*>("FTPPROXYPASSWORD")->setText(QString::fromStdString(c.password));
        run(w, "FTPCONNECT");
        QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
        EXPECT_FALSE(w.connected());
        EXPECT_EQ(w.statusText(), "Bağlantı kesik");
        EXPECT_TRUE(on(w, "FTPCONNECT"));
        EXPECT_FALSE(on(w, "FTPGUNCELLE"));
        EXPECT_EQ(host.prompts.last().caption, c.caption);
        EXPECT_EQ(host.prompts.last().text, c.text);
        EXPECT_EQ(w.fileBox()->ITEMCOUNT(), 0);
    }
    w.findChild<QLineEdit*>("FTPPROXY")->setText(QString("127.0.0.1:%1").arg(server.port()));
    w.findChild<QLineEdit*>("FTPPROXYPASSWORD")->setText("Px5e#cret");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    run(w, "FTPGUNCELLE");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_EQ(readFileBytes(w.setupFolder() / "NQvz27-setup.exe"), sample(5000));
}

// The earlier version beside a setup kept unverified is the last whole setup: "Kur Dosyasını Sil..." on
// its row asks first, Hayır the default, and only Evet deletes it (the setup and its mark stay). Beside
// an unmarked setup it goes at once, as any other file.
TEST_F(UpdateWindow, TheLastWholeSetupIsDeletedOnlyWhenAsked) {
    const CutDownload cut(host.data.dir / "NVT-Setup" / "NQvz27-setup.exe");
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    const auto& local = w.localBox()->fileModel();
    ASSERT_EQ(namesOf(*w.localBox()),
              (std::vector<std::string>{"NQvz27-setup.exe", "NQvz27-setup.exe.önceki"}));
    const std::string question =
        "NQvz27-setup.exe boyutu doğrulanmadan saklandı; NQvz27-setup.exe.önceki son tam kurulumdur; "
        "silinsin mi?";
    // Escape (Cancel, as a script without answers gives it) and Hayır keep it.
    for (const std::optional<navo::Answer> answer :
         {std::optional<navo::Answer>(), std::optional(navo::Answer::No)}) {
        if (answer) host.prompts.queue(*answer);
        w.localBox()->setCurrentIndex(local.index(1, 0));
        const auto shown = host.prompts.messages.size();
        run(w, "DELETEFILE");
        ASSERT_EQ(host.prompts.messages.size(), shown + 1);
        EXPECT_TRUE(host.prompts.last().asked);
        EXPECT_EQ(host.prompts.last().kind, navo::MessageKind::Question);
        EXPECT_EQ(host.prompts.last().buttons, navo::Buttons::YesNoDefaultNo);
        EXPECT_EQ(host.prompts.last().text, question);
        EXPECT_TRUE(cut.unchanged());
        EXPECT_EQ(w.localBox()->ITEMCOUNT(), 2);
    }
    host.prompts.queue(navo::Answer::Yes);
    w.localBox()->setCurrentIndex(local.index(1, 0));
    run(w, "DELETEFILE");
    EXPECT_FALSE(fs::exists(cut.earlier));
    EXPECT_EQ(readFileBytes(cut.file), sample(2000));
    EXPECT_TRUE(navo::keptUnverified(cut.file));
    EXPECT_EQ(namesOf(*w.localBox()), std::vector<std::string>{"NQvz27-setup.exe"});

    // Beside an unmarked setup, no question.
    writeFileBytes(cut.earlier, sample(1500));
    fs::remove(cut.mark);
    w.INIT();
    w.localBox()->setCurrentIndex(local.index(1, 0));
    const auto shown = host.prompts.messages.size();
    run(w, "DELETEFILE");
    EXPECT_EQ(host.prompts.messages.size(), shown);
    EXPECT_FALSE(fs::exists(cut.earlier));
    EXPECT_EQ(readFileBytes(cut.file), sample(2000));
}

// A site that refuses HEAD is listed through GET, with its size; the connect's bar ends reset.
TEST_F(UpdateWindow, ASiteThatRefusesHeadIsListed) {
    ASSERT_TRUE(server.startHttp(site));
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    useHttp(w, "nohead");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    ASSERT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    EXPECT_EQ(w.fileBox()->fileModel().entry(0).bytes, 5000u);
    const auto* bar = w.findChild<QProgressBar*>("FTPBAR");
    EXPECT_GT(bar->maximum(), 0);  // not a busy bar
    EXPECT_EQ(bar->value(), bar->minimum());
}

// A site that refuses the account: the HTTP box says so under its own title, and the window ends
// disconnected, as it does after a refused FTP log-in.
TEST_F(UpdateWindow, ARefusedAccountIsToldAndEndsDisconnected) {
    ASSERT_TRUE(server.startHttp(site));
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    useHttp(w, "auth");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_FALSE(w.connected());
    EXPECT_EQ(w.statusText(), "Bağlantı kesik");
    EXPECT_FALSE(on(w, "FTPDISCONNECT"));
    EXPECT_TRUE(on(w, "FTPCONNECT"));
    EXPECT_EQ(host.prompts.last().caption, "HTTP hatası 401");
    EXPECT_EQ(host.prompts.last().text, "Sunucu kullanıcı adını ya da parolayı kabul etmedi.");
    EXPECT_EQ(w.fileBox()->ITEMCOUNT(), 0);

    // With the account the same site lists and serves the setup.
    w.findChild<QLineEdit*>("FTPUSER")->setText("upd");
    w.findChild<QLineEdit*>("FTPPASSWORD")->setText("pw");
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    EXPECT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    run(w, "FTPGUNCELLE");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_EQ(readFileBytes(w.setupFolder() / "NQvz27-setup.exe"), sample(5000));
}

// A download that fails says what happened, titled by the server's status as it gave it, or
// "Bağlantı hatası" when there is none (a reset, a refused connection); the earlier download stays
// byte for byte and the box says so.
TEST_F(UpdateWindow, AFailedTransferSaysWhatHappened) {
    // The server's setup is newer than this program and than the earlier download.
    fs::last_write_time(site / "NQvz27-setup.exe", fs::file_time_type::clock::now() + hours(72));
    ASSERT_TRUE(server.startHttp(site));
    const fs::path earlier = host.data.dir / "NVT-Setup" / "NQvz27-setup.exe";
    fs::create_directories(earlier.parent_path());
    writeFileBytes(earlier, "the earlier download");
    fs::last_write_time(earlier, fs::file_time_type::clock::now() - hours(24 * 400));
    struct Case {
        const char* folder;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {"get403", "HTTP hatası 403", "Sunucu bu dosyaya erişime izin vermedi; önceki dosya korundu."},
        {"get404", "HTTP hatası 404", "Dosya sunucuda bulunamadı; önceki dosya korundu."},
        {"get500", "HTTP hatası 500",
         "Sunucuda bir hata oluştu; daha sonra yeniden deneyin; önceki dosya korundu."},
        {"getreset", "Bağlantı hatası", "Sunucudan veri alınamadı; bağlantı kesildi; önceki dosya korundu."},
    };
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        useHttp(w, c.folder);
        run(w, "FTPCONNECT");
        QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
        ASSERT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
        const auto shown = host.prompts.messages.size();
        run(w, "FTPGUNCELLE");
        QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
        ASSERT_EQ(host.prompts.messages.size(), shown + 1);
        EXPECT_EQ(host.prompts.last().caption, c.caption);
        EXPECT_EQ(host.prompts.last().text, c.text);
        EXPECT_EQ(w.statusText(), "Dosya NQvz27-setup.exe alınamıyor");
        EXPECT_EQ(readFileBytes(earlier), "the earlier download");
        run(w, "FTPDISCONNECT");
    }

    // A server that refuses the connection gives no status.
    const int port = server.port();
    server.stop();
    useHttp(w, "files");
    w.findChild<QLineEdit*>("FTPSERVER")->setText(QString("127.0.0.1:%1").arg(port));
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_FALSE(w.connected());
    EXPECT_EQ(host.prompts.last().caption, "Bağlantı hatası");
    EXPECT_EQ(host.prompts.last().text, "Sunucuya bağlanılamadı.");

    // An FTP server's refusal of a file its listing showed: its reply code, and its words after ours.
    fs::create_directories(site / "public_html");
    fs::rename(site / "NQvz27-setup.exe", site / "public_html" / "NQvz27-setup.exe");
    navo::test::LocalServer ftp;
    ASSERT_TRUE(ftp.startFtp(site, "navo", "gizli"));
    useFtp(w, ftp.port());
    run(w, "FTPCONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(w.connected(), kWaitMs);
    ASSERT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    fs::remove(site / "public_html" / "NQvz27-setup.exe");  // gone before the user fetches it
    run(w, "FTPGUNCELLE");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_EQ(host.prompts.last().caption, "FTP hatası 550");
    EXPECT_EQ(host.prompts.last().text.rfind(
                  "Sunucu isteği reddetti (550); önceki dosya korundu.\nSunucunun cevabı: 550 ", 0),
              0u)
        << host.prompts.last().text;
    EXPECT_EQ(readFileBytes(earlier), "the earlier download");
    // The transfer library's numbers go to the log only.
    for (const auto& m : host.prompts.messages) EXPECT_EQ(m.caption.find("hatası 22"), std::string::npos);
}

// Every message the fake host showed, and the log, as one text to search.
std::string everythingSaid(const navo::test::FakeWindowHost& host, const fs::path& log) {
    std::string all = fs::exists(log) ? readFileBytes(log) : std::string();
    for (const auto& m : host.prompts.messages) all += "\n" + m.caption + "\n" + m.text;
    return all;
}

// An account typed into the Server field: connecting moves it into "Kullanıcı" and "Parola", logs in
// with it whatever it holds, and no message, log line or stored setting holds the password in clear;
// the next opening brings it back into the password field.
TEST_F(UpdateWindow, AnAccountTypedIntoTheServerMovesIntoTheAccountFields) {
    server.acceptAccounts(navo::test::serverAccounts());
    ASSERT_TRUE(server.startHttp(site));
    const QString address = QString("127.0.0.1:%1").arg(server.port());
    const fs::path ini = host.data.folders.cSettingsFolder / "NVTFTP.INI";
    for (const auto& account : navo::test::writtenAccounts()) {
        SCOPED_TRACE(account.written);
        fs::remove_all(host.data.dir / "NVT-Setup");
        {
            FTPWIN w(host);
            w.setLogFile(log);
            w.INIT();
            useHttp(w, "auth");
            w.findChild<QLineEdit*>("FTPUSER")->clear();
            w.findChild<QLineEdit*>("FTPPASSWORD")->clear();
            w.findChild<QLineEdit*>("FTPSERVER")
                ->setText("http://" + QString::fromStdString(account.written) + "@" + address);
            run(w, "FTPCONNECT");
            QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
            ASSERT_TRUE(w.connected()) << host.prompts.last().text;
            EXPECT_EQ(w.findChild<QLineEdit*>("FTPSERVER")->text(), "http://" + address);
            EXPECT_EQ(w.findChild<QLineEdit*>("FTPUSER")->text().toStdString(), account.user);
            EXPECT_EQ(w.findChild<QLineEdit*>("FTPPASSWORD")->text().toStdString(), account.password);
            run(w, "FTPGUNCELLE");
            QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
            EXPECT_EQ(readFileBytes(w.setupFolder() / "NQvz27-setup.exe"), sample(5000));
            run(w, "FTPDISCONNECT");
            run(w, "SAVESETUP");
        }
        const std::string stored = readFileBytes(ini);
        EXPECT_NE(stored.find("SERVER=http://" + address.toStdString() + "\r\n"), std::string::npos)
            << stored;
        const std::string written = account.written.substr(account.written.find(':') + 1);
        for (const std::string& text : {stored, everythingSaid(host, log)}) {
            EXPECT_EQ(text.find(account.password), std::string::npos) << text;
            EXPECT_EQ(text.find(written), std::string::npos) << text;
        }
        FTPWIN again(host);
        again.INIT();
        EXPECT_EQ(again.findChild<QLineEdit*>("FTPPASSWORD")->text().toStdString(), account.password);
    }
}

// An account typed with filled account fields leaves them as they are; saving takes it off the
// address too; an NVTFTP.INI written earlier with an account in SERVER is mended at the next opening.
TEST_F(UpdateWindow, AnAccountInTheServerIsNeverStoredInClear) {
    const fs::path ini = host.data.folders.cSettingsFolder / "NVTFTP.INI";
    {
        FTPWIN w(host);
        w.INIT();
        w.findChild<QLineEdit*>("FTPSERVER")->setText("ftp://upd:pa%23ss@example.org/x");
        w.findChild<QLineEdit*>("FTPUSER")->setText("navo");
        w.findChild<QLineEdit*>("FTPPASSWORD")->setText("gizli");
        run(w, "SAVESETUP");
        EXPECT_EQ(w.findChild<QLineEdit*>("FTPSERVER")->text(), "ftp://example.org/x");
        EXPECT_EQ(w.findChild<QLineEdit*>("FTPUSER")->text(), "navo");
        EXPECT_EQ(w.findChild<QLineEdit*>("FTPPASSWORD")->text(), "gizli");
    }
    EXPECT_EQ(readFileBytes(ini).find("pa#ss"), std::string::npos);

    writeFileBytes(ini,
                   "[FTP]\r\nUSER=\r\nPASSWORD=\r\nDIRECTORY=public_html\r\n"
                   "SERVER=http://upd:Tu%3F20%2304@example.org\r\nPROXY=\r\nUSEHTTP=1\r\n");
    {
        FTPWIN w(host);
        w.INIT();
        EXPECT_EQ(w.findChild<QLineEdit*>("FTPSERVER")->text(), "http://example.org");
        EXPECT_EQ(w.findChild<QLineEdit*>("FTPUSER")->text(), "upd");
        EXPECT_EQ(w.findChild<QLineEdit*>("FTPPASSWORD")->text(), "Tu?20#04");
    }
    const std::string mended = readFileBytes(ini);
    EXPECT_EQ(mended.find("Tu?20#04"), std::string::npos) << mended;
    EXPECT_NE(mended.find("SERVER=http://example.org\r\n"), std::string::npos) << mended;
    EXPECT_EQ(navo::decodeFtpPassword(navo::GETFTPSETUP(ini)[1]), "Tu?20#04");

    // An account that cannot be read is refused before anything is tried or stored.
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    w.findChild<QLineEdit*>("FTPUSER")->clear();
    w.findChild<QLineEdit*>("FTPPASSWORD")->clear();
    w.findChild<QLineEdit*>("FTPSERVER")->setText("http://upd:pa%00ss@example.org");
    run(w, "FTPCONNECT");
    EXPECT_FALSE(w.busy());
    EXPECT_EQ(host.prompts.last().text, "Geçersiz sunucu adresi: http://example.org");
    run(w, "SAVESETUP");
    EXPECT_EQ(readFileBytes(ini), mended);
    EXPECT_FALSE(fs::exists(log));
}

// Every address reads one way or is refused, typed into the Server field or read from the settings
// file: an accepted one connects to its own host with its account moved into the fields; a refused one
// is told with the line on where an account goes, shows no text from before its last "@", connects
// nowhere, and a stored one stays in the file byte for byte.
TEST_F(UpdateWindow, AnAddressIsReadOneWayOrRefusedTypedOrStored) {
    server.acceptAccounts(navo::test::serverAccounts());
    writeFileBytes(site / "setup.exe", "x");
    ASSERT_TRUE(server.startHttp(site));
    const std::string host127 = "127.0.0.1:" + std::to_string(server.port());
    const fs::path ini = host.data.folders.cSettingsFolder / "NVTFTP.INI";
    const auto field = [](FTPWIN& w, const char* name) {
        return w.findChild<QLineEdit*>(name)->text().toStdString();
    };
    for (const auto& a : navo::test::readAddresses(host127)) {
        SCOPED_TRACE(a.written);
        const std::string refusal = navo::invalidAddressMessage(a.written);
        // Typed.
        fs::remove(ini);
        {
            FTPWIN w(host);
            w.setLogFile(log);
            w.INIT();
            useHttp(w, "");
            w.findChild<QLineEdit*>("FTPSERVER")->setText(QString::fromStdString(a.written));
            const auto shown = host.prompts.messages.size();
            run(w, "FTPCONNECT");
            QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
            if (a.refused) {
                EXPECT_FALSE(w.connected());
                ASSERT_EQ(host.prompts.messages.size(), shown + 1);
                EXPECT_EQ(host.prompts.last().text, refusal);
                EXPECT_EQ(field(w, "FTPSERVER"), a.written);  // left for the user to mend
                EXPECT_EQ(field(w, "FTPUSER"), "");
                run(w, "SAVESETUP");
                EXPECT_FALSE(fs::exists(ini));
                continue;
            }
            ASSERT_TRUE(w.connected()) << host.prompts.last().text;
            EXPECT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
            EXPECT_EQ(field(w, "FTPSERVER"), a.address);
            EXPECT_EQ(field(w, "FTPUSER"), a.user);
            EXPECT_EQ(field(w, "FTPPASSWORD"), a.password);
        }
        // Stored by an earlier build with the address as it was written.
        const std::string stored = "[FTP]\r\nUSER=\r\nPASSWORD=\r\nDIRECTORY=\r\nSERVER=" + a.written +
                                   "\r\nPROXY=\r\nUSEHTTP=1\r\n";
        writeFileBytes(ini, stored);
        FTPWIN w(host);
        w.setLogFile(log);
        const auto shown = host.prompts.messages.size();
        w.INIT();
        if (a.refused) {
            ASSERT_EQ(host.prompts.messages.size(), shown + 1);
            EXPECT_EQ(host.prompts.last().text, refusal);
            EXPECT_EQ(field(w, "FTPSERVER"), "");  // nothing of it shows, nothing to connect to
            run(w, "FTPCONNECT");
            EXPECT_FALSE(w.busy());
            EXPECT_EQ(readFileBytes(ini), stored);
            continue;
        }
        EXPECT_EQ(host.prompts.messages.size(), shown);
        EXPECT_EQ(field(w, "FTPSERVER"), a.address);
        EXPECT_EQ(field(w, "FTPUSER"), a.user);
        EXPECT_EQ(field(w, "FTPPASSWORD"), a.password);
        w.findChild<QLineEdit*>("CURDIR")->clear();
        run(w, "FTPCONNECT");
        QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
        ASSERT_TRUE(w.connected()) << host.prompts.last().text;
        EXPECT_EQ(namesOf(*w.fileBox()), std::vector<std::string>{"NQvz27-setup.exe"});
    }
    // No password of the table shows in any message or log line.
    const std::string said = everythingSaid(host, log);
    for (const char* secret :
         {"pa/ss", "pa#ss", "pa?ss", "pa\\ss", "pa@ss", ":pw@", "%2Fss", "/pub@", "TuMoKiZ", "p?a#s"})
        EXPECT_EQ(said.find(secret), std::string::npos) << secret << "\n" << said;
}

// A proxy with an account typed into it: connecting moves the account into "Proxy kullanıcı" and
// "Proxy parola" (masked), reaches the proxy with it, and no message, log line or stored setting holds
// the password in clear: NVTFTP.INI keeps the proxy's address in PROXY and the account under keys of its
// own; the next opening brings it back. A file that kept an account in PROXY is split at once. A proxy
// or a server whose address the rule refuses, or whose port is no port, is told before anything is
// sent.
TEST_F(UpdateWindow, AProxyAccountIsAnAccount) {
    server.acceptProxyAccounts({"upd:Px5e#cret"});
    server.logRequestsTo(host.data.dir / "requests.log");
    ASSERT_TRUE(server.startHttp(site));
    const std::string proxy = "127.0.0.1:" + std::to_string(server.port());
    const fs::path ini = host.data.folders.cSettingsFolder / "NVTFTP.INI";
    const auto field = [](FTPWIN& w, const char* name) {
        return w.findChild<QLineEdit*>(name)->text().toStdString();
    };
    {
        FTPWIN w(host);
        w.setLogFile(log);
        w.INIT();
        useHttp(w, "files");
        w.findChild<QLineEdit*>("FTPPROXY")->setText(QString::fromStdString("upd:Px5e%23cret@" + proxy));
        run(w, "FTPCONNECT");
        QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
        ASSERT_TRUE(w.connected()) << host.prompts.last().text;
        EXPECT_EQ(field(w, "FTPPROXY"), proxy);
        EXPECT_EQ(field(w, "FTPPROXYUSER"), "upd");
        EXPECT_EQ(field(w, "FTPPROXYPASSWORD"), "Px5e#cret");
        EXPECT_EQ(w.findChild<QLineEdit*>("FTPPROXYPASSWORD")->echoMode(), QLineEdit::Password);
        run(w, "FTPGUNCELLE");
        QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
        EXPECT_EQ(readFileBytes(w.setupFolder() / "NQvz27-setup.exe"), sample(5000));
        const auto asked = server.requests();
        EXPECT_NE(std::find(asked.begin(), asked.end(), "proxy GET /files/NQvz27-setup.exe as upd"),
                  asked.end());
        run(w, "FTPDISCONNECT");
        run(w, "SAVESETUP");
    }
    const std::string stored = readFileBytes(ini);
    EXPECT_NE(stored.find("\r\nPROXY=" + proxy + "\r\n"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\r\nPROXYUSER=upd\r\nPROXYPASSWORD="), std::string::npos) << stored;
    for (const std::string& text : {stored, everythingSaid(host, log)})
        for (const char* secret : {"Px5e", "upd:"}) EXPECT_EQ(text.find(secret), std::string::npos) << text;
    {
        FTPWIN again(host);
        again.INIT();
        EXPECT_EQ(field(again, "FTPPROXY"), proxy);
        EXPECT_EQ(field(again, "FTPPROXYUSER"), "upd");
        EXPECT_EQ(field(again, "FTPPROXYPASSWORD"), "Px5e#cret");
    }

    // Written by an earlier build with the account in PROXY: split at the opening.
    writeFileBytes(ini, "[FTP]\r\nUSER=\r\nPASSWORD=\r\nDIRECTORY=files\r\nSERVER=" + proxy +
                            "\r\nPROXY=upd:Px5e%23cret@" + proxy + "\r\nUSEHTTP=1\r\n");
    {
        FTPWIN w(host);
        w.setLogFile(log);
        w.INIT();
        EXPECT_EQ(field(w, "FTPPROXY"), proxy);
        EXPECT_EQ(field(w, "FTPPROXYPASSWORD"), "Px5e#cret");
        const std::string mended = readFileBytes(ini);
        EXPECT_NE(mended.find("\r\nPROXY=" + proxy + "\r\n"), std::string::npos) << mended;
        EXPECT_EQ(mended.find("Px5e"), std::string::npos) << mended;
        EXPECT_EQ(navo::decodeFtpPassword(navo::readProxyAccount(ini).password), "Px5e#cret");
    }

    // Refused before anything is sent, the fields left for the user to mend.
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    useHttp(w, "files");
    w.findChild<QLineEdit*>("FTPPROXYUSER")->clear();
    w.findChild<QLineEdit*>("FTPPROXYPASSWORD")->clear();
    const auto asked = server.requests().size();
    struct Case {
        std::string server, proxy, text;
    };
    const Case cases[] = {
        {proxy, "upd:Px5e#cret@" + proxy,
         "Geçersiz proxy adresi: " + proxy +
             "\nProxy hesabı (kullanıcı adı ve parola) \"Proxy kullanıcı\" ve \"Proxy parola\" alanlarına "
             "yazılır; \"Proxy parola\" alanında her işaret kullanılabilir.\nAdrese yazılan bir hesapta "
             "\"/\", "
             "\"?\", \"#\" ve \"\\\" işaretleri \"%2F\", \"%3F\", \"%23\", \"%5C\" olarak, klasör adındaki "
             "\"@\" işareti \"%40\" olarak yazılır."},
        {proxy, "127.0.0.1:99999", "Geçersiz proxy adresi: 127.0.0.1:99999"},
        {"127.0.0.1:99999", "", "Sunucu adresindeki kapı numarası geçersiz."},
        {"127.0.0.1:18301.", "", "Sunucu adresindeki kapı numarası geçersiz."},
        {proxy + ":21", "", "Sunucu adresindeki kapı numarası geçersiz."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server + " " + c.proxy);
        w.findChild<QLineEdit*>("FTPSERVER")->setText(QString::fromStdString(c.server));
        w.findChild<QLineEdit*>("FTPPROXY")->setText(QString::fromStdString(c.proxy));
        run(w, "FTPCONNECT");
        QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
        EXPECT_FALSE(w.connected());
        EXPECT_EQ(host.prompts.last().caption, "Hata...");
        EXPECT_EQ(host.prompts.last().text, c.text);
        EXPECT_EQ(field(w, "FTPPROXY"), c.proxy);
        EXPECT_EQ(field(w, "FTPPROXYUSER"), "");
    }
    EXPECT_EQ(server.requests().size(), asked);
}

// A stored address that reads no one way stays in the file as it was, also beside a stored address
// whose account the opening moves into its fields (the server's or the proxy's): the opening writes
// nothing then, and the next save of a setup the user mended stores that account apart.
TEST_F(UpdateWindow, AStoredRefusedAddressOutlivesTheAccountMovedBesideIt) {
    const fs::path ini = host.data.folders.cSettingsFolder / "NVTFTP.INI";
    const auto field = [](FTPWIN& w, const char* name) {
        return w.findChild<QLineEdit*>(name)->text().toStdString();
    };
    struct Case {
        std::string server, proxy;
        const char* refusedField;  // shown empty
        const char* movedUser;     // the field the moved account's user lands in
    };
    const Case cases[] = {
        {"http://upd:pa/ss@127.0.0.1:3128/auth", "upd:Px5e%23cret@127.0.0.1:3128", "FTPSERVER",
         "FTPPROXYUSER"},
        {"http://upd:pw@127.0.0.1:3128/auth", "upd:pa/ss@127.0.0.1:3128", "FTPPROXY", "FTPUSER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusedField);
        const std::string stored = "[FTP]\r\nUSER=\r\nPASSWORD=\r\nDIRECTORY=\r\nSERVER=" + c.server +
                                   "\r\nPROXY=" + c.proxy + "\r\nUSEHTTP=1\r\n";
        writeFileBytes(ini, stored);
        FTPWIN w(host);
        w.setLogFile(log);
        w.INIT();
        EXPECT_EQ(field(w, c.refusedField), "");
        EXPECT_EQ(field(w, c.movedUser), "upd");
        EXPECT_EQ(readFileBytes(ini), stored);
        // Mended by the user and saved: no account in clear.
        w.findChild<QLineEdit*>("FTPSERVER")->setText("http://127.0.0.1:3128/auth");
        w.findChild<QLineEdit*>("FTPPROXY")->setText("127.0.0.1:3128");
        run(w, "SAVESETUP");
        const std::string saved = readFileBytes(ini);
        EXPECT_NE(saved.find("\r\nSERVER=http://127.0.0.1:3128/auth\r\n"), std::string::npos) << saved;
        for (const char* secret : {"Px5e", "pa/ss", ":pw@"})
            EXPECT_EQ(saved.find(secret), std::string::npos) << saved;
    }
}

// A cancelled connect only says so in the status line; a delete that fails says why and is logged.
TEST_F(UpdateWindow, ACancelledConnectAndAFailedDeleteAreTold) {
    ASSERT_TRUE(server.startHttp(site));
    FTPWIN w(host);
    w.setLogFile(log);
    w.INIT();
    useHttp(w, "hang");
    run(w, "FTPCONNECT");
    ASSERT_TRUE(w.busy());
    QTest::qWait(200);
    const auto shown = host.prompts.messages.size();
    run(w, "FTPCANCEL");
    QTRY_VERIFY_WITH_TIMEOUT(!w.busy(), kWaitMs);
    EXPECT_FALSE(w.connected());
    EXPECT_EQ(w.statusText(), "Bağlanılmadı: işlem iptal edildi");
    EXPECT_EQ(host.prompts.messages.size(), shown);
    const auto* bar = w.findChild<QProgressBar*>("FTPBAR");
    EXPECT_GT(bar->maximum(), 0);

    writeFileBytes(w.setupFolder() / "NQvz27-setup.exe", "x");
    w.INIT();
    ASSERT_EQ(w.localBox()->ITEMCOUNT(), 1);
    fs::remove(w.setupFolder() / "NQvz27-setup.exe");  // gone before the user deletes it
    run(w, "DELETEFILE");
    EXPECT_EQ(host.prompts.last().caption, "Hata...");
    EXPECT_EQ(host.prompts.last().text, "NQvz27-setup.exe silinemedi: dosya bulunamadı");
    EXPECT_EQ(w.localBox()->ITEMCOUNT(), 0);
    EXPECT_NE(readFileBytes(log).find("NQvz27-setup.exe silinemedi"), std::string::npos);
}

TEST_F(UpdateWindow, TheShellCommandOpensTheWindow) {
    const navo::Command* open = host.commands().find(navo::kShellOwner, "NVTFTP");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(static_cast<bool>(open->run));
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<FTPWIN*>(top)) w->OKBUTTON();
    });
    host.runCommand(*open, nullptr);
    EXPECT_TRUE(fs::is_directory(host.data.dir / "NVT-Setup"));

    FTPWIN w(host);
    w.setLogFile(log);
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(host.help, std::vector<std::string>{"Programı Güncelle"});
}

// A stored address the window refuses as it reads its settings is told over the window: F1 in that box
// opens the window's section, as in every other box of the window, not the index. Behind the box no
// field shows anything of a refused address, the other one's included.
TEST_F(UpdateWindow, ABoxOfTheStoredSettingsComesOverTheWindow) {
    const navo::Command* open = host.commands().find(navo::kShellOwner, "NVTFTP");
    ASSERT_NE(open, nullptr);
    writeFileBytes(host.data.folders.cSettingsFolder / "NVTFTP.INI",
                   "[FTP]\r\nSERVER=http://upd:pw@ornek.org?x=1\r\nPROXY=upd:Px5e#cret@127.0.0.1:18399\r\n");
    std::vector<std::string> topics;
    std::string shownBehind;
    host.prompts.onMessage = [&topics, &shownBehind] {
        QWidget* over = QApplication::activeModalWidget();
        topics.emplace_back(over ? navo::dialogHelpTopic(over) : "(none)");
        if (over)
            for (const QLineEdit* field : over->findChildren<QLineEdit*>())
                if (field->echoMode() == QLineEdit::Normal) shownBehind += field->text().toStdString() + "\n";
    };
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<FTPWIN*>(top)) w->OKBUTTON();
    });
    host.runCommand(*open, nullptr);
    host.prompts.onMessage = nullptr;
    ASSERT_EQ(host.prompts.messages.size(), 2u);
    EXPECT_EQ(host.prompts.messages[0].text.rfind("Geçersiz sunucu adresi: ", 0), 0u);
    EXPECT_EQ(host.prompts.messages[1].text.rfind("Geçersiz proxy adresi: 127.0.0.1:18399", 0), 0u);
    EXPECT_EQ(topics, (std::vector<std::string>{"Programı Güncelle", "Programı Güncelle"}));
    for (const char* secret : {"pw@", "Px5e", "cret"})
        EXPECT_EQ(shownBehind.find(secret), std::string::npos) << shownBehind;
}

// ---- The start-up check.

// `message`, which quotes the address `from`, as the start-up check tells it: without the address, and with
// where the address is changed.
std::string toldAtStart(const std::string& message, const std::string& from) {
    navo::TransferResult told;
    told.message = message;
    told.quotedAddress = from;
    return navo::messageWithoutAddress(told) + "\n" + std::string(navo::kChangeUpdateAddress);
}

class StartupCheck : public UpdateWindow {
  protected:
    StartupCheck() {
        options.currentNotice = milliseconds(0);
        options.connectTimeout = seconds(3);
        options.logFile = log;
        writeFileBytes(site / "NQvz27-setup2.exe", sample(4000));
    }
    void storeSite() {
        navo::storeUpdateUrl(host.data.folders,
                             "http://127.0.0.1:" + std::to_string(server.port()) + "/files/");
    }
    // Answers every download offer with "Evet", noting the site address the offer shows; the address
    // question, counted, with "İptal".
    void acceptOffers(std::string& shownSite) {
        options.runDialog = [this, &shownSite](QDialog& d) {
            if (qobject_cast<navo::DLGSETUPDATEURL*>(&d)) {
                ++addressAsked;
                return 0;
            }
            if (auto* copy = qobject_cast<navo::COPYNEWDLL*>(&d)) {
                shownSite = copy->findChild<QLabel*>("FTDOWNLOADSITE")->text().toStdString();
                QTimer::singleShot(0, copy, [copy] { copy->PBYES(); });
            }
            return d.exec();
        };
    }
    navo::StartupCheckOptions options;
    int addressAsked = 0;
};

TEST_F(StartupCheck, OffersALargerSetupAndDownloadsIt) {
    ASSERT_TRUE(server.startHttp(site));
    storeSite();
    fs::create_directories(host.data.dir / "NVT-Setup");
    writeFileBytes(host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe", "older and smaller");
    std::string offered;
    options.runDialog = [&offered](QDialog& d) {
        if (auto* copy = qobject_cast<navo::COPYNEWDLL*>(&d)) {
            offered = copy->findChild<QLabel*>("FTDLL")->text().toStdString();
            QTimer::singleShot(0, copy, [copy] { copy->PBYES(); });
        }
        return d.exec();
    };
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Newer);
    EXPECT_EQ(offered, "NQvz27-setup2.exe güncel değil.\r\nEn son sürümü almak ister misiniz?");
    EXPECT_EQ(readFileBytes(host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe"), sample(4000));
    EXPECT_EQ(host.prompts.last().caption, "Uyarı...");

    // Now equal: the notice that the setup is current.
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Current);
}

TEST_F(StartupCheck, ASiteThatDoesNotAnnounceTheSizeIsCountedAndChecked) {
    ASSERT_TRUE(server.startHttp(site));
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    navo::storeUpdateUrl(host.data.folders, address + "/nosize/");
    options.runDialog = [](QDialog& d) {
        if (auto* copy = qobject_cast<navo::COPYNEWDLL*>(&d))
            QTimer::singleShot(0, copy, [copy] { copy->PBYES(); });
        return d.exec();
    };
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Newer);
    EXPECT_EQ(readFileBytes(host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe"), sample(4000));
    EXPECT_EQ(host.prompts.last().caption, "Uyarı...");
    EXPECT_NE(host.prompts.last().text.find("paket araçlarıyla"), std::string::npos);

    // A download of unknown size that the site cuts short fails and leaves nothing behind.
    navo::UpdateServer cut;
    cut.address = address + "/nosize-short/";
    cut.logFile = log;
    const fs::path folder = host.data.dir / "cut";
    navo::COPYNEWDLL copy(navo::UpdateClient(cut), "NQvz27-setup2.exe", 0, folder, host.prompts);
    copy.PBYES();
    QTRY_VERIFY_WITH_TIMEOUT(!copy.downloading(), kWaitMs);
    EXPECT_EQ(copy.result().status, navo::TransferStatus::Incomplete);
    EXPECT_EQ(host.prompts.last().caption, "Bağlantı hatası");  // as the window's box is titled
    EXPECT_EQ(host.prompts.last().text, "Aktarım yarıda kesildi; dosya alınmadı.");
    EXPECT_FALSE(fs::exists(folder / "NQvz27-setup2.exe"));
}

// The start-up check against the sites the window meets: one with an account in its address (shown
// and logged without it), one that refuses HEAD, one that announces no length and cuts the body, and
// a program without libcurl (the library's own message).
TEST_F(StartupCheck, ServesEveryKindOfSiteAndKeepsAccountsPrivate) {
    ASSERT_TRUE(server.startHttp(site));
    const std::string port = std::to_string(server.port());
    const fs::path local = host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe";
    std::string shownSite;
    acceptOffers(shownSite);
    navo::storeUpdateUrl(host.data.folders, "http://upd:pw@127.0.0.1:" + port + "/auth/");
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Newer);
    EXPECT_EQ(shownSite, "http://127.0.0.1:" + port + "/auth");
    EXPECT_EQ(readFileBytes(local), sample(4000));

    fs::remove(local);
    navo::storeUpdateUrl(host.data.folders, "http://127.0.0.1:" + port + "/nohead/");
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Newer);
    EXPECT_EQ(readFileBytes(local), sample(4000));

    // A site that announces no length and cuts the body: a larger local file is current; without
    // one the cut file is kept with a warning, and at the next start the same count offers nothing.
    writeFileBytes(local, sample(2500));
    navo::storeUpdateUrl(host.data.folders, "http://127.0.0.1:" + port + "/close-short/");
    shownSite.clear();
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Current);
    EXPECT_EQ(shownSite, "");
    fs::remove(local);
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Newer);
    EXPECT_EQ(readFileBytes(local), sample(2000));
    EXPECT_EQ(host.prompts.last().caption, "Uyarı...");
    EXPECT_EQ(host.prompts.last().text.rfind(
                  "İndirilen NQvz27-setup2.exe dosyasının boyutu doğrulanamadı; dosya eksik olabilir.", 0),
              0u)
        << host.prompts.last().text;
    shownSite.clear();
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Current);
    EXPECT_EQ(shownSite, "");
    EXPECT_EQ(readFileBytes(local), sample(2000));

    options.curlLibrary = "libnavo-no-such-curl.so.4";
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::ConnectionFailed);
    EXPECT_EQ(host.prompts.last().text, navo::kCurlMissing);

    // A failure with the account's address logged: the account is not.
    navo::storeUpdateUrl(host.data.folders, "http://upd:pw@127.0.0.1:" + port + "/auth/none/");
    options.curlLibrary = navo::kCurlLibraryFile;
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::NoRemoteSetup);
    const std::string text = readFileBytes(log);
    EXPECT_NE(text.find("127.0.0.1:" + port + "/auth/"), std::string::npos) << text;
    EXPECT_EQ(text.find("pw@"), std::string::npos) << text;
}

// The start-up check takes the account off its stored address, whatever characters the password
// holds: the site receives it, the dialog and the log never show it; a refused account is told as
// the update window tells it, and an account that cannot be read stops the check before it starts.
TEST_F(StartupCheck, EveryWrittenAccountLogsInAndStaysPrivate) {
    server.acceptAccounts(navo::test::serverAccounts());
    ASSERT_TRUE(server.startHttp(site));
    const std::string host127 = "127.0.0.1:" + std::to_string(server.port());
    const fs::path local = host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe";
    std::string shownSite;
    acceptOffers(shownSite);
    for (const auto& account : navo::test::writtenAccounts()) {
        SCOPED_TRACE(account.written);
        fs::remove(local);
        navo::storeUpdateUrl(host.data.folders, "http://" + account.written + "@" + host127 + "/auth/");
        EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
                  navo::SetupCheck::Newer);
        EXPECT_EQ(shownSite, "http://" + host127 + "/auth");
        EXPECT_EQ(readFileBytes(local), sample(4000));
        // A failure, logged with the address.
        navo::storeUpdateUrl(host.data.folders, "http://" + account.written + "@" + host127 + "/auth/none/");
        EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
                  navo::SetupCheck::NoRemoteSetup);
        const std::string said = everythingSaid(host, log) + shownSite;
        EXPECT_NE(said.find(host127 + "/auth/none/NQvz27-setup2.exe"), std::string::npos) << said;
        EXPECT_EQ(said.find(account.password), std::string::npos) << said;
        EXPECT_EQ(said.find(account.written.substr(account.written.find(':') + 1)), std::string::npos)
            << said;
    }

    navo::storeUpdateUrl(host.data.folders, "http://upd:wrong@" + host127 + "/auth/");
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::ConnectionFailed);
    EXPECT_EQ(host.prompts.last().text, "Sunucu kullanıcı adını ya da parolayı kabul etmedi.\n" +
                                            std::string(navo::kChangeUpdateAddress));

    // An account with no reading counts as missing: nothing is asked of the site, nothing logged.
    fs::remove(log);
    navo::storeUpdateUrl(host.data.folders, "http://upd:pa%00ss@" + host127 + "/auth/");
    const int asked = addressAsked;
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Cancelled);
    EXPECT_EQ(addressAsked, asked + 1);
    EXPECT_FALSE(fs::exists(log));
}

// A whole setup of unknown length, downloaded at one start, is never replaced by a cut one at a later
// start: the cut one is not offered, and a download of it is dropped with the earlier file kept byte
// for byte and a message that says how to take it anyway; a longer one is offered and replaces it.
TEST_F(StartupCheck, AWholeFileOfUnknownLengthIsNeverReplacedByACutOne) {
    ASSERT_TRUE(server.startHttp(site));
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    const fs::path local = host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe";
    std::string shownSite;
    acceptOffers(shownSite);
    navo::storeUpdateUrl(host.data.folders, address + "/close/");
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Newer);
    ASSERT_EQ(readFileBytes(local), sample(4000));
    EXPECT_TRUE(navo::keptUnverified(local));

    navo::storeUpdateUrl(host.data.folders, address + "/close-short/");
    shownSite.clear();
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Current);
    EXPECT_EQ(shownSite, "");
    EXPECT_EQ(readFileBytes(local), sample(4000));

    navo::UpdateServer cut;
    cut.address = address + "/close-short";
    cut.logFile = log;
    navo::COPYNEWDLL copy(navo::UpdateClient(cut), "NQvz27-setup2.exe", 0, local.parent_path(), host.prompts);
    copy.PBYES();
    QTRY_VERIFY_WITH_TIMEOUT(!copy.downloading(), kWaitMs);
    EXPECT_EQ(copy.result().status, navo::TransferStatus::KeptEarlier);
    EXPECT_EQ(copy.findChild<QLabel*>("FTPSTATUS")->text(), "Dosya alınmadı; önceki dosya korundu");
    EXPECT_EQ(host.prompts.last().caption, "Uyarı...");
    EXPECT_EQ(host.prompts.last().text,
              "İndirilen NQvz27-setup2.exe dosyasının boyutu doğrulanamadı; önceki dosya korundu.\n"
              "Yerel dosyayı Yardım > Programı Güncelle penceresinde \"Kur Dosyasını Sil...\" ile "
              "silerseniz, sonraki indirme her uzunluktaki dosyayı alır.");
    EXPECT_EQ(readFileBytes(local), sample(4000));

    writeFileBytes(site / "NQvz27-setup2.exe", sample(6000));
    navo::storeUpdateUrl(host.data.folders, address + "/close/");
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Newer);
    EXPECT_EQ(readFileBytes(local), sample(6000));
}

// A download that stalls after its first bytes ends at the silence limit and says that the earlier
// file was kept, which stays byte for byte.
TEST_F(StartupCheck, AStalledDownloadKeepsTheEarlierFileAndSaysSo) {
    ASSERT_TRUE(server.startHttp(site));
    navo::storeUpdateUrl(host.data.folders, "http://127.0.0.1:" + std::to_string(server.port()) + "/stall/");
    const fs::path local = host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe";
    fs::create_directories(local.parent_path());
    writeFileBytes(local, "older and smaller");
    std::string shownSite;
    acceptOffers(shownSite);
    options.silenceLimit = seconds(1);
    const auto started = steady_clock::now();
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Newer);
    EXPECT_LT(steady_clock::now() - started, seconds(8));
    EXPECT_EQ(host.prompts.last().caption, "Bağlantı hatası");
    EXPECT_EQ(host.prompts.last().text,
              "Sunucu zamanında cevap vermedi (zaman aşımı); önceki dosya korundu.");
    EXPECT_EQ(readFileBytes(local), "older and smaller");
}

// Every address of the table reads as the window reads it, or is refused: a stored one counts as missing
// at every start (the address question comes again, nothing is told or asked of any site) and stays in
// NAVO.INI as it was; the address question refuses to store it; an accepted one fetches from its own
// host with its account.
TEST_F(StartupCheck, AnAddressIsReadOneWayOrRefused) {
    server.acceptAccounts(navo::test::serverAccounts());
    ASSERT_TRUE(server.startHttp(site));
    const std::string host127 = "127.0.0.1:" + std::to_string(server.port());
    const fs::path local = host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe";
    const fs::path ini = host.data.folders.cSettingsFolder / "NAVO.INI";
    std::string shownSite;
    acceptOffers(shownSite);
    for (const auto& a : navo::test::readAddresses(host127)) {
        SCOPED_TRACE(a.written);
        fs::remove(local);
        fs::remove(log);
        shownSite.clear();
        navo::storeUpdateUrl(host.data.folders, a.written);
        const auto check = navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options);
        if (!a.refused) {
            EXPECT_EQ(check, navo::SetupCheck::Newer) << host.prompts.last().text;
            EXPECT_EQ(shownSite, a.address);
            EXPECT_EQ(readFileBytes(local), sample(4000));
            continue;
        }
        // Counted as missing, and removed at the first start: the address question is asked again,
        // nothing told.
        const int asked = addressAsked;
        const auto told = host.prompts.messages.size();
        EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
                  navo::SetupCheck::Cancelled);
        EXPECT_EQ(check, navo::SetupCheck::Cancelled);
        EXPECT_EQ(addressAsked, asked + 1);
        EXPECT_EQ(host.prompts.messages.size(), told);
        EXPECT_EQ(shownSite, "");
        EXPECT_FALSE(fs::exists(local));
        EXPECT_FALSE(fs::exists(log));
        EXPECT_EQ(navo::updateUrl(host.data.folders), "");

        fs::remove(ini);
        navo::DLGSETUPDATEURL ask(host.data.folders, host.prompts);
        ask.edit()->setText(QString::fromStdString(a.written));
        const auto shown = host.prompts.messages.size();
        ask.PBSAVE();
        EXPECT_NE(ask.result(), 1);
        EXPECT_EQ(host.prompts.messages.size(), shown + 1);
        EXPECT_FALSE(fs::exists(ini));
    }
}

// After a cut, the start-up check takes only a setup: a site whose first bytes are a log-in page (the
// question's answer itself, or a read redirected to it) is told with the address it came from and
// offered nothing, an empty setup offers nothing; each time the setup kept unverified, its mark and the last
// whole setup stay byte for byte. An address whose port is no port is told as such.
TEST_F(StartupCheck, AfterACutOnlyASetupIsSavedAsASetup) {
    ASSERT_TRUE(server.startHttp(site));
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    const CutDownload cut(host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe");
    std::string shownSite;
    acceptOffers(shownSite);
    const std::string page = "Sunucu kurulum dosyası yerine bir web sayfası gönderdi";

    for (const char* folder : {"/login/", "/getlogin/"}) {
        SCOPED_TRACE(folder);
        navo::storeUpdateUrl(host.data.folders, address + folder);
        EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
                  navo::SetupCheck::NotOffered);
        EXPECT_EQ(host.prompts.last().caption, "Hata...");
        EXPECT_EQ(host.prompts.last().text,
                  page + "; önceki dosya korundu.\n" + std::string(navo::kChangeUpdateAddress));
        EXPECT_EQ(shownSite, "");
        EXPECT_TRUE(cut.unchanged());
    }

    navo::storeUpdateUrl(host.data.folders, address + "/empty/");
    const auto shown = host.prompts.messages.size();
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::EmptyRemoteSetup);
    EXPECT_EQ(host.prompts.messages.size(), shown);
    EXPECT_TRUE(cut.unchanged());

    // A stored address whose port is no port counts as missing: the address question comes again.
    for (const char* port : {":99999", ":18301.", ":18301:18302", ":0000070000"}) {
        navo::storeUpdateUrl(host.data.folders, std::string("http://127.0.0.1") + port + "/files");
        const int asked = addressAsked;
        const auto told = host.prompts.messages.size();
        EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
                  navo::SetupCheck::Cancelled);
        EXPECT_EQ(addressAsked, asked + 1);
        EXPECT_EQ(host.prompts.messages.size(), told);
    }
    EXPECT_TRUE(cut.unchanged());
}

// The start-up check judges the site's answers as the window does: a portal's log-in page is no setup
// whatever its label (its first bytes are read before any offer, and refuse it), a coded answer is
// refused, and a setup behind a redirect sent as a web page is taken. After a cut and with no file, the
// folder stays as it was and the box says what was kept.
TEST_F(StartupCheck, AWebPageIsNoSetupWhateverItsLabel) {
    ASSERT_TRUE(server.startHttp(site));
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    const fs::path setup = host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe";
    std::string shownSite;
    acceptOffers(shownSite);
    const auto check = [&](const std::string& folder) {
        navo::storeUpdateUrl(host.data.folders, address + "/" + folder + "/");
        return navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options);
    };
    // Told without the address, and with where it is changed.
    const auto page = [](const std::string&) {
        return std::string("Sunucu kurulum dosyası yerine bir web sayfası gönderdi");
    };
    for (const bool afterCut : {true, false}) {
        SCOPED_TRACE(afterCut ? "after a cut" : "no file");
        fs::remove_all(setup.parent_path());
        fs::create_directories(setup.parent_path());
        std::optional<CutDownload> cut;
        if (afterCut) cut.emplace(setup);
        const auto unchanged = [&] { return cut ? cut->unchanged() : fs::is_empty(setup.parent_path()); };
        const std::string kept = afterCut ? "; önceki dosya korundu." : "; dosya alınmadı.";
        for (const char* label : {"octet", "plain", "notype", "bom", "xhtml"}) {
            SCOPED_TRACE(label);
            EXPECT_EQ(check(label), navo::SetupCheck::NotOffered);
            EXPECT_EQ(host.prompts.last().caption, "Hata...");
            EXPECT_EQ(host.prompts.last().text,
                      page(label) + kept + "\n" + std::string(navo::kChangeUpdateAddress));
            EXPECT_TRUE(unchanged());
        }
        EXPECT_EQ(check("gzip"), navo::SetupCheck::NotOffered);
        EXPECT_EQ(host.prompts.last().text, "Sunucu dosyayı sıkıştırılmış gönderdi (gzip)" + kept);
        EXPECT_TRUE(unchanged());
        EXPECT_EQ(check("htmlredirect"), navo::SetupCheck::Newer);
        EXPECT_EQ(readFileBytes(setup), sample(4000));
        EXPECT_EQ(std::distance(fs::directory_iterator(setup.parent_path()), fs::directory_iterator()), 1);
    }
}

// The start-up check goes through the environment's proxy, as the transfer library takes it: one that
// refuses the account, or does not answer, is told as the proxy's, not as a failed connection; with the
// right account it serves.
TEST_F(StartupCheck, AProxyThatRefusesOrIsDownIsToldAsTheProxys) {
    server.acceptProxyAccounts({"upd:Px5e#cret"});
    ASSERT_TRUE(server.startHttp(site));
    storeSite();
    navo::test::LocalServer gone;
    ASSERT_TRUE(gone.startHttp(site));
    const std::string goneAt = "127.0.0.1:" + std::to_string(gone.port());
    gone.stop();
    const std::string proxyAt = "127.0.0.1:" + std::to_string(server.port());
    struct Case {
        std::string proxy, caption, text;
    };
    const Case cases[] = {
        {"http://upd:Wr0ng@" + proxyAt, "HTTP hatası 407",
         "Proxy sunucusu kullanıcı adını ya da parolayı kabul etmedi."},
        {"http://" + goneAt, "Bağlantı hatası", "Proxy sunucusuna bağlanılamadı (" + goneAt + ")."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proxy);
        const navo::test::ScopedEnvironment environment(
            navo::test::withoutProxies({{"http_proxy", c.proxy}}));
        EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
                  navo::SetupCheck::ConnectionFailed);
        EXPECT_EQ(host.prompts.last().caption, c.caption);
        EXPECT_EQ(host.prompts.last().text, c.text);
    }
    const navo::test::ScopedEnvironment environment(
        navo::test::withoutProxies({{"http_proxy", "http://upd:Px5e%23cret@" + proxyAt}}));
    std::string shownSite;
    acceptOffers(shownSite);
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Newer);
    EXPECT_EQ(readFileBytes(host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe"), sample(4000));
}

// The md5 of every file in `folder`, by name: what a refused answer leaves as it was.
std::map<std::string, QByteArray> md5sIn(const fs::path& folder) {
    std::map<std::string, QByteArray> sums;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string bytes = readFileBytes(entry.path());
        sums[entry.path().filename().string()] =
            QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                     QCryptographicHash::Md5)
                .toHex();
    }
    return sums;
}

// One table of answers through the window's download (over HTTP under each label, and over FTP) and
// through the start-up check, after a cut (the setup kept unverified, its mark and the last whole setup)
// and without a local setup. A text or a page that opens with a setup format's signature (a UTF-16 or
// UTF-32 one, with a byte-order mark or without, and one padded with NULs or 1A bytes among them), a body
// of two or three bytes and a real setup cut to 511 bytes are no setup: each is refused with what came (a
// text or other data under a web page's label as a web page), the start-up check offers nothing, and the md5
// of the setup, its mark and the last whole setup stay as they were (or the folder stays empty). Real setups
// made by their own tools, one cut to 512 bytes among them, are taken byte for byte under any label, but
// a gzip or zstd body under a web page's label: a page whose content coding a proxy dropped.
TEST_F(StartupCheck, TheFilesOwnBytesDecideUnderAnyLabel) {
    using navo::BodyKind;
    using navo::test::Body;
    const fs::path made = host.data.dir / "made";
    ASSERT_TRUE(navo::test::makeRealSetups(made))
        << "tests/data/update/make_setups.py made no setups: scripts/setup --tests installs its tools";
    struct Row {
        Body body;
        std::vector<std::string> labels;
    };
    std::vector<Row> rows;
    for (const auto& body : navo::test::signatureOpenings()) rows.push_back({body, {"plain", "html"}});
    // UTF-16 and UTF-32 texts and zero-filled ones after a Windows program's, a zip's and a bzip2
    // archive's signature (the judge's own test takes every signature); a run of NULs before a text, or a
    // control byte amid it, is binary data.
    // Chinese, Japanese and Korean ones come under a web page's label, as a site's error page in UTF-16
    // does.
    for (const auto& body : navo::test::textsAfterSignatures({"mz", "zip", "bzip2"})) {
        const bool eastAsian = body.name.ends_with("-zh.txt") || body.name.ends_with("-ja.txt") ||
                               body.name.ends_with("-ko.txt");
        rows.push_back(
            {body, eastAsian ? std::vector<std::string>{"html"} : std::vector<std::string>{"plain", "html"}});
    }
    for (const auto& body : navo::test::binaryAfterSignatures()) rows.push_back({body, {"plain"}});
    for (const auto& body : navo::test::randomAfterSignatures(1)) rows.push_back({body, {"none"}});
    const auto real = navo::test::realSetups(made);
    for (const auto& body : real) rows.push_back({body, {"html", "gif", "none"}});
    const std::string deb = real.front().bytes;
    ASSERT_GT(deb.size(), navo::kJudgedBytes);
    rows.push_back({{"cut511.deb", deb.substr(0, navo::kJudgedBytes - 1), BodyKind::Other}, {"none"}});
    rows.push_back({{"cut512.deb", deb.substr(0, navo::kJudgedBytes)}, {"none"}});
    for (const auto& page : navo::test::codedPages(made)) rows.push_back({page, {"html"}});
    for (const auto& row : rows) writeFileBytes(site / row.body.name, row.body.bytes);
    fs::create_directories(site / "public_html");
    ASSERT_TRUE(server.startHttp(site));
    navo::test::LocalServer ftp;
    ASSERT_TRUE(ftp.startFtp(site, "navo", "gizli"));
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    const fs::path folder = host.data.dir / "NVT-Setup";
    std::string shownSite;
    acceptOffers(shownSite);
    // What is told of `body` under `label` ("none" for no label): none when it is taken.
    const auto told = [](const Body& body, const std::string& label) -> std::optional<BodyKind> {
        const bool pageLabel = label == "html";
        if (body.kind == BodyKind::Setup) {
            const bool coded = body.name.ends_with(".gz") || body.name.ends_with(".zst");
            return pageLabel && coded ? std::optional(BodyKind::WebPage) : std::nullopt;
        }
        if (pageLabel && body.kind != BodyKind::Picture && body.kind != BodyKind::Pdf)
            return BodyKind::WebPage;
        return body.kind;
    };
    // A fresh folder for `setup`: empty, or after a cut.
    const auto freshFolder = [&folder](const std::string& setup, bool afterCut) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (afterCut) CutDownload cut(folder / setup);
        return md5sIn(folder);
    };
    // What the folder holds after `body` came for `setup`, told as `kind` (none: taken) from `from`; the
    // start-up check tells it without the address, and says where the address is changed.
    const auto expectOutcome = [&](const Body& body, const std::string& setup, std::optional<BodyKind> kind,
                                   const std::string& from, const std::map<std::string, QByteArray>& before,
                                   bool afterCut, bool startup = false) {
        if (kind) {
            const std::string message =
                navo::withWhatWasKept(navo::bodyInsteadOfSetup(*kind, from), afterCut);
            EXPECT_EQ(host.prompts.last().caption, "Hata...");
            EXPECT_EQ(host.prompts.last().text, startup ? toldAtStart(message, from) : message);
            EXPECT_EQ(md5sIn(folder), before);
        } else {
            EXPECT_EQ(readFileBytes(folder / setup), body.bytes);
            EXPECT_EQ(md5sIn(folder).size(), 1u);
        }
    };
    for (const auto& row : rows)
        for (const bool afterCut : {true, false}) {
            for (const auto& label : row.labels) {
                SCOPED_TRACE(row.body.name + " " + label + (afterCut ? " after a cut" : ""));
                const std::string path = "typed/" + label + "/" + row.body.name;
                const auto kind = told(row.body, label);
                // The window's download over HTTP.
                auto before = freshFolder("NQvz27-setup.exe", afterCut);
                {
                    const auto window = openWindow();
                    connectTo(*window, path.c_str());
                    fetchUpdate(*window);
                }
                expectOutcome(row.body, "NQvz27-setup.exe", kind, address + "/" + path + "/NQvz27-setup.exe",
                              before, afterCut);
                // The start-up check.
                before = freshFolder("NQvz27-setup2.exe", afterCut);
                navo::storeUpdateUrl(host.data.folders, address + "/" + path + "/");
                EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
                          kind ? navo::SetupCheck::NotOffered : navo::SetupCheck::Newer);
                expectOutcome(row.body, "NQvz27-setup2.exe", kind,
                              address + "/" + path + "/NQvz27-setup2.exe", before, afterCut, true);
            }
            // The window's download over FTP, which labels nothing.
            SCOPED_TRACE(row.body.name + " over FTP" + (afterCut ? " after a cut" : ""));
            writeFileBytes(site / "public_html" / "NQvz27-setup.exe", row.body.bytes);
            const auto before = freshFolder("NQvz27-setup.exe", afterCut);
            {
                const auto window = openWindow();
                connectFtp(*window, ftp.port());
                fetchUpdate(*window);
            }
            expectOutcome(row.body, "NQvz27-setup.exe", told(row.body, "none"),
                          "ftp://127.0.0.1:" + std::to_string(ftp.port()) + "/public_html/NQvz27-setup.exe",
                          before, afterCut);
        }
}

// The start-up check takes a setup only by its format: anything else in its place (a text, a picture, a
// PDF document, unknown binary data), under every label, is looked at before anything is offered or said
// current, and refused with what came. After a cut the setup, its mark and the last whole setup stay byte
// for byte; without a local setup nothing is left.
TEST_F(StartupCheck, ATextIsNoSetupWhateverItsLabel) {
    for (const auto& body : navo::test::refusedBodies()) writeFileBytes(site / body.name, body.bytes);
    ASSERT_TRUE(server.startHttp(site));
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    const fs::path local = host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe";
    std::string shownSite;
    acceptOffers(shownSite);
    for (const bool earlier : {true, false})
        for (const auto& body : navo::test::refusedBodies())
            for (const char* label : {"octet", "json", "none"}) {
                SCOPED_TRACE(body.name + " " + label + (earlier ? " cut" : ""));
                fs::remove_all(local.parent_path());
                fs::create_directories(local.parent_path());
                const std::optional<CutDownload> cut =
                    earlier ? std::optional<CutDownload>(local) : std::nullopt;
                const std::string folder = std::string("typed/") + label + "/" + body.name;
                navo::storeUpdateUrl(host.data.folders, address + "/" + folder + "/");
                const auto check =
                    navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options);
                const std::string from = address + "/" + folder + "/NQvz27-setup2.exe";
                const std::string came = navo::bodyInsteadOfSetup(body.kind, from);
                EXPECT_EQ(host.prompts.last().caption, "Hata...");
                if (check == navo::SetupCheck::Unchecked) {
                    // Smaller than the local setup: looked at before "güncel".
                    EXPECT_TRUE(earlier);
                    EXPECT_LT(body.bytes.size(), 2000u);
                    EXPECT_EQ(host.prompts.last().text, toldAtStart(navo::withSetupUnchecked(came), from));
                } else {
                    EXPECT_EQ(check, navo::SetupCheck::NotOffered);
                    EXPECT_EQ(host.prompts.last().text,
                              toldAtStart(navo::withWhatWasKept(came, earlier), from));
                }
                if (cut)
                    EXPECT_TRUE(cut->unchanged());
                else
                    EXPECT_TRUE(fs::is_empty(local.parent_path()));
            }
}

// "Kur dosyası güncel!" only for a site that was seen: a HEAD that lists a log-in page's length, smaller
// than the whole local setup, leads to a look at the site's first bytes, which names the page and says
// that the setup could not be checked; a real setup behind the smaller size (answered 200 or 206) is
// current, and so is one of the local file's size once seen; a site that refuses the look is told by its
// status.
TEST_F(StartupCheck, CurrentOnlyOnceTheSiteWasSeen) {
    for (const auto& body : navo::test::setupBodies()) writeFileBytes(site / body.name, body.bytes);
    server.logRequestsTo(host.data.dir / "requests.log");
    ASSERT_TRUE(server.startHttp(site));
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    const fs::path local = host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe";
    fs::create_directories(local.parent_path());
    writeFileBytes(local, sample(3'200'000));
    std::string shownSite;
    acceptOffers(shownSite);
    const auto check = [&](const std::string& folder) {
        navo::storeUpdateUrl(host.data.folders, address + "/" + folder + "/");
        return navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options);
    };
    for (const char* folder : {"octet", "notype", "bom", "comment"}) {
        SCOPED_TRACE(folder);
        ASSERT_EQ(check(folder), navo::SetupCheck::Unchecked);
        EXPECT_EQ(host.prompts.last().caption, "Hata...");
        EXPECT_EQ(host.prompts.last().text,
                  "Sunucu kurulum dosyası yerine bir web sayfası gönderdi; kur dosyasının güncelliği "
                  "denetlenemedi.\n" +
                      std::string(navo::kChangeUpdateAddress));
    }
    ASSERT_EQ(check("get403"), navo::SetupCheck::Unchecked);
    EXPECT_EQ(host.prompts.last().caption, "HTTP hatası 403");
    EXPECT_EQ(host.prompts.last().text,
              "Sunucu bu dosyaya erişime izin vermedi; kur dosyasının güncelliği denetlenemedi.");
    const auto shown = host.prompts.messages.size();
    for (const char* folder : {"typed/octet/setup.exe", "ranged/octet/setup.exe", "ranged/none/setup.deb"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(check(folder), navo::SetupCheck::Current);
        EXPECT_EQ(server.requests().back(), "Range: bytes=0-511");
    }
    EXPECT_EQ(host.prompts.messages.size(), shown);
    // An equal size is current once the site's first bytes were seen.
    writeFileBytes(local, sample(4000));
    EXPECT_EQ(check("files"), navo::SetupCheck::Current);
    EXPECT_EQ(server.requests().back(), "GET /files/NQvz27-setup2.exe");
    EXPECT_EQ(shownSite, "");
    EXPECT_EQ(readFileBytes(local), sample(4000));
    // A site that will not send the first bytes of a file it lists with bytes in it is told so, not as an
    // empty setup; the log says the same.
    EXPECT_EQ(check("range416"), navo::SetupCheck::Unchecked);
    EXPECT_EQ(host.prompts.last().caption, "HTTP hatası 416");
    EXPECT_EQ(
        host.prompts.last().text,
        "Sunucu dosyanın ilk baytlarını göndermedi (HTTP 416); kur dosyasının güncelliği denetlenemedi.");
    EXPECT_NE(readFileBytes(log).find("/range416/NQvz27-setup2.exe: sunucunun cevabı 416, listede 4000 bayt; "
                                      "sunucu dosyanın ilk baytlarını göndermedi"),
              std::string::npos);
    EXPECT_EQ(readFileBytes(local), sample(4000));
    // A read the site cut before the first bytes all came: nothing judged and nothing changed, whether
    // the setup would be current or offered.
    EXPECT_EQ(check("short300"), navo::SetupCheck::Unchecked);
    EXPECT_EQ(host.prompts.last().text, navo::kFirstBytesCut);
    EXPECT_EQ(readFileBytes(local), sample(4000));
    fs::remove(local);
    EXPECT_EQ(check("short300"), navo::SetupCheck::NotOffered);
    EXPECT_EQ(host.prompts.last().text, navo::kFirstBytesCut);
    EXPECT_EQ(shownSite, "");
    EXPECT_FALSE(fs::exists(local));
}

// A site that answers every address with a picture (a DNS sinkhole's pixel server) is never current:
// without a local setup nothing is offered, the picture is named and nothing is kept; with a local setup of
// any size, the picture's own (which an earlier version may have kept as the setup) and a whole setup's, the
// check says what came and that the setup could not be checked, and the local file stays.
TEST_F(StartupCheck, ASiteThatAnswersWithAPictureIsNeverCurrent) {
    const navo::test::Body gif = navo::test::otherBodies().front();
    writeFileBytes(site / gif.name, gif.bytes);
    ASSERT_TRUE(server.startHttp(site));
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    const fs::path local = host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe";
    std::string shownSite;
    acceptOffers(shownSite);
    for (const char* folder : {"typed/gif/pixel.gif", "ranged/gif/pixel.gif"}) {
        SCOPED_TRACE(folder);
        navo::storeUpdateUrl(host.data.folders, address + "/" + folder + "/");
        const std::string from = address + "/" + folder + "/NQvz27-setup2.exe";
        const std::string came = navo::bodyInsteadOfSetup(navo::BodyKind::Picture, from);
        fs::remove_all(local.parent_path());
        fs::create_directories(local.parent_path());
        EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
                  navo::SetupCheck::NotOffered);
        EXPECT_EQ(shownSite, "");
        EXPECT_EQ(host.prompts.last().caption, "Hata...");
        EXPECT_EQ(host.prompts.last().text, toldAtStart(navo::withWhatWasKept(came, false), from));
        EXPECT_TRUE(fs::is_empty(local.parent_path()));
        for (const std::string& before : {gif.bytes, sample(3'200'000)}) {
            writeFileBytes(local, before);
            EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
                      navo::SetupCheck::Unchecked);
            EXPECT_EQ(host.prompts.last().caption, "Hata...");
            EXPECT_EQ(host.prompts.last().text, toldAtStart(navo::withSetupUnchecked(came), from));
            EXPECT_EQ(readFileBytes(local), before);
        }
    }
}

// A proxy that takes the question and never answers is named, not told as a failed connection.
TEST_F(StartupCheck, ASilentProxyIsNamed) {
    ASSERT_TRUE(server.startHttp(site));
    storeSite();
    navo::test::LocalServer silent;
    ASSERT_TRUE(silent.startSilent());
    const std::string silentAt = "127.0.0.1:" + std::to_string(silent.port());
    const navo::test::ScopedEnvironment environment(
        navo::test::withoutProxies({{"http_proxy", "http://" + silentAt}}));
    options.silenceLimit = seconds(1);
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::ConnectionFailed);
    EXPECT_EQ(host.prompts.last().caption, "Bağlantı hatası");
    EXPECT_EQ(host.prompts.last().text,
              "Proxy sunucusu (" + silentAt + ") ya da sunucu zamanında cevap vermedi.");
}

// A site that takes the question and then stays silent ends the check after the silence limit (the
// test site would answer after 20 s).
TEST_F(StartupCheck, ASilentSiteEndsTheCheckWithinTenSeconds) {
    ASSERT_TRUE(server.startHttp(site));
    navo::storeUpdateUrl(host.data.folders, "http://127.0.0.1:" + std::to_string(server.port()) + "/hang/");
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::ConnectionFailed);
    EXPECT_EQ(host.prompts.last().text, "Bağlantı başarısız...\n" + std::string(navo::kChangeUpdateAddress));
}

// A site that answers the question and then stays silent before the first bytes of the setup came says
// what a cut says: the setup was not checked and nothing changed (nothing was being downloaded).
TEST_F(StartupCheck, AStalledFirstBytesReadSaysNothingChanged) {
    ASSERT_TRUE(server.startHttp(site));
    navo::storeUpdateUrl(host.data.folders,
                         "http://127.0.0.1:" + std::to_string(server.port()) + "/stallget/");
    options.silenceLimit = seconds(1);
    std::string shownSite;
    acceptOffers(shownSite);
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::NotOffered);
    EXPECT_EQ(shownSite, "");
    EXPECT_EQ(host.prompts.last().text, navo::firstBytesSilent());
    EXPECT_FALSE(fs::exists(host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe"));
}

// A 502 that comes through a proxy is the proxy's: it is named; without a proxy it is the site's.
TEST_F(StartupCheck, AProxysBadGatewayIsNamedAsTheProxys) {
    ASSERT_TRUE(server.startHttp(site));
    const std::string at = "127.0.0.1:" + std::to_string(server.port());
    navo::storeUpdateUrl(host.data.folders, "http://" + at + "/deny502/");
    {
        const navo::test::ScopedEnvironment environment(
            navo::test::withoutProxies({{"http_proxy", "http://" + at}}));
        EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
                  navo::SetupCheck::ConnectionFailed);
        EXPECT_EQ(host.prompts.last().caption, "HTTP hatası 502");
        EXPECT_EQ(host.prompts.last().text,
                  "Proxy sunucusu (" + at + ") sunucudan geçerli bir cevap alamadı (HTTP 502).");
    }
    const navo::test::ScopedEnvironment environment(navo::test::withoutProxies());
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::ConnectionFailed);
    EXPECT_EQ(host.prompts.last().text.rfind(navo::httpStatusMessage(502), 0), 0u)
        << host.prompts.last().text;
}

// A site that answers the question with an error status was reached: the box names the status and
// what it means, as the update window's boxes do, not a failed connection.
TEST_F(StartupCheck, ASiteThatRefusesTheQuestionNamesItsStatus) {
    ASSERT_TRUE(server.startHttp(site));
    const struct {
        const char* folder;
        const char* caption;
        const char* text;
    } cases[] = {
        {"deny403", "HTTP hatası 403", "Sunucu bu dosyaya erişime izin vermedi."},
        {"deny500", "HTTP hatası 500", "Sunucuda bir hata oluştu; daha sonra yeniden deneyin."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        navo::storeUpdateUrl(host.data.folders,
                             "http://127.0.0.1:" + std::to_string(server.port()) + "/" + c.folder + "/");
        EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
                  navo::SetupCheck::ConnectionFailed);
        EXPECT_EQ(host.prompts.last().caption, c.caption);
        EXPECT_EQ(host.prompts.last().text, c.text + ("\n" + std::string(navo::kChangeUpdateAddress)));
    }
}

// A site that answers the question and then refuses to send the setup: the box is titled by the status,
// as the update window's boxes are, and nothing is offered.
TEST_F(StartupCheck, ARefusedReadIsTitledByItsStatus) {
    ASSERT_TRUE(server.startHttp(site));
    navo::storeUpdateUrl(host.data.folders, "http://127.0.0.1:" + std::to_string(server.port()) + "/get403/");
    std::string shownSite;
    acceptOffers(shownSite);
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::NotOffered);
    EXPECT_EQ(shownSite, "");
    EXPECT_EQ(host.prompts.last().caption, "HTTP hatası 403");
    EXPECT_EQ(host.prompts.last().text, "Sunucu bu dosyaya erişime izin vermedi; dosya alınmadı.");
    EXPECT_FALSE(fs::exists(host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe"));
}

// The address question stores only what the check uses as an address. A password typed into its box at
// once, a user name, a host without a dot, a bare scheme or a scheme the check does not speak is refused
// by name, the text selected for the next one and not quoted: nothing is stored, logged, looked up or
// connected to (the resolver stub notes every name asked, and answers each with the address of a server
// that notes every connection). Real addresses are taken, with a scheme or without, with an account, an
// IP address, localhost or a port, and one with a name is looked up and reached.
TEST_F(StartupCheck, TheAddressQuestionTakesOnlyAnAddressAndNothingTypedLeaves) {
    server.logRequestsTo(host.data.dir / "requests.log");
    ASSERT_TRUE(server.startHttp(site));
    const std::string port = std::to_string(server.port());
    const fs::path ini = host.data.folders.cSettingsFolder / "NAVO.INI";
    const navo::test::ScopedEnvironment noProxy(navo::test::withoutProxies());
    const navo::test::ResolverStub resolver;
    struct Refused {
        std::string typed;
        std::string message = std::string(navo::kNotAnUpdateAddress);
    };
    const Refused refused[] = {
        {"QX57"},                       // a password typed at once, as at every log-in
        {"TuMoKiZ?2004#"},              // one with the marks that end a host
        {"Parola2004!"},                // long enough to count as an address
        {"kullanici"},                  // a user name
        {"Sifre.2004"},                 // a dot, but no host: the last part is a number
        {"sunucu:" + port + "/files"},  // a host without a dot, with the server's port
        {"sunucu/guncelleme"},
        {"http://"},  // a bare scheme
        {"https:///files/x"},
        {"sftp://ornek.org/guncelleme"},  // a scheme the check does not speak

        {"-ornek.org/x"},
        {"ornek.org:99999/x", std::string(navo::kBadPort)},
        {"ornek.org:http/x", std::string(navo::kBadPort)},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.typed);
        const auto shown = host.prompts.messages.size();
        options.runDialog = [&](QDialog& d) {
            auto* ask = qobject_cast<navo::DLGSETUPDATEURL*>(&d);
            if (!ask) return 0;
            ask->edit()->setText(QString::fromStdString(r.typed));
            ask->PBSAVE();
            EXPECT_EQ(ask->edit()->text().toStdString(), r.typed);
            EXPECT_EQ(ask->edit()->selectedText().toStdString(), r.typed);
            EXPECT_NE(ask->result(), 1);
            ask->PBCLOSE();
            return ask->result();
        };
        EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
                  navo::SetupCheck::Cancelled);
        ASSERT_EQ(host.prompts.messages.size(), shown + 1);
        EXPECT_EQ(host.prompts.last().text, r.message);
        EXPECT_FALSE(fs::exists(ini));
        EXPECT_FALSE(fs::exists(log));
    }
    EXPECT_EQ(resolver.asked(), std::vector<std::string>{});
    EXPECT_EQ(server.requests(), std::vector<std::string>{});

    // Real addresses, stored as typed (trimmed, without trailing "/").
    for (const char* typed :
         {"https://ornek.org/guncelleme", "ornek.org/guncelleme", "ftp://ftp.ornek.org/pub",
          "http://192.168.1.10/kur", "192.168.1.10/kur", "localhost:8080/kur", "http://[::1]:8080/kur",
          "HTTP://upd:pw@Güncelleme.örnek.org:8080/x/", "upd:QX57@ornek.org"}) {
        SCOPED_TRACE(typed);
        fs::remove(ini);
        navo::DLGSETUPDATEURL ask(host.data.folders, host.prompts);
        ask.edit()->setText(QString::fromUtf8(typed));
        const auto shown = host.prompts.messages.size();
        ask.PBSAVE();
        EXPECT_EQ(ask.result(), 1);
        EXPECT_EQ(host.prompts.messages.size(), shown);
        EXPECT_EQ(navo::updateUrl(host.data.folders), navo::NOFORWARDSLASH(typed));
    }
    // An address by name is looked up and reached once the user says to connect: the stub and the server
    // see what would go out.
    fs::remove(ini);
    host.prompts.queue(navo::Answer::Yes);
    options.runDialog = [&port](QDialog& d) {
        auto* ask = qobject_cast<navo::DLGSETUPDATEURL*>(&d);
        if (!ask) return 0;
        ask->edit()->setText(QString::fromStdString("guncelleme.navo.test:" + port + "/files"));
        ask->PBSAVE();
        return ask->result();
    };
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Newer);
    ASSERT_FALSE(resolver.asked().empty());
    EXPECT_EQ(resolver.asked().front(), "guncelleme.navo.test");
    EXPECT_NE(server.requests(), std::vector<std::string>{});
}

// A stored text the address question would refuse (a password saved by an earlier version) is removed at
// the first start that reads it: the question shows the default site's address, selected, never the
// stored text; İptal stores nothing, and nothing is asked of anyone.
TEST_F(StartupCheck, AStoredTextThatIsNoAddressIsNeitherShownNorUsed) {
    const navo::test::ResolverStub resolver;
    const fs::path ini = host.data.folders.cSettingsFolder / "NAVO.INI";
    for (const char* stored : {"QX57", "Parola2004!", "kullanici", "sunucu:8080/x"}) {
        SCOPED_TRACE(stored);
        writeFileBytes(ini, std::string("[NQvz_Update]\r\nUpdateURL=") + stored + "\r\n");
        EXPECT_EQ(navo::offeredUpdateUrl(host.data.folders), navo::kDefaultUpdateUrl);
        std::string shown;
        std::string selected;
        options.runDialog = [&](QDialog& d) {
            if (auto* ask = qobject_cast<navo::DLGSETUPDATEURL*>(&d)) {
                shown = ask->edit()->text().toStdString();
                selected = ask->edit()->selectedText().toStdString();
            }
            return 0;
        };
        EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
                  navo::SetupCheck::Cancelled);
        EXPECT_EQ(shown, navo::kDefaultUpdateUrl);
        EXPECT_EQ(selected, navo::kDefaultUpdateUrl);
        EXPECT_EQ(readFileBytes(ini).find(stored), std::string::npos);
        EXPECT_EQ(navo::updateUrl(host.data.folders), "");
    }
    EXPECT_EQ(resolver.asked(), std::vector<std::string>{});
    // A stored address is shown as it is.
    navo::storeUpdateUrl(host.data.folders, "https://ornek.org/guncelleme/");
    EXPECT_EQ(navo::offeredUpdateUrl(host.data.folders), "https://ornek.org/guncelleme");
}

// Every file under `folder` that holds `text`, for a search of the home for a secret.
std::vector<std::string> filesHolding(const fs::path& folder, const std::string& text) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && readFileBytes(entry.path()).find(text) != std::string::npos)
            found.push_back(entry.path().string());
    return found;
}

// An address an earlier version stored, which no question or settings save of this version confirmed (a
// dotted password typed blind into the earlier address question among them), is asked about once before
// anything is looked up: Hayır, the default, removes it and nothing is asked of anyone; Evet connects,
// and the next start asks no more. An account the earlier version kept in clear in it is rewritten
// apart and enciphered at that first start, whatever the answer.
TEST_F(StartupCheck, AnEarlierVersionsAddressIsAskedAboutOnceBeforeItsFirstConnection) {
    server.acceptAccounts({"upd:Gizli5ecret"});
    server.logRequestsTo(host.data.dir / "requests.log");
    ASSERT_TRUE(server.startHttp(site));
    const navo::test::ScopedEnvironment noProxy(navo::test::withoutProxies());
    const navo::test::ResolverStub resolver;
    const std::string at = "127.0.0.1:" + std::to_string(server.port());
    const fs::path ini = host.data.folders.cSettingsFolder / "NAVO.INI";
    std::string shownSite;
    acceptOffers(shownSite);
    const auto storedByAnEarlierVersion = [&](const std::string& url) {
        writeFileBytes(ini, "[NQvz_Update]\r\nUpdateURL=" + url + "\r\n");
    };

    storedByAnEarlierVersion("Gizli.Parola");
    host.prompts.queue(navo::Answer::No);
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Cancelled);
    ASSERT_EQ(host.prompts.messages.size(), 1u);
    EXPECT_TRUE(host.prompts.last().asked);
    EXPECT_EQ(host.prompts.last().buttons, navo::Buttons::YesNoDefaultNo);
    EXPECT_EQ(host.prompts.last().text, "Gizli.Parola adresine bağlanılsın mı?");
    EXPECT_EQ(navo::updateUrl(host.data.folders), "");
    EXPECT_EQ(readFileBytes(ini).find("Gizli"), std::string::npos);
    EXPECT_EQ(resolver.asked(), std::vector<std::string>{});
    EXPECT_EQ(addressAsked, 0);

    storedByAnEarlierVersion("http://upd:Gizli5ecret@" + at + "/auth/");
    host.prompts.queue(navo::Answer::No);
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Cancelled);
    EXPECT_EQ(host.prompts.last().text, "http://" + at + "/auth adresine bağlanılsın mı?");
    EXPECT_EQ(navo::updateUrl(host.data.folders), "");
    EXPECT_EQ(server.requests(), std::vector<std::string>{});

    storedByAnEarlierVersion("http://upd:Gizli5ecret@" + at + "/auth/");
    host.prompts.queue(navo::Answer::Yes);
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Newer);
    EXPECT_EQ(readFileBytes(host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe"), sample(4000));
    EXPECT_EQ(readFileBytes(ini).find("Gizli5ecret"), std::string::npos);
    EXPECT_EQ(navo::updateUrl(host.data.folders), "http://upd:Gizli5ecret@" + at + "/auth");
    const auto told = host.prompts.messages.size();
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Current);
    for (auto i = told; i < host.prompts.messages.size(); ++i) EXPECT_FALSE(host.prompts.messages[i].asked);
}

// An account an earlier version stored in clear is rewritten apart, enciphered, at the first start that
// reads it, also when the address is then removed or the check goes no further; a stored "QX57" is
// removed, and the address question comes.
TEST_F(StartupCheck, AClearAccountIsRewrittenAtTheFirstStart) {
    const fs::path ini = host.data.folders.cSettingsFolder / "NAVO.INI";
    writeFileBytes(ini, "[NQvz_Update]\r\nUpdateURL=http://upd:Gizli5ecret@ornek.org/x\r\n");
    navo::confirmUpdateUrl(host.data.folders);  // the settings confirmed it: no question comes
    ASSERT_NE(readFileBytes(ini).find("Gizli5ecret"), std::string::npos);
    options.connectTimeout = seconds(1);
    const navo::test::ScopedEnvironment noProxy(navo::test::withoutProxies());
    const navo::test::ResolverStub resolver;
    navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options);
    EXPECT_EQ(filesHolding(host.data.dir.path(), "Gizli5ecret"), std::vector<std::string>{});
    EXPECT_EQ(navo::updateUrl(host.data.folders), "http://upd:Gizli5ecret@ornek.org/x");

    writeFileBytes(ini, "[NQvz_Update]\r\nUpdateURL=QX57\r\n");
    int asked = 0;
    options.runDialog = [&asked](QDialog& d) {
        asked += qobject_cast<navo::DLGSETUPDATEURL*>(&d) != nullptr;
        return 0;
    };
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(readFileBytes(ini).find("QX57"), std::string::npos);
}

// A start-up check that finds no setup in the address's folder (404), or a web page in its place, says where
// the address is changed, as a failed connection does, and quotes no address.
TEST_F(StartupCheck, AWrongFolderSaysWhereTheAddressIsChanged) {
    ASSERT_TRUE(server.startHttp(site));
    const std::string at = "127.0.0.1:" + std::to_string(server.port());
    std::string shownSite;
    acceptOffers(shownSite);
    navo::storeUpdateUrl(host.data.folders, "http://" + at + "/none/");
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::NoRemoteSetup);
    EXPECT_EQ(host.prompts.last().caption, "Uyarı...");
    EXPECT_EQ(host.prompts.last().text, "Güncelleme sitesinde NQvz27-setup2.exe kur dosyası yok.\n" +
                                            std::string(navo::kChangeUpdateAddress));
    navo::storeUpdateUrl(host.data.folders, "http://" + at + "/login/");
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::NotOffered);
    EXPECT_EQ(host.prompts.last().text,
              "Sunucu kurulum dosyası yerine bir web sayfası gönderdi; dosya alınmadı.\n" +
                  std::string(navo::kChangeUpdateAddress));
    for (const auto& m : host.prompts.messages) EXPECT_EQ(m.text.find(at), std::string::npos) << m.text;
}

// A log-in typed blind ("TALP", Tab, a password, Return) before the address question showed, the moment
// it shows, a second later and three seconds later reaches nothing: the question opens with nothing
// focused and takes no key for a moment, Tab never moves into its box, Return presses no button, and an
// Escape typed ahead closes nothing. Escape then ends it: nothing stored, logged, looked up or connected to.
TEST_F(StartupCheck, TheAddressQuestionTakesNoKeyTypedBlind) {
    server.logRequestsTo(host.data.dir / "requests.log");
    ASSERT_TRUE(server.startHttp(site));
    const navo::test::ScopedEnvironment noProxy(navo::test::withoutProxies());
    const navo::test::ResolverStub resolver;
    const fs::path ini = host.data.folders.cSettingsFolder / "NAVO.INI";
    const auto typeBlind = [](QWidget& window) {
        const auto target = [&window] {
            QWidget* focused = QApplication::focusWidget();
            return focused ? focused : &window;
        };
        QTest::keyClicks(target(), "TALP");
        QTest::keyClick(target(), Qt::Key_Tab);
        QTest::keyClicks(target(), "Gizli.Parola");
        QTest::keyClick(target(), Qt::Key_Return);
    };
    bool asked = false;
    options.runDialog = [&](QDialog& d) {
        auto* ask = qobject_cast<navo::DLGSETUPDATEURL*>(&d);
        if (!ask) return 0;
        asked = true;
        // Keys on their way before it showed.
        for (const char c : std::string("TALP\tGizli.Parola\r")) {
            int key = QChar(c).toUpper().unicode();
            if (c == '\t') key = Qt::Key_Tab;
            if (c == '\r') key = Qt::Key_Return;
            QCoreApplication::postEvent(ask,
                                        new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
        }
        ask->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ask));
        typeBlind(*ask);
        QTest::keyClick(ask, Qt::Key_Escape);
        EXPECT_TRUE(ask->isVisible());
        for (const int wait : {1000, 2000}) {
            QTest::qWait(wait);
            EXPECT_TRUE(ask->takesKeys());
            typeBlind(*ask);
            EXPECT_TRUE(ask->isVisible());
        }
        EXPECT_EQ(ask->edit()->text().toStdString(), navo::kDefaultUpdateUrl);
        EXPECT_FALSE(ask->edit()->hasFocus());
        for (const auto* button : ask->findChildren<QPushButton*>()) EXPECT_FALSE(button->isDefault());
        QTimer::singleShot(0, ask, [ask] { QTest::keyClick(ask, Qt::Key_Escape); });
        return ask->exec();
    };
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Cancelled);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(fs::exists(ini));
    EXPECT_FALSE(fs::exists(log));
    EXPECT_TRUE(host.prompts.messages.empty());
    EXPECT_EQ(resolver.asked(), std::vector<std::string>{});
    EXPECT_EQ(server.requests(), std::vector<std::string>{});
}

// Text reaches the address question's box after a click into it or Alt+D, and goes through the address
// rule: a password with a mark that ends a host is refused unquoted, Return stores nothing, Alt+K
// stores a real address. An address typed there is not used at this start unless the question "...
// adresine bağlanılsın mı?" (Hayır the default) is answered Evet: Hayır asks nothing of any site, and
// the next start uses it. The account typed into it is in no file of the home in clear.
TEST_F(StartupCheck, TheAddressQuestionTakesTextAfterAClickAndAsksBeforeItConnects) {
    server.acceptAccounts({"upd:Gizli5ecret"});
    server.logRequestsTo(host.data.dir / "requests.log");
    ASSERT_TRUE(server.startHttp(site));
    const navo::test::ScopedEnvironment noProxy(navo::test::withoutProxies());
    const navo::test::ResolverStub resolver;
    const std::string port = std::to_string(server.port());
    const fs::path ini = host.data.folders.cSettingsFolder / "NAVO.INI";
    options.runDialog = [&](QDialog& d) {
        auto* ask = qobject_cast<navo::DLGSETUPDATEURL*>(&d);
        if (!ask) return d.exec();
        ask->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ask));
        ask->takeKeys();
        QTest::mouseClick(ask->edit(), Qt::LeftButton);
        EXPECT_TRUE(ask->edit()->hasFocus());
        QTest::keyClick(ask->edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ask->edit(), "Gizli.Parola#2024");
        QTest::keyClick(ask->edit(), Qt::Key_Return);
        EXPECT_TRUE(ask->isVisible());
        EXPECT_TRUE(host.prompts.messages.empty());
        // A button's key presses it after its animated click.
        QTest::keyClick(ask->edit(), Qt::Key_K, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return host.prompts.messages.size() == 1; }));
        EXPECT_TRUE(ask->isVisible());
        EXPECT_FALSE(fs::exists(ini));
        // Alt+D: the box with its text selected, which the typed address replaces.
        ask->edit()->deselect();
        QTest::keyClick(ask, Qt::Key_D, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([ask] { return ask->edit()->hasSelectedText(); }));
        EXPECT_TRUE(ask->edit()->hasFocus());
        EXPECT_EQ(ask->edit()->selectedText(), ask->edit()->text());
        QTest::keyClicks(ask->edit(),
                         QString::fromStdString("http://upd:Gizli5ecret@127.0.0.1:" + port + "/auth/"));
        QTest::keyClick(ask->edit(), Qt::Key_K, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([ask] { return !ask->isVisible(); }));
        return ask->result();
    };
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Cancelled);
    ASSERT_EQ(host.prompts.messages.size(), 2u);
    EXPECT_EQ(host.prompts.messages[0].text.rfind("Geçersiz sunucu adresi.\n", 0), 0u);
    EXPECT_EQ(host.prompts.messages[0].text.find("Gizli"), std::string::npos);
    EXPECT_TRUE(host.prompts.messages[1].asked);
    EXPECT_EQ(host.prompts.messages[1].buttons, navo::Buttons::YesNoDefaultNo);
    EXPECT_EQ(host.prompts.messages[1].text, "http://127.0.0.1:" + port + "/auth adresine bağlanılsın mı?");
    EXPECT_EQ(server.requests(), std::vector<std::string>{});
    EXPECT_EQ(resolver.asked(), std::vector<std::string>{});
    EXPECT_EQ(navo::updateUrl(host.data.folders), "http://upd:Gizli5ecret@127.0.0.1:" + port + "/auth");

    // The next start uses it without a question, its account reaching the site and no file.
    std::string shownSite;
    acceptOffers(shownSite);
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Newer);
    EXPECT_EQ(addressAsked, 0);
    EXPECT_EQ(readFileBytes(host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe"), sample(4000));
    EXPECT_EQ(filesHolding(host.data.dir.path(), "Gizli5ecret"), std::vector<std::string>{});
}

// The download offer defaults to Hayır, and for a moment after it shows takes no answer: Return, Space,
// Escape and the buttons' letters typed before it showed do nothing. Then Return says Hayır, and the
// local setup stays.
TEST_F(StartupCheck, TheDownloadOfferDefaultsToNoAndTakesNoKeyTypedAhead) {
    ASSERT_TRUE(server.startHttp(site));
    storeSite();
    const fs::path local = host.data.dir / "NVT-Setup" / "NQvz27-setup2.exe";
    fs::create_directories(local.parent_path());
    writeFileBytes(local, "older and smaller");
    options.answerDelay = hours(1);  // the test lets it answer
    bool asked = false;
    options.runDialog = [&asked](QDialog& d) {
        auto* copy = qobject_cast<navo::COPYNEWDLL*>(&d);
        if (!copy) return d.exec();
        asked = true;
        auto* yes = copy->findChild<QPushButton*>("PBYES");
        auto* no = copy->findChild<QPushButton*>("PBNO");
        EXPECT_TRUE(no->isDefault());
        EXPECT_FALSE(yes->isDefault());
        copy->show();
        for (const auto& key :
             {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::NoModifier},
              std::pair{Qt::Key_Space, Qt::NoModifier}, std::pair{Qt::Key_E, Qt::AltModifier},
              std::pair{Qt::Key_H, Qt::AltModifier}, std::pair{Qt::Key_Escape, Qt::NoModifier}}) {
            QTest::keyClick(copy, key.first, key.second);
        }
        EXPECT_TRUE(copy->isVisible());
        EXPECT_FALSE(copy->downloading());
        EXPECT_FALSE(copy->takesAnswers());
        copy->takeAnswers();
        EXPECT_TRUE(yes->isEnabled());
        EXPECT_EQ(copy->focusWidget(), static_cast<QWidget*>(no));
        QTimer::singleShot(0, copy, [copy] { QTest::keyClick(copy, Qt::Key_Return); });
        return copy->exec();
    };
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Newer);
    EXPECT_TRUE(asked);
    EXPECT_EQ(readFileBytes(local), "older and smaller");
}

TEST_F(StartupCheck, AsksForTheAddressAndReportsADeadSite) {
    ASSERT_TRUE(server.startHttp(site));
    const int port = server.port();
    server.stop();
    options.runDialog = [port](QDialog& d) {
        if (auto* ask = qobject_cast<navo::DLGSETUPDATEURL*>(&d)) {
            EXPECT_EQ(ask->edit()->text().toStdString(), navo::kDefaultUpdateUrl);
            ask->edit()->setText(QString(" http://127.0.0.1:%1/files// ").arg(port));
            ask->PBSAVE();
            return d.result();
        }
        return 0;
    };
    // The typed address is used at this start only after the question, answered Evet.
    host.prompts.queue(navo::Answer::Yes);
    const auto started = steady_clock::now();
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::ConnectionFailed);
    EXPECT_LT(steady_clock::now() - started, seconds(15));
    const auto& question = host.prompts.messages[host.prompts.messages.size() - 2];
    EXPECT_TRUE(question.asked);
    EXPECT_EQ(question.buttons, navo::Buttons::YesNoDefaultNo);
    EXPECT_EQ(question.text, "http://127.0.0.1:" + std::to_string(port) + "/files adresine bağlanılsın mı?");
    EXPECT_EQ(host.prompts.last().text, "Bağlantı başarısız...\n" + std::string(navo::kChangeUpdateAddress));
    EXPECT_EQ(navo::updateUrl(host.data.folders), "http://127.0.0.1:" + std::to_string(port) + "/files");

    // Cancelling the address question ends the check with nothing asked of any site.
    fs::remove(host.data.folders.cSettingsFolder / "NAVO.INI");
    options.runDialog = [](QDialog&) { return 0; };
    const auto shown = host.prompts.messages.size();
    EXPECT_EQ(navo::BRINGINFILESFROMWEB(host.data.folders, host.prompts, nullptr, options),
              navo::SetupCheck::Cancelled);
    EXPECT_EQ(host.prompts.messages.size(), shown);
}

}  // namespace
