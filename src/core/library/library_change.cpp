#include "core/library/library_change.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/common/regular_file.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/library/reference_matrix.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// How a file takes part in a change.
enum class Part { Replaced, Made, Removed };

struct Entry {
    fs::path file;
    Part part = Part::Replaced;
};

// A change as its journal names it.
struct Journal {
    std::vector<Entry> entries;
    bool undo = false;  // the change is being undone
};

// The journal's lines: first "/dosya <n>", the number of files it names; then a file's name alone for a
// file that is replaced (all that the journals of earlier versions hold), "/yeni <name>" for a file the
// change makes, "/sil <name>" for one it removes; a line "/geri" once the change is being undone; and a
// last line "/son". No file name holds a "/". A journal without its first line was written by an
// earlier version, which wrote neither the count nor the last line.
constexpr std::string_view kCountLine = "/dosya ";
constexpr std::string_view kMadeLine = "/yeni ";
constexpr std::string_view kRemovedLine = "/sil ";
constexpr std::string_view kUndoLine = "/geri";
constexpr std::string_view kEndLine = "/son";
constexpr std::uint64_t kJournalMaxBytes = 64 * 1024;

constexpr std::string_view kJournalAdvice =
    "Dosyalara dokunulmadı. Kütüphaneyi yedekten yeniden yükleyiniz (Matris İşlemleri > Yedekten Al); "
    "bu bir yedek klasörüyse yedeği yeniden alınız. Bu kaydı elle silmek eski ve yeni tabloları "
    "karıştırabilir.";

constexpr std::string_view kLeftoversAdvice =
    "Dosyalara dokunulmadı. Kütüphaneyi yedekten yeniden yükleyiniz (Matris İşlemleri > Yedekten Al); bu "
    "bir yedek klasörüyse yedeği yeniden alınız. Bu dosyaları elle silmek değiştirilen bir tabloyu "
    "kaybettirebilir.";

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(p, ec));
}

// The file of that name in the folder, in whatever letter case it is stored.
fs::path fileIn(const fs::path& folder, std::string_view name) {
    return findFileNoCase(folder, name).value_or(folder / name);
}

// The files a change of a library type may touch in a folder, as stored.
struct ChangeFiles {
    fs::path matrix, desc, stamp;
    explicit ChangeFiles(const fs::path& folder, const LibraryLayout& layout)
        : matrix(fileIn(folder, layout.matrixFile)),
          desc(fileIn(folder, layout.descFile)),
          stamp(backupStampName(folder / layout.matrixFile)) {}
};

// The mode of a new file that takes the place of `file`: the old file's, else the usual one.
mode_t modeReplacing(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : kSharedFileMode;
}

std::string journalText(const std::vector<Entry>& entries, bool undo) {
    std::string text = std::string(kCountLine) + std::to_string(entries.size()) + "\n";
    for (const Entry& e : entries) {
        if (e.part == Part::Made) text += kMadeLine;
        if (e.part == Part::Removed) text += kRemovedLine;
        text += e.file.filename().string() + "\n";
    }
    if (undo) text += std::string(kUndoLine) + "\n";
    return text + std::string(kEndLine) + "\n";
}

// What a journal found on the disk holds, checked against the change it may describe.
struct JournalRead {
    enum class State {
        Whole,       // to be obeyed
        Incomplete,  // cut short, or naming one table alone: obeyed by no one; rolled back at most
        Refused      // not a journal of this change: nothing is touched
    };
    State state = State::Refused;
    Journal change;
    std::string why;
};

