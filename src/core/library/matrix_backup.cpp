#include "core/library/matrix_backup.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/common/progress.h"
#include "core/common/regular_file.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/db/dbf_table.h"
#include "core/library/library_change.h"
#include "core/library/pair_check.h"
#include "core/library/reference_matrix.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// The file of that name in the folder, in whatever letter case it is stored.
fs::path fileIn(const fs::path& folder, std::string_view name) {
    return findFileNoCase(folder, name).value_or(folder / name);
}

// The notice "İşlemler yürütülüyor..." while the tables are copied: shown once the checks have passed,
// taken away before any message and on every way out.
class WorkingNotice {
  public:
    explicit WorkingNotice(Progress* notice) : notice_(notice) {
        if (notice_) notice_->open("İşlem Mesajı...", "İşlemler yürütülüyor. Lütfen Bekleyiniz...", false);
    }
    ~WorkingNotice() { close(); }
    WorkingNotice(const WorkingNotice&) = delete;
    WorkingNotice& operator=(const WorkingNotice&) = delete;
    void close() {
        if (notice_) notice_->close();
        notice_ = nullptr;
    }

  private:
    Progress* notice_;
};

constexpr std::string_view kFarmLine = "İşletme: ";
constexpr std::string_view kTimeLine = "Tarih: ";

std::string stampTime(const std::tm& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                  t.tm_hour, t.tm_min);
    return text;
}

