#include "core/db/dbf_table.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/common/ascii_case.h"
#include "core/common/atomic_file.h"
#include "core/common/number_cell_text.h"
#include "core/common/regular_file.h"
#include "core/common/shown_character.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"

namespace navo {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr unsigned char kTerminator = 0x0D;
constexpr unsigned char kEofMark = 0x1A;
constexpr unsigned char kTurkishCodePage = 0xCA;  // language driver: Windows-1254
constexpr std::size_t kWindowBytes = 256 * 1024;
constexpr std::size_t kMaxFixedWidth = 32;  // the widest field that is not text: a number
constexpr std::uint64_t kMaxRecordsAheadOfCount = 65536;
// A byte far beyond any table's data, locked while a shared table is appended to.
constexpr off_t kAppendLockOffset = 0x7FFFFFFE;

std::uint32_t getU32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint16_t getU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
void putU32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void putU16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

bool readFull(int fd, void* buf, std::size_t n, off_t at) {
    auto* p = static_cast<char*>(buf);
    while (n > 0) {
        const ssize_t r = ::pread(fd, p, n, at);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r, n -= static_cast<std::size_t>(r), at += r;
    }
    return true;
}

bool writeFull(int fd, const void* buf, std::size_t n, off_t at) {
    const auto* p = static_cast<const char*>(buf);
    while (n > 0) {
        const ssize_t r = ::pwrite(fd, p, n, at);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r, n -= static_cast<std::size_t>(r), at += r;
    }
    return true;
}

// The date of the last update as the header keeps it: years since 1900, month, day. Today's date,
// unless the table was given a fixed one.
void putHeaderDate(unsigned char* p, const std::optional<DbfDate>& fixed) {
    int year = 0;
    unsigned month = 0, day = 0;
    if (fixed) {
        year = fixed->year - 1900;
        month = fixed->month;
        day = fixed->day;
    } else {
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        year = tm.tm_year;
        month = static_cast<unsigned>(tm.tm_mon + 1);
        day = static_cast<unsigned>(tm.tm_mday);
    }
    p[0] = static_cast<unsigned char>(std::clamp(year, 0, 255));
    p[1] = static_cast<unsigned char>(std::min(month, 12u));
    p[2] = static_cast<unsigned char>(std::min(day, 31u));
}

std::string fileLabel(const std::filesystem::path& p) {
    return p.filename().string();
}

// Why a field description cannot be part of a table; empty when it can.
std::string fieldProblem(const DbfField& f) {
    switch (f.type) {
        case 'C':
            if (f.width < 1 || f.width > 65534)
                return "karakter alanın genişliği 1 ile 65534 arasında olmalı";
            if (f.decimals != 0) return "karakter alanın ondalığı olmaz";
            return {};
        case 'N':
        case 'F':
            if (f.width < 1 || f.width > 32) return "sayı alanın genişliği 1 ile 32 arasında olmalı";
            if (f.decimals > 0 && f.decimals >= f.width)
                return "sayı alanın ondalığı genişliğinden küçük olmalı";
            return {};
        case 'L':
            if (f.width != 1 || f.decimals != 0) return "mantıksal alanın genişliği 1 olmalı";
            return {};
        case 'D':
            if (f.width != 8 || f.decimals != 0) return "tarih alanın genişliği 8 olmalı";
            return {};
        default:
            return std::string("desteklenmeyen alan türü '") + f.type + "'";
    }
}

double parseNumber(std::string_view raw) {
    std::string_view v = trimBlanks(raw);
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double d = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), d);
    if (r.ec != std::errc() || !std::isfinite(d)) return 0;
    return d;
}

DbfDate parseDate(std::string_view raw) {
    if (raw.size() != 8) return {};
    for (char c : raw)
        if (c < '0' || c > '9') return {};
    auto num = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (raw[i] - '0');
        return v;
    };
    DbfDate d{num(0, 4), static_cast<unsigned>(num(4, 2)), static_cast<unsigned>(num(6, 2))};
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return {};
    return d;
}

}  // namespace

std::string asString(const DbfValue& v) {
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}
double asNumber(const DbfValue& v) {
    const auto* d = std::get_if<double>(&v);
    return d ? *d : 0.0;
}
bool asBool(const DbfValue& v) {
    const auto* b = std::get_if<bool>(&v);
    return b && *b;
}