// A character a message would not show: a control character, a byte-order mark or another invisible
// format character.
bool invisible(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

// A name for a message: a long one is cut, and a character that would not show (a byte-order mark
// before a journal's first line) is written as its code ("<U+FEFF>").
std::string shownName(std::string_view name) {
    constexpr std::size_t kShown = 60;
    const std::string cut = utf8Left(name, kShown);
    std::string shown;
    for (std::size_t i = 0; i < cut.size();) {
        char32_t c = 0;
        const std::size_t length = utf8SequenceLength(cut, i, &c);
        char code[16];
        if (length == 0) {  // a byte of no UTF-8 character
            std::snprintf(code, sizeof code, "<%02X>",
                          static_cast<unsigned>(static_cast<unsigned char>(cut[i])));
            shown += code;
        } else if (invisible(c)) {
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
            shown += code;
        } else {
            shown.append(cut, i, length);
        }
        i += length == 0 ? 1 : length;
    }
    return "\"" + shown + (utf8CharCount(name) > kShown ? "…" : "") + "\"";
}

JournalRead readJournal(const fs::path& folder, const LibraryLayout& layout, const fs::path& journal) {
    JournalRead r;
    const auto refused = [&](std::string why) {
        r.state = JournalRead::State::Refused;
        r.why = std::move(why);
        return r;
    };
    const RegularFileRead read = readRegularFile(journal, kJournalMaxBytes);
    if (!read.ok()) return refused(regularFileProblem(read.status, kJournalMaxBytes, read.error));
    if (read.bytes.find('\0') != std::string::npos) return refused("boş karakter (NUL) içeriyor");

    std::vector<std::string> lines;
    std::istringstream in(read.bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
    }
    const bool counted = !lines.empty() && lines.front().starts_with(kCountLine);
    std::size_t count = 0;
    if (counted) {
        const std::string digits = lines.front().substr(kCountLine.size());
        if (digits.empty() || digits.size() > 2 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return refused("ilk satırı tanınmıyor");
        count = std::stoul(digits);
        lines.erase(lines.begin());
    }
    const bool closed = counted && !lines.empty() && lines.back() == kEndLine;
    if (closed) lines.pop_back();

    const std::string matrixKey = plainUpper(layout.matrixFile);
    const std::string descKey = plainUpper(layout.descFile);
    const std::string stampKey = plainUpper(backupStampName(fs::path(layout.matrixFile)).string());
    std::vector<std::string> seen;
    bool matrix = false, desc = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (line == kUndoLine) {
            r.change.undo = true;
            continue;
        }
        Entry e;
        if (line.starts_with(kMadeLine)) {
            e.part = Part::Made;
            line.erase(0, kMadeLine.size());
        } else if (line.starts_with(kRemovedLine)) {
            e.part = Part::Removed;
            line.erase(0, kRemovedLine.size());
        }
        const std::string key = isPlainFileName(line) ? plainUpper(line) : std::string();
        const bool known = !key.empty() && (key == matrixKey || key == descKey || key == stampKey);
        // The last line of a journal that was cut short may be cut too: it is left out, and the journal
        // is never obeyed.
        if (!known && counted && !closed && i + 1 == lines.size()) break;
        if (!known && line.starts_with('/')) return refused("tanınmayan bir satır: " + shownName(lines[i]));
        if (!known) return refused("değişikliğe ait olmayan bir dosya adı: " + shownName(line));
        if (e.part == Part::Removed && key != stampKey)
            return refused("bir tabloyu silmek istiyor: " + shownName(line));
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            return refused("bir dosyayı iki kez adlandırıyor: " + shownName(line));
        seen.push_back(key);
        matrix = matrix || key == matrixKey;
        desc = desc || key == descKey;
        e.file = fileIn(folder, line);
        r.change.entries.push_back(std::move(e));
    }
    // An earlier version's journal has no count and no last line to show it whole: it is obeyed only
    // when it names both tables, as every change of the pair does; naming one it is treated as a
    // counted journal naming one is.
    if (!counted && r.change.entries.empty()) return refused("dosya adı yok");
    r.state = JournalRead::State::Incomplete;
    if (counted && !closed)
        r.why = "yarıda kesilmiş";
    else if (counted && r.change.entries.size() != count)
        r.why = "adlandırdığı dosyaların sayısı ilk satırındakini tutmuyor";
    else if (!matrix && !desc)
        r.why = "iki tablodan hiçbirini adlandırmıyor";
    else if (!matrix || !desc)
        r.why = "iki tablodan yalnız birini adlandırıyor";
    else
        r.state = JournalRead::State::Whole;
    return r;
}

bool failed(const Entry& e, const std::error_code& ec, std::string* error) {
    if (error) *error = e.file.filename().string() + ": " + ec.message();
    return false;
}

// A file the change stored that is gone: a program that does not hold the folder (an earlier version's
// clean-up) or the user took it away.
constexpr std::string_view kVanished = "dosya kayboldu (başka bir program silmiş olabilir)";

bool vanished(const fs::path& file, std::string* error) {
    if (error) *error = file.filename().string() + ": " + std::string(kVanished);
    return false;
}

// Renames every new file over its target and removes what the change removes, in order. For the clean-up
// a file whose new copy is gone was renamed before: the journal is written only once every new file is
// stored. For the change that runs (`running`) it is a failure: something took the copy away, and the
// change stops at `*stoppedAt`.
bool carryForward(const std::vector<Entry>& entries, const ChangeFault& fault, bool running,
                  std::size_t* stoppedAt, std::string* error) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (stoppedAt) *stoppedAt = i;
        const Entry& e = entries[i];
        const fs::path staged = stagedTableName(e.file);
        std::error_code ec;
        if (fault && fault(ChangeStep::Replace, i))
            ec = std::make_error_code(std::errc::io_error);
        else if (e.part == Part::Removed)
            fs::remove(e.file, ec);
        else if (isFile(staged))
            fs::rename(staged, e.file, ec);
        else if (running)
            return vanished(staged, error);
        if (ec) return failed(e, ec, error);
    }
    return true;
}