std::optional<std::tm> parseStampTime(const std::string& text) {
    std::tm t{};
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    // "dd.mm.yyyy hh:mm", as the stamp is written; blanks before a number are passed over.
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    const auto number = [&](int& value, char after) {
        while (at < end && *at == ' ') ++at;
        const auto read = std::from_chars(at, end, value);
        if (read.ec != std::errc{}) return false;
        at = read.ptr;
        if (after == 0) return true;
        if (at == end || *at != after) return false;
        ++at;
        return true;
    };
    if (!number(day, '.') || !number(month, '.') || !number(year, ' ') || !number(hour, ':') ||
        !number(minute, 0))
        return std::nullopt;
    t.tm_mday = day;
    t.tm_mon = month - 1;
    t.tm_year = year - 1900;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

bool sameFarm(std::string_view a, std::string_view b) {
    return TRUPPERQV(trimText(a)) == TRUPPERQV(trimText(b));
}

// Asks before a backup replaces one that is not the farm's own earlier backup: one of another farm, one
// without a stamp, which may be anyone's, or one whose change could not be ended (`unfinished`). True to
// go on.
bool mayReplaceBackup(Prompter& prompter, const fs::path& target, const LibraryLayout& layout,
                      const BackupStamp& stamp, const std::string& unfinished) {
    if (!unfinished.empty())
        return prompter.ask(
                   MessageKind::Warning, "Uyarı...",
                   unfinished + "\n\nYeni yedek iki tabloyu birlikte yazarak bunun yerine geçsin mi?",
                   Buttons::YesNoDefaultNo) == Answer::Yes;
    std::error_code ec;
    if (!fs::exists(fileIn(target, layout.matrixFile), ec) &&
        !fs::exists(fileIn(target, layout.descFile), ec))
        return true;
    const auto old = readBackupStamp(target, layout.matrixFile);
    if (old && !stamp.farmCode.empty() && sameFarm(old->farmCode, stamp.farmCode)) return true;
    const std::string question =
        old ? "Klasördeki \"" + old->farmCode + "\" işletmesinin " + stampTime(old->taken) +
                  " tarihli yedeğinin üzerine yazılsın mı?"
            : "Klasördeki yedeğin hangi işletmeden ne zaman alındığı bilinmiyor.\n\nÜzerine yazılsın mı?";
    return prompter.ask(MessageKind::Warning, "Uyarı...", question, Buttons::YesNoDefaultNo) == Answer::Yes;
}

// The holds of a copy of the pair from one folder into another: the target held for a change from the
// first look at it to the end; the source, once a change of it that a crash interrupted is ended, held
// against other programs' changes until it is copied. Nothing, after a message, when either is held
// elsewhere or an interrupted change of the source could not be ended. One of the target that could not
// be ended is left for the copy to replace, with the user's word (`unfinished` says what it is).
struct CopyHolds {
    LibraryHold target, source;
    std::string unfinished;
};
std::optional<CopyHolds> holdForCopy(Prompter& prompter, LibraryType type, const fs::path& source,
                                     const fs::path& target) {
    CopyHolds holds{LibraryHold::take(target, type, LibraryHold::Kind::Change), {}, {}};
    if (!holdAvailable(prompter, holds.target) ||
        !endUnfinishedChange(prompter, holds.target, &holds.unfinished) ||
        !endUnfinishedChange(prompter, source, type))
        return std::nullopt;
    holds.source = LibraryHold::take(source, type, LibraryHold::Kind::Read);
    if (!holdAvailable(prompter, holds.source)) return std::nullopt;
    return holds;
}

// The farm's tables held open exclusively by a restore, from its first look to its end: no window of
// another program has them open while they are replaced, and none opens them before the new ones are in
// place. A table that another program has open (a feed picker, the matrix editor) is named instead, and
// the restore is refused: the pair's hold does not see an open, and replacing a table under a window
// that shows it would lose what that window writes back. A table that is missing or cannot be read
// (damaged: what a restore is for) is not held.
class FarmTablesHeld {
  public:
    // Nothing held and the refusal's text when another program has a table open.
    std::optional<std::string> take(const fs::path& farmFolder, const LibraryLayout& layout) {
        for (std::size_t i = 0; i < tables_.size(); ++i) {
            const std::string_view name = i == 0 ? layout.matrixFile : layout.descFile;
            const auto file = findFileNoCase(farmFolder, name);
            std::error_code ec;
            if (!file || !fs::is_regular_file(*file, ec)) continue;
            tables_[i].setLimits(kLibraryTableLimits);
            if (tables_[i].open(*file, DbShare::Exclusive, DbAccess::ReadOnly)) continue;
            if (tables_[i].status() && tables_[i].status()->fault == DbFault::InUse) {
                for (DbfTable& t : tables_) t.close();
                return tableOpenElsewhereText(name, farmFolder) +
                       "\n\nYedek geri yüklenmedi; işletmenin dosyaları değiştirilmedi.";
            }
        }
        return std::nullopt;
    }

  private:
    std::array<DbfTable, 2> tables_;
};

// What came of a change, told where it failed: which table could not be copied and why, or that the
// next open ends a change that could not be undone. True when it was made.
bool reportChange(Prompter& prompter, WorkingNotice& working, LibraryType type, ChangeOutcome outcome,
                  const std::string& why) {
    if (outcome == ChangeOutcome::Done) return true;
    working.close();
    const std::string text = outcome == ChangeOutcome::Pending ? pendingChangeText(type)
                                                               : std::string(libraryLayout(type).matrixFile) +
                                                                     " Veritabanı dosyası kopyalanamadı...";
    ERRMESS(prompter, std::nullopt, why.empty() ? text : text + "\n\n" + why);
    return false;
}

}  // namespace

std::string backupDoneText(std::string_view type, const fs::path& target) {
    const auto library = libraryTypeOfText(type);
    const LibraryLayout& layout = libraryLayout(library.value_or(LibraryType::NQVZ27));
    return std::string(layout.matrixFile) + " ve " + std::string(layout.descFile) + " dosyaları '" +
           target.string() + "' dizinine yedeklendi. Yedekleme tamamlandı.";
}