DbfTable::DbfTable() = default;

DbfTable::~DbfTable() {
    close();
}

bool DbfTable::fail(std::string caption, std::string description, DbFault fault) {
    status_ = DbStatus{std::move(caption), std::move(description), fault};
    return false;
}

std::string DbfTable::description() const {
    return asciiUpper(path_.stem().string());
}

namespace {

// The bytes of an empty table with these fields; empty with `error` filled when they cannot make one.
std::vector<unsigned char> emptyTableBytes(const std::string& label, const std::vector<DbfField>& fields,
                                           DbStatus* error, const std::optional<DbfDate>& headerDate) {
    auto refuse = [&](const std::string& why) {
        if (error) *error = DbStatus{"Tablo oluşturulamadı", label + ": " + why};
        return std::vector<unsigned char>{};
    };
    if (fields.empty()) return refuse("alan listesi boş");
    const std::size_t headerLength = kHeaderSize + kDescriptorSize * fields.size() + 1;
    if (headerLength > 0xFFFF) return refuse("alan sayısı çok fazla");
    std::size_t recordLength = 1;
    for (const auto& f : fields) {
        if (f.name.empty() || f.name.size() > 10) return refuse("alan adı 1 ile 10 karakter arasında olmalı");
        for (char c : f.name)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
                return refuse("alan adında geçersiz karakter: " + f.name);
        if (std::string why = fieldProblem(f); !why.empty()) return refuse(f.name + ": " + why);
        recordLength += f.width;
    }
    if (recordLength > 0xFFFF) return refuse("kayıt uzunluğu 65535 baytı aşıyor");

    std::vector<unsigned char> bytes(headerLength + 1, 0);
    bytes[0] = 0x03;
    putHeaderDate(&bytes[1], headerDate);
    putU32(&bytes[4], 0);
    putU16(&bytes[8], static_cast<std::uint16_t>(headerLength));
    putU16(&bytes[10], static_cast<std::uint16_t>(recordLength));
    bytes[29] = kTurkishCodePage;
    std::uint32_t offset = 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        unsigned char* d = &bytes[kHeaderSize + kDescriptorSize * i];
        for (std::size_t k = 0; k < f.name.size(); ++k)
            d[k] = static_cast<unsigned char>(asciiUpper(f.name[k]));
        d[11] = static_cast<unsigned char>(f.type);
        putU32(d + 12, offset);
        if (f.type == 'C') {  // widths above 255 spill into the decimals byte
            d[16] = static_cast<unsigned char>(f.width & 0xFF);
            d[17] = static_cast<unsigned char>(f.width >> 8);
        } else {
            d[16] = static_cast<unsigned char>(f.width);
            d[17] = static_cast<unsigned char>(f.decimals);
        }
        offset += f.width;
    }
    bytes[headerLength - 1] = kTerminator;
    bytes[headerLength] = kEofMark;
    return bytes;
}

}  // namespace

bool DbfTable::create(const std::filesystem::path& file, const std::vector<DbfField>& fields, DbStatus* error,
                      mode_t newFileMode) {
    const std::string label = fileLabel(file);
    // A table that someone holds open exclusively is not replaced under them; a temporary file this
    // program holds while it writes it is its own to replace.
    if (int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); fd >= 0) {
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && !isHeldTempFile(fd);
        ::close(fd);
        if (locked) {
            if (error)
                *error = DbStatus{"Tablo oluşturulamadı",
                                  label + ": dosya başka bir işlem tarafından kullanılıyor"};
            return false;
        }
    }
    ReplacementFile replacement(file, newFileMode);
    if (!createIn(replacement, fields, error)) return false;
    if (replacement.commit()) return true;
    if (error) *error = DbStatus{"Tablo oluşturulamadı", label + ": yazılamadı: " + replacement.error()};
    return false;
}

bool DbfTable::createIn(ReplacementFile& file, const std::vector<DbfField>& fields, DbStatus* error,
                        const std::optional<DbfDate>& headerDate) {
    const std::string label = fileLabel(file.target());
    const std::vector<unsigned char> bytes = emptyTableBytes(label, fields, error, headerDate);
    if (bytes.empty()) return false;
    if (!file.created() ||
        !file.write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        if (error) *error = DbStatus{"Tablo oluşturulamadı", label + ": yazılamadı: " + file.error()};
        return false;
    }
    return true;
}

