#include "core/ration/ration_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "core/common/atomic_file.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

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

// Makes a rename in the folder durable.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string statusText(const DbfTable& t) {
    if (!t.status()) return {};
    return t.status()->caption + ": " + t.status()->description;
}

}  // namespace

std::size_t RationTableImage::fieldPos(std::string_view name) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (sameName(fields[i].name, name)) return i + 1;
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
    image.fields = table.fields();
    image.records.clear();
    image.records.reserve(table.lastRec());
    table.goTop();
    while (!table.eof()) {
        std::vector<DbfValue> rec;
        rec.reserve(image.fields.size());
        for (std::size_t pos = 1; pos <= image.fields.size(); ++pos) rec.push_back(table.fieldGet(pos));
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
    DbfTable plain;
    DbfTable& out = writer ? *writer : plain;
    const fs::path temp = siblingTempPath(target);
    std::error_code ec;
    auto giveUp = [&](std::string why) {
        out.close();
        fs::remove(temp, ec);
        error = std::move(why);
        return false;
    };

    DbStatus status;
    if (!DbfTable::create(temp, image.fields, &status))
        return giveUp(status.caption + ": " + status.description);
    if (!out.open(temp, DbShare::Exclusive)) return giveUp(statusText(out));
    for (const auto& rec : image.records) {
        if (!out.append()) return giveUp(statusText(out));
        for (std::size_t pos = 1; pos <= rec.size() && pos <= image.fields.size(); ++pos) {
            if (std::holds_alternative<std::monostate>(rec[pos - 1])) continue;
            if (!out.fieldPut(pos, rec[pos - 1])) return giveUp(statusText(out));
        }
    }
    if (!out.commit()) return giveUp(statusText(out));
    out.close();
    fs::rename(temp, target, ec);
    if (ec) return giveUp(ec.message());
    syncFolder(target.parent_path());
    return true;
}

RationFile::RationFile() = default;
RationFile::~RationFile() = default;

bool RationFile::open(const fs::path& file, std::string& error) {
    close();
    auto table = std::make_unique<DbfTable>();
    if (!table->open(file, DbShare::Shared, DbAccess::ReadWrite)) {
        error = table->status() ? table->status()->description : std::string();
        return false;
    }
    table_ = std::move(table);
    path_ = file;
    return true;
}

void RationFile::close() {
    if (table_) table_->close();
    table_.reset();
    path_.clear();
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
