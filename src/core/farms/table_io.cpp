#include "core/farms/table_io.h"

#include <chrono>
#include <thread>

#include "core/common/messages.h"
#include "core/db/table_rewrite.h"
#include "core/platform/kept_file.h"

namespace navo::farms {

std::optional<TableData> readTable(const std::filesystem::path& file, DbShare share, DbStatus& error,
                                   Prompter& prompter) {
    DbfTable t;
    t.setLimits(kRegisterTableLimits);
    if (!t.open(file, share, DbAccess::ReadOnly)) {
        error = t.status().value_or(DbStatus{"", file.filename().string()});
        return std::nullopt;
    }
    TableData data;
    data.fields = t.fields();
    for (t.goTop(); !t.eof(); t.skip()) {
        if (t.deleted()) continue;
        TableRow row;
        row.reserve(data.fields.size());
        for (std::size_t i = 1; i <= data.fields.size(); ++i) row.push_back(t.fieldGet(i));
        data.rows.push_back(std::move(row));
    }
    // A record that could not be read is never taken for a blank one.
    if (t.status()) {
        error = *t.status();
        return std::nullopt;
    }
    if (t.repaired()) {
        t.close();
        // Opened for writing and closed, the table commits its header with the records it found.
        DbfTable fix;
        fix.setLimits(kRegisterTableLimits);
        if (fix.open(file, share, DbAccess::ReadWrite)) fix.close();
        UYARI(prompter, std::nullopt,
              file.filename().string() + " tablosunun son kayıt eklemesi yarıda kalmış; tablo onarıldı, " +
                  std::to_string(data.rows.size()) + " kayıt okundu.");
    }
    return data;
}

bool writeTable(const std::filesystem::path& file, const std::vector<DbfField>& fields,
                const std::vector<TableRow>& rows, DbStatus& error, mode_t newFileMode, mode_t modeMask) {
    // A table the user made read-only stays as it is: its mode is not cleared to write it.
    std::error_code ec;
    const auto st = std::filesystem::status(file, ec);
    if (!ec && std::filesystem::is_regular_file(st) &&
        (st.permissions() & (std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                             std::filesystem::perms::others_write)) == std::filesystem::perms::none) {
        error = DbStatus{std::string(kReadOnlyTableCaption),
                         file.filename().string() + ": dosya salt okunur, değişiklik kaydedilmedi"};
        return false;
    }
    return rewriteTable(file, fields, rows, error, nullptr, newFileMode, modeMask);
}

std::filesystem::path tableLockName(const std::filesystem::path& table) {
    // The one side-file name of the program's locks, as a kept file has it.
    return keptFileLockName(table);
}

std::optional<RecordLock> holdTable(const std::filesystem::path& table, int tries) {
    using namespace std::chrono_literals;
    const std::filesystem::path side = tableLockName(table);
    for (int round = 0; round < tries; ++round) {
        if (round > 0) std::this_thread::sleep_for(20ms);
        RecordLock lock = RecordLock::take(side, RecordLock::Kind::Exclusive);
        if (lock.status() != RecordLock::Status::Busy) return lock;
    }
    return std::nullopt;
}

std::string textOf(const TableData& t, const TableRow& row, std::string_view field) {
    for (std::size_t i = 0; i < t.fields.size() && i < row.size(); ++i)
        if (t.fields[i].name == field) return asString(row[i]);
    return {};
}

}  // namespace navo::farms