void DbfTable::resetState() {
    fd_ = -1;
    readOnly_ = exclusive_ = touched_ = repaired_ = tailToCut_ = false;
    fields_.clear();
    offsets_.clear();
    headerLength_ = recordLength_ = recCount_ = diskCount_ = 0;
    recNo_ = 1;
    window_.clear();
    blank_.clear();
    winCapacity_ = 1;
    winFirst_ = 1;
    winCount_ = 0;
    dirtyLo_ = dirtyHi_ = 0;
}

bool DbfTable::open(const std::filesystem::path& file, DbShare share, DbAccess access) {
    close();
    status_.reset();
    path_ = file;
    const std::string label = fileLabel(file);
    readOnly_ = access == DbAccess::ReadOnly;
    exclusive_ = share == DbShare::Exclusive;
    // The header's own limits bound what is read; the file itself only has to be a regular one.
    RegularFileStatus opened = RegularFileStatus::Unreadable;
    int openError = 0;
    const int fd = openRegularFile(file, readOnly_ ? O_RDONLY : O_RDWR, UINT64_MAX, opened, &openError);
    if (fd < 0) {
        resetState();
        if (opened == RegularFileStatus::Unreadable)
            return fail("Açma hatası", label + ": " + std::strerror(openError));
        return fail("Açma hatası", label + ": " + regularFileProblem(opened, 0));
    }
    // A temporary file that this program holds while it writes it is opened under the writer's lock.
    if (::flock(fd, (exclusive_ ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0 && !isHeldTempFile(fd)) {
        ::close(fd);
        resetState();
        return fail("Paylaşım hatası", label + ": dosya başka bir kullanıcı tarafından kullanılıyor",
                    DbFault::InUse);
    }
    fd_ = fd;
    readOnly_ = access == DbAccess::ReadOnly;
    exclusive_ = share == DbShare::Exclusive;
    if (!readHeader()) {
        ::close(fd_);
        auto keep = status_;
        resetState();
        status_ = keep;
        return false;
    }
    return true;
}

// What a table file's header says, once checked against itself and the file's size.
struct DbfTable::Layout {
    std::uint32_t count = 0;  // the record count the header holds
    std::uint32_t headerLength = 0;
    std::uint32_t recordLength = 0;
    std::vector<DbfField> fields;
    std::vector<std::uint32_t> offsets;
    std::uint32_t present = 0;  // the whole records the file holds
};

bool DbfTable::readHeader() {
    const std::string label = fileLabel(path_);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return fail("Okuma hatası", label + ": " + std::strerror(errno));
    const auto size = static_cast<std::uint64_t>(st.st_size);
    Layout layout;
    if (!readHeaderLengths(size, layout) || !readFieldDescriptors(layout) ||
        !countRecordsPresent(size, layout))
        return false;
    // A file that holds what its header claims may still hold more than a table of its kind ever
    // needs (a sparse file holds it without the disk space): refused before anything is read.
    if (tooLarge(layout.count, layout.recordLength, "dosya başlığının bildirdiği") ||
        tooLarge(layout.present, layout.recordLength, "dosyada bulunan"))
        return false;
    adopt(std::move(layout));
    return true;
}

bool DbfTable::damaged(const std::string& why) {
    return fail("Bozuk tablo", fileLabel(path_) + ": " + why, DbFault::Damaged);
}

// The table's kind, its record count and the lengths of its header and records.
bool DbfTable::readHeaderLengths(std::uint64_t size, Layout& layout) {
    unsigned char head[kHeaderSize];
    if (size < kHeaderSize || !readFull(fd_, head, kHeaderSize, 0)) return damaged("tablo başlığı eksik");
    switch (head[0]) {
        case 0x03:
        case 0x04:
        case 0x05:
        case 0x30:
        case 0x31:
        case 0x32:
        case 0x43:
        case 0x63:
        case 0x83:
        case 0x8B:
        case 0x8E:
        case 0xCB:
        case 0xF5:
        case 0xFB:
            break;
        default:
            return damaged("bir dBASE tablosu değil");
    }
    layout.count = getU32(head + 4);
    layout.headerLength = getU16(head + 8);
    layout.recordLength = getU16(head + 10);
    if (layout.headerLength < kHeaderSize + kDescriptorSize + 1)
        return damaged("başlık uzunluğu (" + std::to_string(layout.headerLength) + ") geçersiz");
    if (layout.headerLength > size) return damaged("dosya başlığından kısa");
    return true;
}

// The field descriptors up to their terminator; their widths must fill the record exactly.
bool DbfTable::readFieldDescriptors(Layout& layout) {
    const std::uint32_t headerLength = layout.headerLength;
    const std::uint32_t recordLength = layout.recordLength;
    std::vector<unsigned char> header(headerLength);
    if (!readFull(fd_, header.data(), headerLength, 0)) return damaged("başlık okunamadı");
    std::uint32_t offset = 1;
    bool terminated = false;
    for (std::size_t at = kHeaderSize; at < headerLength; at += kDescriptorSize) {
        if (header[at] == kTerminator) {
            terminated = true;
            break;
        }
        if (at + kDescriptorSize > headerLength) break;
        DbfField f;
        if (!readFieldDescriptor(&header[at], layout.fields.size() + 1, f)) return false;
        layout.offsets.push_back(offset);
        offset += f.width;
        if (offset > recordLength) break;  // reported below
        layout.fields.push_back(std::move(f));
    }
    if (offset > recordLength || (terminated && offset != recordLength))
        return damaged("kayıt uzunluğu (" + std::to_string(recordLength) +
                       ") alan genişliklerinin toplamıyla (" + std::to_string(offset) + ") uyuşmuyor");
    if (!terminated) return damaged("alan tanımlarının sonu bulunamadı");
    if (layout.fields.empty()) return damaged("tabloda alan yok");
    return true;
}

// Field `number`'s name, type, width and decimals from its 32-byte descriptor `d`.
bool DbfTable::readFieldDescriptor(const unsigned char* d, std::size_t number, DbfField& f) {
    for (std::size_t k = 0; k < 11 && d[k] != 0; ++k) {
        if (d[k] <= 0x20 || d[k] >= 0x7F)
            return damaged("alan " + std::to_string(number) + ": geçersiz alan adı");
        f.name.push_back(static_cast<char>(d[k]));
    }
    if (f.name.empty()) return damaged("alan " + std::to_string(number) + ": alan adı boş");
    f.type = asciiUpper(static_cast<char>(d[11]));
    if (f.type == 'C') {
        f.width = d[16] | unsigned{d[17]} << 8;
    } else {
        f.width = d[16];
        f.decimals = d[17];
    }
    if (std::string why = fieldProblem(f); !why.empty()) return damaged(f.name + ": " + why);
    return true;
}

// The records the file holds: the header's count, or more after an interrupted append; a size that
// fits neither is damage.
bool DbfTable::countRecordsPresent(std::uint64_t size, Layout& layout) {
    const std::uint32_t count = layout.count;
    const std::uint32_t headerLength = layout.headerLength;
    const std::uint32_t recordLength = layout.recordLength;
    const std::uint64_t expected = std::uint64_t{headerLength} + std::uint64_t{count} * recordLength;
    bool sizeOk = size == expected;
    if (size == expected + 1) {
        unsigned char last = 0;
        sizeOk = readFull(fd_, &last, 1, static_cast<off_t>(expected)) && last == kEofMark;
    }
    layout.present = count;
    if (!sizeOk && size > expected) {
        const auto found = completeRecordsAfter(count, headerLength, recordLength, size);
        sizeOk = found.has_value();
        layout.present = found.value_or(count);
    }
    if (sizeOk) return true;
    if (size < expected)
        return damaged("dosya kısa: başlık " + std::to_string(count) + " kayıt bildiriyor, dosyada " +
                       std::to_string((size - headerLength) / recordLength) + " kayıt var");
    return damaged("dosya boyu (" + std::to_string(size) + " bayt) başlıkla (" + std::to_string(expected) +
                   " bayt) uyuşmuyor");
}

// Readers take the count for what they allocate: a header may claim any count. Fails with a status when
// `records` of `recordLength` bytes are more than a table of this kind may hold.
bool DbfTable::tooLarge(std::uint64_t records, std::uint32_t recordLength, const char* what) {
    if (records <= limits_.maxRecords && records * recordLength <= limits_.maxRecordBytes) return false;
    fail("Tablo çok büyük",
         fileLabel(path_) + ": " + what + " " + std::to_string(records) + " kayıt × " +
             std::to_string(recordLength) + " bayt; " + limits_.kind + " en çok " +
             std::to_string(limits_.maxRecords) + " kayıt ve " +
             std::to_string(limits_.maxRecordBytes >> 20) +
             " MB tutabilir. Dosya bozuk ya da bu programın bir dosyası değil; açılmadı.",
         DbFault::TooLarge);
    return true;
}

// Takes the checked header for the open table, positioned on its first record.
void DbfTable::adopt(Layout layout) {
    fields_ = std::move(layout.fields);
    offsets_ = std::move(layout.offsets);
    headerLength_ = layout.headerLength;
    recordLength_ = layout.recordLength;
    recCount_ = layout.present;
    diskCount_ = layout.count;
    repaired_ = layout.present != layout.count || tailToCut_;
    // The header is brought up to date by the next commit (and so by closing a writable table).
    if (repaired_ && !readOnly_) touched_ = true;
    recNo_ = 1;
    winCapacity_ = exclusive_ ? std::max<std::uint32_t>(1, kWindowBytes / recordLength_) : 1;
    window_.assign(std::size_t{winCapacity_} * recordLength_, ' ');
    blank_.assign(recordLength_, ' ');
    winFirst_ = 1;
    winCount_ = 0;
    dirtyLo_ = dirtyHi_ = 0;
}

// A crash between an append and the commit that follows it leaves whole records after the count the
// header holds, perhaps the start of one more, and no end-of-file mark. Answers how many whole records
// the file holds then; nothing when what follows the header's records is anything else.
std::optional<std::uint32_t> DbfTable::completeRecordsAfter(std::uint32_t count, std::uint32_t headerLength,
                                                            std::uint32_t recordLength, std::uint64_t size) {
    const std::uint64_t body = size - headerLength;
    const std::uint64_t whole = body / recordLength;
    const std::uint64_t rest = body % recordLength;
    // Appends reach the file a window at a time at most, each followed by the count; far more records
    // than that after the count are no interrupted append.
    if (whole < count || whole - count > kMaxRecordsAheadOfCount) return std::nullopt;
    auto startsARecord = [&](std::uint64_t n) {
        // Every record begins with its deletion mark, a blank or "*"; anything else is not a record.
        unsigned char mark = 0;
        return readFull(fd_, &mark, 1, static_cast<off_t>(headerLength + n * recordLength)) &&
               (mark == ' ' || mark == '*');
    };
    for (std::uint64_t n = count; n < whole; ++n)
        if (!startsARecord(n)) return std::nullopt;
    // A partial last record is dropped; the end-of-file mark after the whole records is no record.
    bool partial = false;
    if (rest > 0) {
        unsigned char first = 0;
        if (!readFull(fd_, &first, 1, static_cast<off_t>(headerLength + whole * recordLength)))
            return std::nullopt;
        if (rest == 1 && first == kEofMark) {
            partial = false;
        } else if (first == ' ' || first == '*') {
            partial = true;
        } else {
            return std::nullopt;
        }
    }
    if (whole == count && !partial) return std::nullopt;  // handled (or refused) by the size check
    tailToCut_ = partial;
    return static_cast<std::uint32_t>(whole);
}

void DbfTable::close() {
    if (fd_ < 0) return;
    if (!readOnly_ && (touched_ || dirtyLo_ != 0)) commit();
    ::close(fd_);
    resetState();
}

bool DbfTable::loadWindow(std::uint32_t n) {
    flush();
    const std::uint32_t count = std::min(winCapacity_, recCount_ - n + 1);
    const off_t at = static_cast<off_t>(headerLength_) + static_cast<off_t>(n - 1) * recordLength_;
    if (!readFull(fd_, window_.data(), std::size_t{count} * recordLength_, at)) {
        winCount_ = 0;
        return fail("Okuma hatası", fileLabel(path_) + ": kayıt " + std::to_string(n) + " okunamadı");
    }
    // Every record begins with its deletion mark, a blank or "*". Anything else (the zeros of a hole
    // in a sparse file, bytes of another kind of file) is a damaged record, never read as a blank one.
    for (std::uint32_t k = 0; k < count; ++k) {
        const char mark = window_[std::size_t{k} * recordLength_];
        if (mark != ' ' && mark != '*') {
            winCount_ = 0;
            return fail(
                "Bozuk tablo",
                fileLabel(path_) + ": " + std::to_string(n + k) + ". kaydın başı bozuk, kayıt okunamadı",
                DbFault::Damaged);
        }
    }
    winFirst_ = n;
    winCount_ = count;
    return true;
}

bool DbfTable::writeHeaderCount() {
    // In a shared table others may have appended since this one last read the count: the count (and
    // the end-of-file mark after the last record) never go back, or the end mark would be written
    // over the first byte of their records and their records would fall outside the count.
    if (!exclusive_) {
        unsigned char onDisk[4];
        if (readFull(fd_, onDisk, 4, 4)) recCount_ = std::max(recCount_, getU32(onDisk));
    }
    unsigned char part[7];
    putHeaderDate(part, headerDate_);
    putU32(part + 3, recCount_);
    const unsigned char eof = kEofMark;
    const off_t end = static_cast<off_t>(headerLength_) + static_cast<off_t>(recCount_) * recordLength_;
    if (!writeFull(fd_, &eof, 1, end) || !writeFull(fd_, part, sizeof part, 1))
        return fail("Yazma hatası", fileLabel(path_) + ": " + std::strerror(errno));
    if (tailToCut_) {
        if (::ftruncate(fd_, end + 1) != 0)
            return fail("Yazma hatası", fileLabel(path_) + ": " + std::strerror(errno));
        tailToCut_ = false;
    }
    diskCount_ = recCount_;
    return true;
}

bool DbfTable::flush() {
    if (dirtyLo_ == 0) return true;
    const std::uint32_t lo = dirtyLo_, hi = dirtyHi_;
    dirtyLo_ = dirtyHi_ = 0;
    const off_t at = static_cast<off_t>(headerLength_) + static_cast<off_t>(lo - 1) * recordLength_;
    const char* from = window_.data() + std::size_t{lo - winFirst_} * recordLength_;
    if (!writeFull(fd_, from, std::size_t{hi - lo + 1} * recordLength_, at))
        return fail("Yazma hatası", fileLabel(path_) + ": " + std::strerror(errno));
    if (recCount_ != diskCount_) return writeHeaderCount();
    return true;
}

bool DbfTable::commit() {
    if (fd_ < 0) return fail("Tablo açık değil", "Tablo açık değil");
    if (readOnly_) return true;
    bool ok = flush();
    if (touched_) {
        ok = writeHeaderCount() && ok;
        ok = ::fsync(fd_) == 0 && ok;
        touched_ = false;
    }
    return ok;
}

void DbfTable::goTop() {
    recNo_ = 1;
}

void DbfTable::goBottom() {
    recNo_ = recCount_ ? recCount_ : 1;
}

void DbfTable::skip(long n) {
    if (recCount_ == 0) {
        recNo_ = 1;
        return;
    }
    const long long to = static_cast<long long>(recNo_) + n;
    recNo_ = to < 1 ? 1 : to > recCount_ ? recCount_ + 1 : static_cast<std::uint32_t>(to);
}

bool DbfTable::goTo(std::uint32_t n) {
    if (n < 1 || n > recCount_) {
        recNo_ = recCount_ + 1;
        return false;
    }
    recNo_ = n;
    return true;
}

bool DbfTable::eof() const {
    return recNo_ > recCount_;
}

bool DbfTable::deleted() {
    if (fd_ < 0 || eof() || !loadRecord(recNo_)) return false;
    return record()[0] == '*';
}

std::string DbfTable::fieldName(std::size_t pos) const {
    return pos >= 1 && pos <= fields_.size() ? fields_[pos - 1].name : std::string();
}

std::size_t DbfTable::fieldPos(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (equalsIgnoringAsciiCase(fields_[i].name, name)) return i + 1;
    return 0;
}

DbfValue DbfTable::fieldGet(std::string_view name) {
    const std::size_t pos = fieldPos(name);
    if (pos == 0) return std::monostate{};
    return fieldGet(pos);
}

DbfValue DbfTable::fieldGet(std::size_t pos) {
    if (fd_ < 0 || pos < 1 || pos > fields_.size()) return std::monostate{};
    const DbfField& f = fields_[pos - 1];
    const char* rec = (!eof() && loadRecord(recNo_)) ? record() : blank_.data();
    const std::string_view raw(rec + offsets_[pos - 1], f.width);
    switch (f.type) {
        case 'C':
            return cp1254ToUtf8(raw);
        case 'N':
        case 'F':
            return parseNumber(raw);
        case 'L':
            return raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y';
        case 'D':
            return parseDate(raw);
    }
    return std::monostate{};
}

bool DbfTable::fieldBlank(std::size_t pos) {
    if (fd_ < 0 || pos < 1 || pos > fields_.size() || eof() || !loadRecord(recNo_)) return true;
    const std::string_view raw(record() + offsets_[pos - 1], fields_[pos - 1].width);
    return raw.find_first_not_of(' ') == std::string_view::npos;
}

std::optional<double> DbfTable::fieldNumber(std::size_t pos) {
    if (fieldBlank(pos)) return std::nullopt;
    const DbfValue v = fieldGet(pos);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* t = std::get_if<std::string>(&v)) return numberTextValue(*t);
    return std::nullopt;
}

bool DbfTable::refuseWrite() {
    if (fd_ < 0) return fail("Tablo açık değil", fileLabel(path_) + ": tablo açık değil");
    return fail("Salt okunur tablo", fileLabel(path_) + ": tablo salt okunur açıldı");
}

bool DbfTable::fieldPut(std::string_view name, const DbfValue& value) {
    const std::size_t pos = fieldPos(name);
    if (pos == 0) return fail("Alan bulunamadı", fileLabel(path_) + ": " + std::string(name) + " alanı yok");
    return fieldPut(pos, value);
}

// Checks a value against its field and makes the bytes of a number, logical or date in `fixed`; text
// is only checked, to be encoded straight into the record. False with a status for a refused value.
bool DbfTable::heldText(const DbfField& f, std::string_view text) {
    // A character without a Windows-1254 form would be stored as "?": text the user never typed, and
    // two names made one. Refused within what the field holds (the rest is cut anyway).
    const std::size_t at = cp1254Unheld(text);
    if (at == std::string_view::npos || utf8CharCount(text.substr(0, at)) >= f.width) return true;
    return fail("Karakter hatası", fileLabel(path_) + ": " + f.name + " alanına \"" + shownText(text) +
                                       "\" yazılamadı: " + cp1254UnheldCharacter(text).value_or("") +
                                       " bir Windows-1254 karakteri değil");
}

bool DbfTable::fixedBytes(const DbfField& f, const DbfValue& value, char* fixed) {
    auto wrongKind = [&] {
        return fail("Veri türü hatası", fileLabel(path_) + ": " + f.name + " alanına uymayan değer");
    };
    if (std::holds_alternative<std::monostate>(value)) return true;
    switch (f.type) {
        case 'C': {
            const auto* text = std::get_if<std::string>(&value);
            return text ? heldText(f, *text) : wrongKind();
        }
        case 'N':
        case 'F': {
            const auto* d = std::get_if<double>(&value);
            if (!d) return wrongKind();
            if (!std::isfinite(*d))
                return fail("Veri türü hatası",
                            fileLabel(path_) + ": " + f.name + " alanına sayı olmayan değer");
            char buf[64];
            const auto r = std::to_chars(buf, buf + sizeof buf, *d, std::chars_format::fixed,
                                         static_cast<int>(f.decimals));
            std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
            if (r.ec != std::errc() || text.size() > f.width)
                return fail("Sayı taşması", fileLabel(path_) + ": " + f.name + " alanına sığmayan sayı");
            if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos)
                text.remove_prefix(1);
            std::memset(fixed, ' ', f.width - text.size());
            std::memcpy(fixed + (f.width - text.size()), text.data(), text.size());
            return true;
        }
        case 'L': {
            const auto* b = std::get_if<bool>(&value);
            if (!b) return wrongKind();
            fixed[0] = *b ? 'T' : 'F';
            return true;
        }
        case 'D': {
            const auto* d = std::get_if<DbfDate>(&value);
            if (!d) return wrongKind();
            if (d->empty()) {
                std::memset(fixed, ' ', 8);
                return true;
            }
            if (d->year < 1 || d->year > 9999 || d->month < 1 || d->month > 12 || d->day < 1 || d->day > 31)
                return fail("Veri türü hatası", fileLabel(path_) + ": " + f.name + " alanına geçersiz tarih");
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d%02u%02u", d->year, d->month, d->day);
            std::memcpy(fixed, buf, 8);
            return true;
        }
    }
    return true;
}