// Puts back, from their copies, the files the change replaced or removed, and removes the files it made.
// A file whose new copy is still there was never replaced (a rename that failed left the rest alone).
// The first `renamed` files are known to have been replaced: each needs its copy.
bool undoChange(const std::vector<Entry>& entries, const ChangeFault& fault, std::size_t renamed,
                std::string* error) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const fs::path staged = stagedTableName(e.file);
        const fs::path kept = keptTableName(e.file);
        std::error_code ec;
        if (fault && fault(ChangeStep::Undo, i)) ec = std::make_error_code(std::errc::io_error);
        if (!ec && i < renamed && e.part != Part::Made && !isFile(kept)) return vanished(kept, error);
        if (!ec && e.part == Part::Replaced && !isFile(staged) && isFile(kept)) fs::rename(kept, e.file, ec);
        if (!ec && e.part == Part::Made && !isFile(staged)) fs::remove(e.file, ec);
        if (!ec && e.part == Part::Removed && !isFile(e.file) && isFile(kept)) fs::rename(kept, e.file, ec);
        if (ec) return failed(e, ec, error);
    }
    return true;
}

// The end of a change, carried out or undone: its copies go, then its journal, each step flushed.
void endChange(const fs::path& folder, const std::vector<Entry>& entries, const fs::path& journal,
               const ChangeFault& fault) {
    syncFolder(folder);
    if (fault) fault(ChangeStep::Finish, 0);
    std::error_code ec;
    for (const Entry& e : entries) fs::remove(keptTableName(e.file), ec);
    for (const Entry& e : entries) fs::remove(stagedTableName(e.file), ec);
    if (fault) fault(ChangeStep::Finish, 1);
    fs::remove(journal, ec);
    syncFolder(folder);
}

// Takes away what a change that never began its renames stored beside the type's files, and then its
// journal when it has one.
void removeStaged(const fs::path& folder, const ChangeFiles& files, const fs::path& journal) {
    bool removed = false;
    std::error_code ec;
    // The matrix table's new copy last, so that what an interruption leaves is never taken for a change
    // whose renames had begun (renameLeftovers).
    for (const fs::path& f :
         {keptTableName(files.matrix), keptTableName(files.desc), keptTableName(files.stamp),
          stagedTableName(files.stamp), stagedTableName(files.desc), stagedTableName(files.matrix)})
        if (isFile(f)) removed = fs::remove(f, ec) || removed;
    if (isFile(journal)) {
        if (removed) syncFolder(folder);
        removed = fs::remove(journal, ec) || removed;
    }
    if (removed) syncFolder(folder);
}

// With no journal: the files beside the type's tables that show a change had begun its renames. Every
// change stores the matrix table's new copy first, takes it away last when it stops before its journal,
// and renames it first: while it is there (or nothing is), no rename has begun. Without it, another
// new copy or a copy of an old table was left by a change whose renames had begun.
std::vector<fs::path> renameLeftovers(const ChangeFiles& files) {
    if (isFile(stagedTableName(files.matrix))) return {};
    std::vector<fs::path> left;
    for (const fs::path& f :
         {stagedTableName(files.desc), stagedTableName(files.stamp), keptTableName(files.matrix),
          keptTableName(files.desc), keptTableName(files.stamp)})
        if (isFile(f)) left.push_back(f);
    return left;
}