std::string restoreDoneText(std::string_view type, const fs::path& source) {
    const auto library = libraryTypeOfText(type);
    const LibraryLayout& layout = libraryLayout(library.value_or(LibraryType::NQVZ27));
    return std::string(layout.matrixFile) + " ve " + std::string(layout.descFile) + " dosyaları '" +
           source.string() + "' dizinindeki yedekten geri yüklendi. Geri yükleme tamamlandı.";
}

fs::path backupStampPath(const fs::path& folder, std::string_view matrixTable) {
    return backupStampName(folder / matrixTable);
}

std::optional<BackupStamp> readBackupStamp(const fs::path& folder, std::string_view matrixTable) {
    // The stamp is two short lines; a folder, FIFO or huge file in its place is no stamp.
    constexpr std::uint64_t kStampMaxBytes = 64 * 1024;
    const RegularFileRead read = readRegularFile(backupStampPath(folder, matrixTable), kStampMaxBytes);
    if (!read.ok()) return std::nullopt;
    std::istringstream in(read.bytes);
    BackupStamp stamp;
    bool timed = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with(kFarmLine)) stamp.farmCode = trimText(line.substr(kFarmLine.size()));
        if (line.starts_with(kTimeLine)) {
            if (const auto t = parseStampTime(line.substr(kTimeLine.size()))) {
                stamp.taken = *t;
                timed = true;
            }
        }
    }
    if (stamp.farmCode.empty() || !timed) return std::nullopt;
    return stamp;
}

BackupStamp backupStampNow(std::string farmCode) {
    BackupStamp stamp{std::move(farmCode), {}};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &stamp.taken);
    return stamp;
}

bool backupMatrix(Prompter& prompter, std::string_view type, const fs::path& farmFolder,
                  const fs::path& target, Progress* notice, const BackupStamp& stamp,
                  const ChangeFault& fault) {
    const auto library = libraryTypeOfText(type);
    if (!library || target.empty()) return false;
    const LibraryLayout& layout = libraryLayout(*library);
    if (samePath(target, farmFolder)) {
        prompter.show(MessageKind::Information, "Dikkat...", "Farklı bir sürücü/klasör seçilmedi...");
        return false;
    }
    std::error_code ec;
    fs::create_directories(target, ec);
    // The backup there is held from the first look at it (its stamp) to the end of the change.
    const auto holds = holdForCopy(prompter, *library, farmFolder, target);
    if (!holds) return false;
    std::vector<ChangedFile> files;
    for (std::string_view name : {layout.matrixFile, layout.descFile}) {
        const fs::path from = fileIn(farmFolder, name);
        if (!fs::exists(from, ec)) {
            ERRMESS(prompter, std::nullopt, std::string(name) + " Veritabanı dosyası bulunamadı...");
            return false;
        }
        files.push_back(ChangedFile::copy(fileIn(target, name), from));
    }
    // A pair whose tables disagree is never backed up: it would replace a good backup with a mixed one.
    if (const auto refused = libraryPairRefusal(
            farmFolder, *library, nullptr, nullptr,
            "Yedek alınmadı; klasördeki önceki yedek değiştirilmedi. Kütüphaneyi yedekten yeniden yükleyiniz "
            "(Matris İşlemleri > Yedekten Al).")) {
        ERRMESS(prompter, std::nullopt, *refused);
        return false;
    }
    if (!mayReplaceBackup(prompter, target, layout, stamp, holds->unfinished)) return false;
    WorkingNotice working(notice);
    // The stamp changes with the pair, so that an older stamp never stays beside new tables: a backup
    // without a farm removes it.
    const fs::path stampFile = backupStampPath(target, layout.matrixFile);
    if (stamp.farmCode.empty()) {
        files.push_back(ChangedFile::remove(stampFile));
    } else {
        std::ostringstream text;
        text << kFarmLine << stamp.farmCode << "\r\n" << kTimeLine << stampTime(stamp.taken) << "\r\n";
        files.push_back(ChangedFile::write(stampFile, text.str()));
    }
    std::string why;
    const ChangeOutcome outcome = changeLibraryFiles(holds->target, files, fault, &why);
    return reportChange(prompter, working, *library, outcome, why);
}