bool DbfTable::fieldPut(std::size_t pos, const DbfValue& value) {
    if (!writableCheck()) return false;
    if (pos < 1 || pos > fields_.size())
        return fail("Alan bulunamadı", fileLabel(path_) + ": " + std::to_string(pos) + ". alan yok");
    if (eof()) return fail("Kayıt yok", fileLabel(path_) + ": dosya sonunda kayıt yok");
    const DbfField& f = fields_[pos - 1];
    // A refused value changes nothing: numbers, logicals and dates are made before the record is
    // touched, text is checked and then encoded straight into it.
    char fixed[kMaxFixedWidth];
    if (!fixedBytes(f, value, fixed) || !loadRecord(recNo_)) return false;
    char* to = record() + offsets_[pos - 1];
    if (std::holds_alternative<std::monostate>(value)) {
        std::memset(to, ' ', f.width);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        const std::size_t n = utf8ToCp1254(*text, to, f.width);
        std::memset(to + n, ' ', f.width - n);
    } else {
        std::memcpy(to, fixed, f.width);
    }
    if (dirtyLo_ == 0) {
        dirtyLo_ = dirtyHi_ = recNo_;
    } else {
        dirtyLo_ = std::min(dirtyLo_, recNo_);
        dirtyHi_ = std::max(dirtyHi_, recNo_);
    }
    touched_ = true;
    if (!exclusive_) return flush();
    return true;
}

