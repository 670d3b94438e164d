/*
 * Copies a ration table from disk into memory and back, and manages the one table file that is
 * open. Reading fills an image with the field list and then each record's values; the image finds
 * a column by name on every access, and writing passes its fields and records to rewriteTable. The
 * open file pairs a table object with a separate hold on the path. Closing just the table keeps
 * that hold, so a save can close, replace the file and open the same path again.
 */
#include "core/ration/ration_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/common/ascii_case.h"
#include "core/db/table_rewrite.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// Types not listed count as text and get spaces to the full width: a text field of width 11 gives
// 11 spaces.
DbfValue blankValue(const DbfField& f) {
    switch (f.type) {
        case 'L':
            return false;
        case 'N':
        case 'F':
            return 0.0;
        case 'D':
            return DbfDate{};
        default:
            return std::string(f.width, ' ');
    }
}

std::string statusText(const DbfTable& t) {
    if (!t.status()) return {};
    return t.status()->caption + ": " + t.status()->description;
}

}  // namespace

std::size_t RationTableImage::fieldPos(std::string_view name) const {
    // The first match wins. Callers must test for 0 before indexing with pos - 1, which would wrap
    // around.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (equalsIgnoringAsciiCase(fields[i].name, name)) return i + 1;
    return 0;
}

std::string RationTableImage::text(std::size_t rec, std::string_view name) const {
    const auto pos = fieldPos(name);
    if (pos == 0 || rec >= records.size()) return {};
    return asString(records[rec][pos - 1]);
}

bool RationTableImage::logical(std::size_t rec, std::string_view name) const {
    const auto pos = fieldPos(name);
    if (pos == 0 || rec >= records.size()) return false;
    return asBool(records[rec][pos - 1]);
}

// The value's type and width are not checked against the field here.
void RationTableImage::put(std::size_t rec, std::string_view name, DbfValue value) {
    const auto pos = fieldPos(name);
    if (pos == 0 || rec >= records.size()) return;
    records[rec][pos - 1] = std::move(value);
}

void RationTableImage::appendBlank() {
    std::vector<DbfValue> rec;
    rec.reserve(fields.size());
    for (const auto& f : fields) rec.push_back(blankValue(f));
    records.push_back(std::move(rec));
}

bool readRationTable(DbfTable& table, RationTableImage& image, std::string& error) {
    // The table layer has checked the count against the file's size; this bounds what a ration needs.
    if (table.lastRec() > kMaxRationRecords) {
        error = table.path().filename().string() + ": tabloda " + std::to_string(table.lastRec()) +
                " kayıt var; bir rasyon dosyası en çok " + std::to_string(kMaxRationRecords) + " kayıt tutar";
        return false;
    }
    image.fields = table.fields();
    image.records.clear();
    image.records.reserve(table.lastRec());
    table.goTop();
    while (!table.eof()) {
        std::vector<DbfValue> rec;
        rec.reserve(image.fields.size());
        for (std::size_t pos = 1; pos <= image.fields.size(); ++pos) rec.push_back(table.fieldGet(pos));
        // Checked before the record is appended, so a record that failed to read stays out; on
        // false the image still holds the earlier ones.
        if (table.status()) {
            error = statusText(table);
            return false;
        }
        image.records.push_back(std::move(rec));
        table.skip();
    }
    table.goTop();
    return true;
}

bool writeRationTable(const fs::path& target, const RationTableImage& image, std::string& error,
                      DbfTable* writer) {
    DbStatus status;
    if (rewriteTable(target, image.fields, image.records, status, writer)) return true;
    error = status.caption + ": " + status.description;
    return false;
}

RationFile::RationFile() = default;
RationFile::~RationFile() = default;

bool RationFile::open(const fs::path& file, std::string& error) {
    // Another path drops the old hold as well; the same path loses only its table.
    if (file != kept_.path()) close();
    closeTable();
    // Taken before the table is opened, so the identity kept is never newer than the contents
    // read.
    const auto asRead = fileIdentity(file);
    auto table = std::make_unique<DbfTable>();
    table->setLimits(kRationTableLimits);
    // The write bits say read-only even to a user whom the system would let write anyway.
    struct stat st {};
    // Mode 0444 & 0222 is 0, hence read-only even where access() would allow writing; a failed
    // stat also counts as not writable.
    const bool writable =
        ::stat(file.c_str(), &st) == 0 && (st.st_mode & 0222) != 0 && ::access(file.c_str(), W_OK) == 0;
    if (!table->open(file, DbShare::Shared, writable ? DbAccess::ReadWrite : DbAccess::ReadOnly)) {
        error = table->status() ? table->status()->description : std::string();
        // A failed open leaves nothing open or held, even when reopening after a save.
        kept_.release();
        return false;
    }
    table_ = std::move(table);
    path_ = file;
    readOnly_ = !writable;
    kept_.keep(file, asRead);
    return true;
}

// Clears the path too, so a caller that needs it afterwards copies it first, as PDBFUPDATE does.
void RationFile::closeTable() {
    if (table_) table_->close();
    table_.reset();
    path_.clear();
    readOnly_ = false;
}

void RationFile::close() {
    closeTable();
    kept_.release();
}

bool RationFile::isOpen() const {
    return table_ != nullptr && table_->isOpen();
}

std::size_t RationFile::recordCount() const {
    return table_ ? table_->lastRec() : 0;
}

const std::vector<DbfField>& RationFile::fields() const {
    static const std::vector<DbfField> none;
    return table_ ? table_->fields() : none;
}

}  // namespace navo
