// A file the user keeps (a ration, a sample ration, a report pad's text) as one window has it open: what
// the window read there or last wrote, so that a save can tell whether another program has written the
// file since, and a hold that other programs see for as long as the window keeps the file open.
//
// Every save replaces such a file whole (a new file renamed over it), so after another program's save
// the name leads to another file: the identity compares the file's device and inode, and its size and
// modification time for a writer that changes it in place. The hold is a shared record lock on a side
// file beside it (".<name>.kilit", byte 0), which the renames leave alone; a program that ends without
// letting go (a crash) holds nothing any more, and the side file it leaves is taken over by the next
// holder. The windows of one program that keep one file share one hold, so that a program never takes
// another window of its own for another program.
//
// A save (KeptFile::save) holds byte 1 of the side file exclusively from its identity check through
// the rename to the new identity: two programs' saves of one file never cross, and the second one
// either finds the first one's file (and asks) or, while the first is still at it, waits a moment and
// is refused by name. Its questions and messages come outside that hold: a save that waits for its user
// holds no other program's save, and after the answer it compares the file once more under the hold,
// asking again when another program's save landed meanwhile. A save into another file ("Farklı Kaydet",
// a new file over one that is there) asks first whether to write over that file, then takes the same
// hold of it and writes and renames inside it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/prompter.h"
#include "core/platform/record_lock.h"

namespace navo {

// Which file a name leads to, and what it held when it was looked at.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // the modification time in nanoseconds
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file `file` leads to now; nothing when there is none (or it cannot be looked at).
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& file);

// The side file whose lock holds `file` open: ".<name>.kilit" in its folder. For a name too long to
// take the side file's marks within a folder entry's 255 bytes, its first characters and a check
// number of the whole name (".<first characters>~<16 hex digits>.kilit"), the same in every program.
std::filesystem::path keptFileLockName(const std::filesystem::path& file);

struct ProgramHold;  // one program's hold of one file, shared by its windows that keep it

// How a save of a kept file ended.
enum class KeptSaveStatus {
    Saved,     // the file holds the window's text and is the window's own
    Declined,  // changed by another program since, and the user said Hayır: nothing written
    Busy,      // another program's save held the file past the wait: nothing written, the user told
    Failed,    // the writer failed (and told why): the file is as it was
};

// Writes the whole new file over `target` through the replacement writer (a new file renamed over
// it); false when it failed, the target then as it was. What failed it tells `tell`, whose messages the
// save shows once it has let go of the file, so that no message box keeps another program's save waiting.
using KeptFileTellingWriter = std::function<bool(const std::filesystem::path& target, Prompter& tell)>;
// The same for a writer that tells the user itself what failed (its message comes inside the hold).
using KeptFileWriter = std::function<bool(const std::filesystem::path& target)>;

// How long a save waits for another program's save of the file, and an open for a hold that another
// program is taking or letting go at that moment.
inline constexpr std::chrono::milliseconds kKeptSaveWait{2000};
inline constexpr std::chrono::milliseconds kKeptHoldWait{1000};

class KeptFile {
  public:
    KeptFile();
    ~KeptFile();
    KeptFile(KeptFile&&) noexcept;
    KeptFile& operator=(KeptFile&&) noexcept;
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    // Keeps `file`, letting go of the file kept before: holds it until it is let go and remembers
    // `asRead`, its identity as the window read it (taken before the read, so that a write that lands
    // during the read makes the next save ask rather than pass unseen). The file kept already keeps its
    // hold and takes `asRead`.
    void keep(const std::filesystem::path& file, std::optional<FileIdentity> asRead);
    // Keeps nothing any more.
    void release();
    // The window wrote the file (or read it again): what is there now is its own.
    void written();

    const std::filesystem::path& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    // Another program held the file open when it was kept.
    bool heldElsewhere() const { return heldElsewhere_; }
    // Another window of this program held the file open when it was kept.
    bool heldByAnotherWindow() const { return heldHere_; }
    // The hold could not be taken (another program kept taking or letting go of it the whole wait):
    // the file is open here, but a program that opens it next is not told.
    bool holdFailed() const { return holdFailed_; }
    // The file on disk is another one than the window read or last wrote, or was changed in place. A
    // file that is gone is no change: a save writes it anew.
    bool changedOnDisk() const;
    // The change on disk is a save of another window of this program.
    bool changedByThisProgram() const;
    // The change on disk is a report this program wrote anew itself (writeProgramReport) after the
    // window read the file: the window's text is no longer what the file holds.
    bool rewrittenByProgram() const;