bool restoreMatrix(Prompter& prompter, std::string_view type, const fs::path& farmFolder,
                   const fs::path& source, Progress* notice, std::string_view currentFarm,
                   const ChangeFault& fault) {
    const auto library = libraryTypeOfText(type);
    if (!library || source.empty()) return false;
    const LibraryLayout& layout = libraryLayout(*library);
    if (samePath(source, farmFolder)) {
        prompter.show(MessageKind::Information, "Uyarı...", "Farklı bir sürücü/klasör seçilmedi...");
        return false;
    }
    // The backup is held from the first look at it: what the question names is what is copied.
    const auto holds = holdForCopy(prompter, *library, source, farmFolder);
    if (!holds) return false;
    FarmTablesHeld opened;
    if (const auto inUse = opened.take(farmFolder, layout)) {
        ERRMESS(prompter, std::nullopt, *inUse);
        return false;
    }
    std::error_code ec;
    std::array<fs::path, 2> from;
    const std::array<std::string_view, 2> tables{layout.matrixFile, layout.descFile};
    for (std::size_t i = 0; i < 2; ++i) {
        from[i] = fileIn(source, tables[i]);
        if (!fs::is_regular_file(from[i], ec)) {
            ERRMESS(prompter, std::nullopt,
                    std::string(tables[i]) + " Veritabanı dosyası seçilen dizinde yok...");
            return false;
        }
    }
    // A backup whose tables disagree would install a mixed pair: refused before the question.
    if (const auto refused =
            libraryPairRefusal(source, *library, nullptr, nullptr,
                               "Yedek geri yüklenmedi; işletmenin dosyaları değiştirilmedi. Başka bir yedek "
                               "seçiniz.")) {
        ERRMESS(prompter, std::nullopt, *refused);
        return false;
    }
    const auto stamp = readBackupStamp(source, layout.matrixFile);
    std::string question = std::string(tables[0]) + " ve " + std::string(tables[1]) +
                           " dosyaları yedekteki dosyalarla değiştirilecek!";
    if (stamp)
        question += "\n\nYedek \"" + stamp->farmCode + "\" işletmesinde " + stampTime(stamp->taken) +
                    " tarihinde alınmış.";
    if (!holds->unfinished.empty())
        question += "\n\n" + holds->unfinished +
                    "\n\nGeri yükleme iki tabloyu birlikte yerine koyarak bu değişikliğin yerine geçer.";
    question += "\n\nDevam edilsin mi?";
    if (prompter.ask(MessageKind::Question, "Uyarı...", question, Buttons::YesNoDefaultNo) != Answer::Yes)
        return false;
    // Another farm's library replaces this farm's only when the user says so a second time.
    if (stamp && !currentFarm.empty() && !sameFarm(stamp->farmCode, currentFarm)) {
        const std::string other =
            "Bu yedek başka bir işletmenin (\"" + stamp->farmCode + "\") kütüphanesidir!\n\n\"" +
            std::string(currentFarm) +
            "\" işletmesinin kütüphanesi onunla değiştirilecek.\n\nYine de devam edilsin mi?";
        if (prompter.ask(MessageKind::Warning, "Dikkat...", other, Buttons::YesNoDefaultNo) != Answer::Yes)
            return false;
    }

    WorkingNotice working(notice);
    // Both copies are made beside the farm's tables before either is replaced, and a crash at any step
    // leaves the old pair or the new one (changeLibraryFiles).
    std::string why;
    const ChangeOutcome outcome =
        changeLibraryFiles(holds->target,
                           {ChangedFile::copy(fileIn(farmFolder, tables[0]), from[0]),
                            ChangedFile::copy(fileIn(farmFolder, tables[1]), from[1])},
                           fault, &why);
    return reportChange(prompter, working, *library, outcome, why);
}

}  // namespace navo