std::string leftoversText(const LibraryLayout& layout, const fs::path& journal,
                          const std::vector<fs::path>& left) {
    std::string names;
    for (const fs::path& f : left) names += (names.empty() ? "" : ", ") + shownName(f.filename().string());
    return "kaydı (" + journal.filename().string() +
           ") yok, ama bir değişikliğin dosyaları yeniden adlandırmaya başladığını gösteren dosyalar "
           "duruyor: " +
           names + ". " + std::string(layout.matrixFile) + " ve " + std::string(layout.descFile) +
           " birbirine karışmış olabilir; bir .eski dosyası, değiştirilen tablonun tek kopyası olabilir.";
}

// No rename has begun while the matrix table's new copy, renamed first by every change, and that of
// every file the journal names are still there.
bool nothingRenamed(const Journal& change, const ChangeFiles& files) {
    if (!isFile(stagedTableName(files.matrix))) return false;
    for (const Entry& e : change.entries)
        if (e.part != Part::Removed && !isFile(stagedTableName(e.file))) return false;
    return true;
}

std::string pairText(LibraryType type) {
    const LibraryLayout& layout = libraryLayout(type);
    return std::string(layout.matrixFile) + " ve " + std::string(layout.descFile);
}

}  // namespace

fs::path stagedTableName(const fs::path& table) {
    return table.parent_path() / (table.filename().string() + ".yeni");
}

fs::path keptTableName(const fs::path& table) {
    return table.parent_path() / (table.filename().string() + ".eski");
}

fs::path libraryJournalName(const fs::path& matrixTable) {
    return matrixTable.parent_path() / (matrixTable.filename().string() + ".degisim");
}

fs::path backupStampName(const fs::path& matrixTable) {
    return matrixTable.parent_path() / (matrixTable.filename().string() + ".yedek");
}

fs::path libraryLockName(const fs::path& matrixTable) {
    return matrixTable.parent_path() / (matrixTable.filename().string() + ".kilit");
}

LibraryHold LibraryHold::take(const fs::path& folder, LibraryType type, Kind kind) {
    LibraryHold hold;
    hold.folder_ = folder;
    hold.type_ = type;
    hold.kind_ = kind;
    // Named after the matrix table as stored, as the journal is: every program finds the same file.
    hold.lock_ =
        RecordLock::take(libraryLockName(fileIn(folder, libraryLayout(type).matrixFile)),
                         kind == Kind::Change ? RecordLock::Kind::Exclusive : RecordLock::Kind::Shared);
    return hold;
}

std::string heldElsewhereText(LibraryType type, const fs::path& folder) {
    return pairText(type) + " dosyaları (" + folder.string() +
           ") şu anda başka bir programda değiştiriliyor ya da yedekleniyor.\n\nO işlem bitince tekrar "
           "deneyiniz.";
}

bool holdAvailable(Prompter& prompter, const LibraryHold& hold) {
    if (!hold.busy()) return true;
    prompter.show(MessageKind::Warning, "Uyarı...", heldElsewhereText(hold.type(), hold.folder()));
    return false;
}