    // One save of the kept file. A file changed on disk is written over only after Evet (mayWriteOver),
    // asked before the hold. Then it holds the file exclusively (waiting up to `wait` for another
    // program's save; Busy is told to the user by name), compares its identity once more (a change since
    // the question, or since the check without one, is asked about first), writes it through `write`,
    // takes the new identity, lets go and shows what the writer told.
    KeptSaveStatus save(Prompter& prompter, const KeptFileTellingWriter& write,
                        std::chrono::milliseconds wait = kKeptSaveWait);
    KeptSaveStatus save(Prompter& prompter, const KeptFileWriter& write,
                        std::chrono::milliseconds wait = kKeptSaveWait);

  private:
    std::filesystem::path path_;
    std::optional<FileIdentity> identity_;
    std::shared_ptr<ProgramHold> hold_;
    bool heldElsewhere_ = false;
    bool heldHere_ = false;
    bool holdFailed_ = false;
};

// The question before a save writes over a file that is not its window's own.
struct OverwriteQuestion {
    MessageKind kind = MessageKind::Warning;
    std::string caption = "Uyarı...";
    std::string text;  // "<name> dosyası mevcut!\n\nÜzerine yazılsın mı?"
};
// The usual one: "<name> dosyası mevcut!\n\nÜzerine yazılsın mı?", Uyarı..., a warning.
OverwriteQuestion existingFileQuestion(const std::filesystem::path& target);

// What the user agreed to write over: the identity of the file that was at the target when the
// question was answered; nothing when no file was there (and nothing was asked).
struct WriteOverConsent {
    std::optional<FileIdentity> seen;
};

// Asks `question`, outside any hold, when a file is at `target`; when another program holds that file
// open the question adds "<name> dosyası şu anda başka bir programda açık: o programdaki değişiklikler
// kaybolabilir." (Hayır is the default). The consent on Evet, or when no file is there; nothing on any
// other answer.
std::optional<WriteOverConsent> askWriteOver(Prompter& prompter, const std::filesystem::path& target,
                                             const OverwriteQuestion& question);

// A save of the window's text into `target`. Over the file `kept` has open: `question` when a file is
// there (unless the caller gives its `consent`), then KeptFile::save. Into another file ("Farklı
// Kaydet", "Yeni..."): askWriteOver with `question` (unless the caller asked already and gives its
// `consent`), then the file's save hold (waiting up to `wait`; Busy told by name); under it the file is
// compared with the one the user answered about, the question coming again when it changed, and
// written and renamed. After a save into another file `kept` keeps it in place of the file before.
KeptSaveStatus saveKeptFileAs(KeptFile& kept, const std::filesystem::path& target, Prompter& prompter,
                              const KeptFileTellingWriter& write, const OverwriteQuestion& question,
                              std::optional<WriteOverConsent> consent = std::nullopt,
                              std::chrono::milliseconds wait = kKeptSaveWait);
// The same for a caller that asked before writing over a file at `target`: what is there now is what
// it asked about; a change under the hold asks existingFileQuestion.
KeptSaveStatus saveKeptFileAs(KeptFile& kept, const std::filesystem::path& target, Prompter& prompter,
                              const KeptFileWriter& write);

// Called by every save of a kept file between its identity check under the hold and its write, with
// the file: tests pause a save there to play another program's save in between. Nothing by default.
void setKeptSavePauseForTesting(std::function<void(const std::filesystem::path&)> pause);

// Before a save over `kept`'s file: true when the file is what the window read or last wrote, or the
// user answers Evet to "<name> dosyası siz açtıktan sonra başka bir programda değiştirildi. Üzerine
// yazılsın mı?" (Hayır the default; "bu programın başka bir penceresinde" for this program's own save).
bool mayWriteOver(Prompter& prompter, const KeptFile& kept);

// Whether another program keeps `file` open now (a window of this program is no other program). False
// where no locks are kept.
bool fileOpenInAnotherProgram(const std::filesystem::path& file);

// The notice of an open whose file another program (or another window of this one) holds open too, or
// whose hold could not be taken; nothing when none of these.
std::optional<std::string> heldElsewhereNotice(const KeptFile& kept);

// Writes a report of the program's own anew into `file` (what its report writers make: a solution's,
// a model's, a list's report) through `write`, under the exclusive hold of a save, so that it never
// crosses another program's save of the file, and without asking: the program's report replaces
// whatever is there. The new file is then this program's own for every window of it that keeps the
// file (KeptFile::rewrittenByProgram): none of them takes it for another program's change. Busy when
// another program's save held the file past `wait`: nothing written, nothing told.
KeptSaveStatus writeProgramReport(const std::filesystem::path& file, const KeptFileWriter& write,
                                  std::chrono::milliseconds wait = kKeptSaveWait);
// How many reports this program has written into `file` through writeProgramReport: a window that shows
// a report without keeping it (one of the temporary report folders every program of the data root
// writes) tells this program's next report there from another program's by it.
std::uint64_t programReportWrites(const std::filesystem::path& file);

}  // namespace navo
