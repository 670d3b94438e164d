// Every reader of a file that a user or a damaged installation can put in the program's way, over the
// kinds of file that are no settings or table file at all: a folder, a FIFO (whose open would wait for
// a writer for ever), a link to one, a link to an endless device and a file far larger than any the
// reader needs. Each must refuse at once, change nothing and leave the thing as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/common/regular_file.h"
#include "core/db/array_server.h"
#include "core/library/matrix_backup.h"
#include "core/nutrition/nasem/nasem_sample_file.h"
#include "core/nutrition/nrc/nrc_sample_file.h"
#include "core/platform/ini_file.h"
#include "core/platform/private_profile.h"
#include "core/platform/registry.h"
#include "core/platform/special_folders.h"
#include "core/update/update_settings.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

enum class Kind { Folder, Fifo, LinkToFifo, LinkToEndlessDevice, Huge };

const Kind kKinds[] = {Kind::Folder, Kind::Fifo, Kind::LinkToFifo, Kind::LinkToEndlessDevice, Kind::Huge};

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Folder:
            return "folder";
        case Kind::Fifo:
            return "FIFO";
        case Kind::LinkToFifo:
            return "link to a FIFO";
        case Kind::LinkToEndlessDevice:
            return "link to /dev/zero";
        case Kind::Huge:
            return "sparse file of 1 GB";
    }
    return "";
}

// Puts a thing of `kind` at `path`.
void make(Kind kind, const fs::path& path) {
    switch (kind) {
        case Kind::Folder:
            fs::create_directory(path);
            break;
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Kind::LinkToFifo: {
            const fs::path fifo = path.string() + ".fifo";
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
            fs::create_symlink(fifo, path);
            break;
        }
        case Kind::LinkToEndlessDevice:
            fs::create_symlink("/dev/zero", path);
            break;
        case Kind::Huge: {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::ftruncate(fd, 1ll << 30), 0);
            ::close(fd);
            break;
        }
    }
}

// What a thing is, to see that a refused write left it as it was.
fs::file_type typeOf(const fs::path& path) {
    return fs::symlink_status(path).type();
}

struct Reader {
    const char* name;
    const char* fileName;
    // Reads (and where the reader writes, writes) the file; true when every call refused it.
    std::function<bool(const fs::path&)> refuses;
};

const Reader kReaders[] = {
    {"INI engine", "AYAR.INI",
     [](const fs::path& f) {
         return readProfileString(f, "S", "K", "yok") == "yok" && profileKeys(f, "S").empty() &&
                !writeProfileString(f, "S", "K", "v") && !profileFileProblem(f).empty();
     }},
    {"IniFile", "AYAR.INI",
     [](const fs::path& f) {
         IniFile ini(f.string());
         return ini.getString("S", "K").empty() && ini.getSection("S").empty() && !ini.setInt("S", "K", 1);
     }},
    {"update settings", "NVTFTP.INI",
     [](const fs::path& f) {
         return GETFTPSETUP(f) == FtpSetup{} && GETUNBUFFEREDINISTRING("FTP", "USER", f).empty() &&
                !SETFTPSETUP(f, {"a", "b", "c", "d", "e", "0"}) &&
                !PUTINISTRING("NQvz_Update", "UpdateURL", f, "x");
     }},
    {"key/value store", "registry.ini",
     [](const fs::path& f) {
         CLASS_HKLM store(f);
         const bool read =
             store.GETSTRING("SOFTWARE", "A").empty() && store.LASTERROR() == regerr::kAccessDenied;
         return read && store.WRITESTRING("SOFTWARE", "A", "b") != regerr::kSuccess;
     }},
    {"table text import", "TABLO.TXT",
     [](const fs::path& f) {
         ArrayServer sdf({{"A", 'C', 4, 0}}, {});
         ArrayServer csv({{"A", 'C', 4, 0}}, {});
         return !sdf.appendSdf(f) && !sdf.importError().empty() && !csv.appendDelimited(f) &&
                csv.recCount() == 0;
     }},
    {".MAK reader", "ORNEK.MAK",
     [](const fs::path& f) { return std::holds_alternative<SampleFileError>(readSampleFile(f)); }},
    {".NSM reader", "ORNEK.NSM",
     [](const fs::path& f) { return std::holds_alternative<std::string>(readNasemSampleFile(f)); }},
    {"library backup stamp", "MATKUMAD7.DBF.yedek",
     [](const fs::path& f) { return !readBackupStamp(f.parent_path(), "MATKUMAD7.DBF").has_value(); }},
    {"desktop folder names", "user-dirs.dirs",
     [](const fs::path& f) {
         const fs::path home = f.parent_path();
         const Environment env = [&](std::string_view name) -> std::optional<std::string> {
             if (name == "HOME") return home.string();
             if (name == "XDG_CONFIG_HOME") return home.string();
             return std::nullopt;
         };
         return documentsFolder(env) == home / "Documents";
     }},
};

TEST(HostileFiles, EveryReaderRefusesWhatIsNoRegularFileAtOnce) {
    for (const auto& reader : kReaders) {
        for (const Kind kind : kKinds) {
            test::TempDir dir;
            const fs::path file = dir / reader.fileName;
            make(kind, file);
            const auto before = typeOf(file);
            EXPECT_TRUE(reader.refuses(file)) << reader.name << " on a " << kindName(kind);
            EXPECT_EQ(typeOf(file), before) << reader.name << " on a " << kindName(kind);
        }
    }
}

TEST(HostileFiles, RegularFileReadsWithinItsLimitAndNamesWhatItRefuses) {
    test::TempDir dir;
    const fs::path file = dir / "a.txt";
    {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_EQ(::write(fd, "12345", 5), 5);
        ::close(fd);
    }
    EXPECT_EQ(readRegularFile(file, 5).bytes, "12345");
    EXPECT_EQ(readRegularFile(file, 4).status, RegularFileStatus::TooLarge);
    EXPECT_EQ(readRegularFile(dir / "yok", 5).status, RegularFileStatus::Missing);
    EXPECT_EQ(readRegularFile(dir.path(), 5).status, RegularFileStatus::NotRegular);
    EXPECT_EQ(readRegularFile("/dev/null", 5).status, RegularFileStatus::NotRegular);
    EXPECT_NE(regularFileProblem(RegularFileStatus::NotRegular, 5).find("bir dosya değil"),
              std::string::npos);
    EXPECT_NE(regularFileProblem(RegularFileStatus::TooLarge, 5).find("çok büyük"), std::string::npos);
}

}  // namespace
}  // namespace navo