ChangeOutcome changeLibraryFiles(const LibraryHold& hold, const std::vector<ChangedFile>& files,
                                 const ChangeFault& fault, std::string* error) {
    if (files.empty()) return ChangeOutcome::Done;
    if (hold.busy() || hold.kind() != LibraryHold::Kind::Change) {
        if (error) *error = heldElsewhereText(hold.type(), hold.folder());
        return ChangeOutcome::NotMade;
    }
    const auto fails = [&](ChangeStep step, std::size_t i) { return fault && fault(step, i); };
    const fs::path folder = files.front().file.parent_path();
    const fs::path journal = libraryJournalName(files.front().file);
    // What the change stored before its journal; it goes again when the change stops there.
    std::vector<fs::path> stored;
    const auto notMade = [&](const fs::path& file, const std::string& why) {
        if (error) *error = file.filename().string() + ": " + why;
        std::error_code ec;
        // The matrix table's new copy, stored first, goes last (renameLeftovers).
        for (auto f = stored.rbegin(); f != stored.rend(); ++f) fs::remove(*f, ec);
        return ChangeOutcome::NotMade;
    };

    // Every new file complete beside its target, with the mode of the file it replaces.
    std::vector<Entry> entries;
    for (const ChangedFile& f : files) {
        if (f.file.parent_path() != folder) return notMade(f.file, "başka bir klasörde");
        const bool old = isFile(f.file);
        if (f.kind == ChangedFile::Kind::Remove) {
            if (old) entries.push_back({f.file, Part::Removed});
            continue;
        }
        const fs::path staged = stagedTableName(f.file);
        stored.push_back(staged);
        const mode_t mode = modeReplacing(f.file);
        std::string why = "yazılamadı";
        if (fails(ChangeStep::Stage, entries.size()) ||
            !(f.kind == ChangedFile::Kind::Copy ? copyFileAtomically(f.source, staged, &why, mode)
                                                : writeFileAtomically(staged, f.text, &why, mode)))
            return notMade(staged, why);
        entries.push_back({f.file, old ? Part::Replaced : Part::Made});
    }
    // A copy of every old file but the last, for the undo of a failed rename: the last is replaced last,
    // so a failure never has to put it back. The old files themselves keep their names.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        if (entries[i].part == Part::Made) continue;
        const fs::path kept = keptTableName(entries[i].file);
        stored.push_back(kept);
        std::string why = "yazılamadı";
        if (fails(ChangeStep::Keep, i) ||
            !copyFileAtomically(entries[i].file, kept, &why, modeReplacing(entries[i].file)))
            return notMade(kept, why);
    }
    // Written whole and flushed with its folder, as every file above was: from here on a crash is
    // carried to the end of the change. Only once everything it names is still there (a program that
    // does not hold the folder, an earlier version's clean-up, may have taken something away).
    std::string why = "yazılamadı";
    if (fails(ChangeStep::Journal, 0)) return notMade(journal, why);
    for (const fs::path& f : stored)
        if (!isFile(f)) return notMade(f, std::string(kVanished));
    if (!writeFileAtomically(journal, journalText(entries, false), &why)) return notMade(journal, why);

    // Once the journal exists an interrupted change is carried forward, not back: every new file then
    // lies complete and flushed beside its target, so the end takes renames within the folder alone,
    // which need no room on the disk, and it is the change the user asked for. Only a rename that
    // fails while the program runs turns the change back; the journal says so first, so that a crash
    // during the undo is undone too.
    std::size_t stoppedAt = 0;
    if (carryForward(entries, fault, true, &stoppedAt, error)) {
        endChange(folder, entries, journal, fault);
        return ChangeOutcome::Done;
    }
    std::string undoWhy;
    if (!writeFileAtomically(journal, journalText(entries, true), &undoWhy)) {
        if (error) *error += "; " + journal.filename().string() + ": " + undoWhy;
        return ChangeOutcome::Pending;
    }
    if (!undoChange(entries, fault, stoppedAt, &undoWhy)) {
        if (error) *error += "; " + undoWhy;
        return ChangeOutcome::Pending;
    }
    endChange(folder, entries, journal, fault);
    return ChangeOutcome::Undone;
}

LibraryChange finishLibraryChange(const LibraryHold& hold, std::string* error) {
    if (hold.busy() || hold.kind() != LibraryHold::Kind::Change) return LibraryChange::Held;
    const fs::path& folder = hold.folder();
    const LibraryLayout& layout = libraryLayout(hold.type());
    // The files as stored, in whatever letter case; the names beside them follow the stored names.
    const ChangeFiles files(folder, layout);
    const fs::path journal = libraryJournalName(files.matrix);
    if (!isFile(journal)) {
        // No journal: a change stopped before it, and the files are the old ones; what it stored goes.
        // Unless what lies there shows that renames had begun and the journal was taken away (by hand):
        // then the pair may be mixed and an old table's copy may be its only copy, and all is kept.
        const std::vector<fs::path> left = renameLeftovers(files);
        if (!left.empty()) {
            if (error) *error = leftoversText(layout, journal, left);
            return LibraryChange::Leftovers;
        }
        removeStaged(folder, files, journal);
        return LibraryChange::None;
    }
    const JournalRead read = readJournal(folder, layout, journal);
    const auto refused = [&] {
        if (error) *error = journal.filename().string() + " okunamadı: " + read.why + ".";
        return LibraryChange::Refused;
    };
    switch (read.state) {
        case JournalRead::State::Refused:
            return refused();
        case JournalRead::State::Incomplete:
            if (!nothingRenamed(read.change, files)) return refused();
            removeStaged(folder, files, journal);
            return LibraryChange::Undone;
        case JournalRead::State::Whole:
            break;
    }
    const Journal& change = read.change;
    if (change.undo ? !undoChange(change.entries, {}, 0, error)
                    : !carryForward(change.entries, {}, false, nullptr, error))
        return LibraryChange::Failed;
    endChange(folder, change.entries, journal, {});
    return change.undo ? LibraryChange::Undone : LibraryChange::Completed;
}