bool DbfTable::append() {
    if (!writableCheck()) return false;
    if (recCount_ == 0xFFFFFFFEu) return fail("Yazma hatası", fileLabel(path_) + ": tablo dolu");
    if (!exclusive_) return appendShared();
    const std::uint32_t n = recCount_ + 1;
    if (!(winCount_ > 0 && winFirst_ + winCount_ == n && winCount_ < winCapacity_)) {
        if (!flush()) return false;
        winFirst_ = n;
        winCount_ = 0;
    }
    std::memcpy(window_.data() + std::size_t{winCount_} * recordLength_, blank_.data(), recordLength_);
    ++winCount_;
    recCount_ = n;
    recNo_ = n;
    if (dirtyLo_ == 0) dirtyLo_ = n;
    dirtyHi_ = n;
    touched_ = true;
    return true;
}

// Another program may append to a shared table at the same time: take the append lock, learn the
// record count from the file, write the blank record and the new count at once, release the lock.
bool DbfTable::appendShared() {
    const std::string label = fileLabel(path_);
    if (!flush()) return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kAppendLockOffset;
    lock.l_len = 1;
    if (::fcntl(fd_, F_SETLK, &lock) != 0)
        return fail("Kilit hatası", label + ": tabloya başka bir kullanıcı kayıt ekliyor");
    unsigned char countBytes[4];
    bool ok = readFull(fd_, countBytes, 4, 4);
    if (ok) {
        // A header left behind by a crash (see completeRecordsAfter) counts fewer records than were
        // found at open; the new record goes after those, not over them.
        recCount_ = std::max(getU32(countBytes), diskCount_ < recCount_ ? recCount_ : 0u);
        diskCount_ = recCount_;
        const off_t at = static_cast<off_t>(headerLength_) + static_cast<off_t>(recCount_) * recordLength_;
        ok = writeFull(fd_, blank_.data(), recordLength_, at);
        if (ok) {
            ++recCount_;
            ok = writeHeaderCount();
        }
    }
    lock.l_type = F_UNLCK;
    ::fcntl(fd_, F_SETLK, &lock);
    if (!ok) return fail("Yazma hatası", label + ": kayıt eklenemedi");
    std::memcpy(window_.data(), blank_.data(), recordLength_);
    winFirst_ = recCount_;
    winCount_ = 1;
    recNo_ = recCount_;
    touched_ = true;
    return true;
}

}  // namespace navo
