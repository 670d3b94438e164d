// A dBASE III / FoxPro table (.DBF) opened as a data server: record movement, field access by name or
// position, append, commit and a status after a failure. No memo or index files are read or written.
//
// Text in the file is Windows-1254; values come and go as UTF-8. Field and record positions count
// from 1, as the callers' xBase heritage expects (fieldPos answers 0 for a missing name).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/common/atomic_file.h"

namespace navo {

// A field of a table: name (up to 10 ASCII characters), type letter, width and decimals.
// Types: 'C' character (width 1 to 65535; above 255 in the usual extended-width form), 'N' numeric
// (width 1 to 20), 'F' float (read and written like 'N'), 'L' logical (width 1), 'D' date (width 8).
struct DbfField {
    std::string name;
    char type = 'C';
    unsigned width = 0;
    unsigned decimals = 0;
    bool operator==(const DbfField&) const = default;
};

// A calendar date of a 'D' field; the default value is the blank date.
struct DbfDate {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    bool empty() const { return year == 0; }
    bool operator==(const DbfDate&) const = default;
};

// A field value: nothing (a missing field), text ('C'), number ('N', 'F'), logical ('L') or date ('D').
using DbfValue = std::variant<std::monostate, std::string, double, bool, DbfDate>;

// The text of a value, or "" when it holds no text.
std::string asString(const DbfValue& v);
// The number of a value, or 0 when it holds no number.
double asNumber(const DbfValue& v);
// The logical of a value, or false when it holds none.
bool asBool(const DbfValue& v);

// What kind of failure a status tells: a damaged file (its header or size do not hold together), a
// file larger than a table of its kind may be, a file another open keeps (another program, or another
// open of this one, holds it in a way that keeps this open out), or anything else (unreadable, a write
// fault).
enum class DbFault { Other, Damaged, TooLarge, InUse };

// What went wrong in the last failed operation: a general caption and a detailed description.
struct DbStatus {
    std::string caption;
    std::string description;
    DbFault fault = DbFault::Other;
};

// The most a table of one kind may hold. A header that claims more records, or more bytes of records,
// is refused at open, before anything is read: a damaged or hostile header cannot make a reader
// allocate beyond what a table of that kind ever needs. `kind` names the kind in the message.
struct DbfLimits {
    std::uint32_t maxRecords;
    std::uint64_t maxRecordBytes;
    const char* kind;
};

// Any table the program reads: a bound for tables without a kind of their own.
inline constexpr DbfLimits kAnyTableLimits{2'000'000, 512ull << 20, "bir tablo"};

enum class DbShare { Shared, Exclusive };
enum class DbAccess { ReadWrite, ReadOnly };

class DbfTable {
  public:
    DbfTable();
    virtual ~DbfTable();
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    // Creates an empty table with these fields, replacing a file of that name. Writes a complete file
    // next to the target and renames it over it; a replaced file keeps its mode, a new one gets
    // `newFileMode`. On failure returns false and fills `error`.
    static bool create(const std::filesystem::path& file, const std::vector<DbfField>& fields,
                       DbStatus* error = nullptr, mode_t newFileMode = kSharedFileMode);
    // Writes an empty table with these fields into a replacement file that is still to be filled
    // (opened by its temporary name) and committed by the caller.
    // `headerDate` is the header's date of the last update; today's date when none is given.
    static bool createIn(ReplacementFile& file, const std::vector<DbfField>& fields,
                         DbStatus* error = nullptr, const std::optional<DbfDate>& headerDate = std::nullopt);

    // Opens a table; closes one that is open first. An exclusive open holds an advisory lock on the
    // file that keeps every other open of it (shared or exclusive, in any process) out; a shared open
    // keeps only exclusive opens out. A damaged or locked file fails with a status. Positions on the
    // first record.
    virtual bool open(const std::filesystem::path& file, DbShare share = DbShare::Shared,
                      DbAccess access = DbAccess::ReadWrite);
    bool isOpen() const { return fd_ >= 0; }
    // Writes what is pending and closes. Closing a closed table does nothing.
    void close();

    // Record movement. The position past the last record is lastRec() + 1, where eof() is true.
    void goTop();
    void goBottom();
    // Moves by n records (negative: backwards); stops at the first record or past the last.
    void skip(long n = 1);
    // Goes to record n; a number outside 1..lastRec() goes past the last record and answers false.
    bool goTo(std::uint32_t n);
    bool eof() const;
    std::uint32_t recNo() const { return recNo_; }
    std::uint32_t lastRec() const { return recCount_; }
    // Whether the current record carries the deleted mark.
    bool deleted();

    // Fields.
    std::size_t fieldCount() const { return fields_.size(); }
    const std::vector<DbfField>& fields() const { return fields_; }
    // The field's name at position pos (1-based), or "" when there is none.
    std::string fieldName(std::size_t pos) const;
    // The position of the first field of that name (case-insensitive), or 0.
    std::size_t fieldPos(std::string_view name) const;

    // The current record's value of a field. Character fields come back as stored, padded with
    // blanks to the field width; a blank numeric is 0, a blank logical false, a blank date empty.
    // Past the last record every field reads blank. A missing field gives std::monostate.
    //
    // The by-name forms find the position (a missing name: std::monostate, or false with a status)
    // and call the by-position form, so a subclass that transforms values overrides the by-position
    // forms and keeps the by-name ones with `using DbfTable::fieldGet; using DbfTable::fieldPut;`.
    virtual DbfValue fieldGet(std::size_t pos);
    virtual DbfValue fieldGet(std::string_view name);
    // Puts a value into the current record: text is padded or cut to the field width in characters,
    // numbers are written with the field's decimals. std::monostate blanks the field. A value of the
    // wrong kind, a number that does not fit, a missing field, a read-only table or a position past
    // the last record fail with a status and change nothing.
    virtual bool fieldPut(std::size_t pos, const DbfValue& value);
    virtual bool fieldPut(std::string_view name, const DbfValue& value);