LibraryChange finishLibraryChange(const fs::path& folder, LibraryType type, std::string* error) {
    const LibraryHold hold = LibraryHold::take(folder, type, LibraryHold::Kind::Change);
    if (!hold.busy()) return finishLibraryChange(hold, error);
    // Held: by a change, or only by programs that read the files for a backup. While they read, no
    // change can begin, so nothing is left unfinished unless a journal waits.
    const LibraryHold read = LibraryHold::take(folder, type, LibraryHold::Kind::Read);
    if (read.busy()) return LibraryChange::Held;
    return isFile(libraryJournalName(fileIn(folder, libraryLayout(type).matrixFile))) ? LibraryChange::Held
                                                                                      : LibraryChange::None;
}

std::string unfinishedChangeText(LibraryType type, std::string_view why) {
    return std::string(libraryLayout(type).matrixFile) +
           " kütüphanesinde yarıda kalmış bir değişiklik tamamlanamadı: " + std::string(why);
}

std::string pendingChangeText(LibraryType type) {
    return pairText(type) +
           " dosyalarının değiştirilmesi yarıda kaldı; program bir sonraki açılışta tamamlayacak.";
}

std::string takenUpChangeText(LibraryType type, const fs::path& folder, LibraryChange change) {
    const std::string head =
        std::string(libraryLayout(type).matrixFile) + " kütüphanesinde yarıda kalmış bir değişiklik ";
    if (change == LibraryChange::Completed)
        return head + "tamamlandı: " + folder.string() + " klasöründe artık yeni " + pairText(type) +
               " dosyaları var.";
    return head + "geri alındı: " + folder.string() + " klasöründe değişiklikten önceki " + pairText(type) +
           " dosyaları yerinde.";
}

namespace {

bool tellChange(Prompter& prompter, LibraryType type, const fs::path& folder, LibraryChange change,
                std::string_view why, std::string_view afterFailure, bool quietWhenHeld) {
    switch (change) {
        case LibraryChange::None:
            return true;
        case LibraryChange::Completed:
        case LibraryChange::Undone:
            prompter.show(MessageKind::Information, "Bilgi...", takenUpChangeText(type, folder, change));
            return true;
        case LibraryChange::Failed:
            MESS2(prompter, unfinishedChangeText(type, why) + std::string(afterFailure));
            return false;
        case LibraryChange::Refused:
            MESS2(prompter, unfinishedChangeText(type, why) + " " + std::string(kJournalAdvice) +
                                std::string(afterFailure));
            return false;
        case LibraryChange::Leftovers:
            MESS2(prompter, unfinishedChangeText(type, why) + " " + std::string(kLeftoversAdvice) +
                                std::string(afterFailure));
            return false;
        case LibraryChange::Held:
            if (!quietWhenHeld)
                prompter.show(MessageKind::Warning, "Uyarı...", heldElsewhereText(type, folder));
            return false;
    }
    return false;
}

}  // namespace

bool endUnfinishedChange(Prompter& prompter, const fs::path& folder, LibraryType type,
                         std::string_view afterFailure, bool quietWhenHeld) {
    std::string why;
    const LibraryChange change = finishLibraryChange(folder, type, &why);
    return tellChange(prompter, type, folder, change, why, afterFailure, quietWhenHeld);
}

bool endUnfinishedChange(Prompter& prompter, const LibraryHold& hold, std::string* replaced) {
    std::string why;
    const LibraryChange change = finishLibraryChange(hold, &why);
    if (replaced && (change == LibraryChange::Failed || change == LibraryChange::Refused ||
                     change == LibraryChange::Leftovers)) {
        *replaced = unfinishedChangeText(hold.type(), why);
        return true;
    }
    return tellChange(prompter, hold.type(), hold.folder(), change, why, {}, false);
}

bool finishLibraryChanges(Prompter& prompter, const fs::path& folder) {
    bool finished = true;
    for (const LibraryType type :
         {LibraryType::NQVZ27, LibraryType::NRC2001, LibraryType::INRA2018, LibraryType::NASEM21}) {
        std::string why;
        const LibraryChange change = finishLibraryChange(folder, type, &why);
        // Another program's change is its own to end; this one's libraries wait for it at their open.
        if (change == LibraryChange::Held) continue;
        finished = tellChange(prompter, type, folder, change, why, {}, true) && finished;
    }
    return finished;
}

}  // namespace navo