    // Whether the current record's field holds only blanks (true past the last record and for a
    // missing field). Tells a blank number, which fieldGet reads as 0, from a stored 0.
    bool fieldBlank(std::size_t pos);
    // The current record's number in a numeric field or in a text field that holds a number text (as
    // the value fieldGet gives, so a subclass's transformation applies), or nothing when the field is
    // blank or missing. A text holding no number reads 0.
    std::optional<double> fieldNumber(std::size_t pos);

    // Appends a blank record and makes it current.
    virtual bool append();
    // Writes pending changes, the record count, the date of the last update and the end-of-file mark
    // to the file and flushes it to the disk.
    bool commit();

    // The limits the next opens check the header against (kAnyTableLimits until set). Stay across opens.
    void setLimits(const DbfLimits& limits) { limits_ = limits; }
    const DbfLimits& limits() const { return limits_; }

    // The date that commits write into the header as the last update: today's date, or a fixed one
    // (files that must come out byte for byte the same whenever they are made). Stays across opens.
    void setHeaderDate(std::optional<DbfDate> date) { headerDate_ = date; }
    const std::optional<DbfDate>& headerDate() const { return headerDate_; }

    // Whether the open found whole records after the count the header holds, as a crash between an
    // append and its commit leaves them, and took them in (a partial last record is dropped). The
    // header is rewritten by the next commit; the caller tells the user.
    bool repaired() const { return repaired_; }
    // The status of the last failed operation; empty after a successful open.
    const std::optional<DbStatus>& status() const { return status_; }
    void clearStatus() { status_.reset(); }
    // The table's label: the file name without folder and extension, in upper case.
    std::string description() const;
    const std::filesystem::path& path() const { return path_; }

  protected:
    bool fail(std::string caption, std::string description, DbFault fault = DbFault::Other);
    // True when the character field `f` holds `text` as it is; else false with a "Karakter hatası"
    // status that names the field and the first character without a Windows-1254 form.
    bool heldText(const DbfField& f, std::string_view text);

  private:
    struct Layout;
    // Reads and checks the header of the file just opened; false with a status when it is refused.
    bool readHeader();
    bool readHeaderLengths(std::uint64_t size, Layout& layout);
    bool readFieldDescriptors(Layout& layout);
    bool readFieldDescriptor(const unsigned char* d, std::size_t number, DbfField& f);
    bool countRecordsPresent(std::uint64_t size, Layout& layout);
    bool tooLarge(std::uint64_t records, std::uint32_t recordLength, const char* what);
    void adopt(Layout layout);
    // Fails with the "Bozuk tablo" status that tells `why`.
    bool damaged(const std::string& why);
    std::optional<std::uint32_t> completeRecordsAfter(std::uint32_t count, std::uint32_t headerLength,
                                                      std::uint32_t recordLength, std::uint64_t size);
    // Holds record n in the window: reads the window that starts at it when it is not there yet.
    bool loadRecord(std::uint32_t n) {
        return (n >= winFirst_ && n - winFirst_ < winCount_) || loadWindow(n);
    }
    bool loadWindow(std::uint32_t n);
    // The current record in the window (after loadRecord(recNo_)).
    char* record() { return window_.data() + std::size_t{recNo_ - winFirst_} * recordLength_; }
    bool flush();
    bool writeHeaderCount();
    // True for an open table that may be written; fails with a status otherwise.
    bool writableCheck() { return (fd_ >= 0 && !readOnly_) || refuseWrite(); }
    bool refuseWrite();
    bool fixedBytes(const DbfField& f, const DbfValue& value, char* fixed);
    bool appendShared();
    void resetState();

    std::filesystem::path path_;
    int fd_ = -1;
    bool readOnly_ = false;
    bool exclusive_ = false;
    std::vector<DbfField> fields_;
    std::vector<std::uint32_t> offsets_;  // byte offset of each field in the record
    std::uint32_t headerLength_ = 0;
    std::uint32_t recordLength_ = 0;
    std::uint32_t recCount_ = 0;   // records in the table, appended ones included
    std::uint32_t diskCount_ = 0;  // the record count that the file's header holds
    std::uint32_t recNo_ = 1;
    bool touched_ = false;    // a record was changed since the last commit
    bool repaired_ = false;   // see repaired()
    bool tailToCut_ = false;  // a partial record lies after the last one, to be cut off at commit

    // A window of consecutive records held in memory: records winFirst_ .. winFirst_+winCount_-1.
    std::vector<char> window_;
    std::uint32_t winCapacity_ = 1;
    std::uint32_t winFirst_ = 1;
    std::uint32_t winCount_ = 0;
    std::uint32_t dirtyLo_ = 0, dirtyHi_ = 0;  // changed records in the window; dirtyLo_ 0: none
    std::vector<char> blank_;                  // a blank record, returned past the last record

    std::optional<DbStatus> status_;
    std::optional<DbfDate> headerDate_;  // see setHeaderDate(); today's date when empty
    DbfLimits limits_ = kAnyTableLimits;
};

}  // namespace navo
