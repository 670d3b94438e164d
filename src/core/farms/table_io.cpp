#include "core/farms/table_io.h"

#include <system_error>

#include "core/common/atomic_file.h"

namespace navo::farms {

std::optional<TableData> readTable(const std::filesystem::path& file, DbShare share, DbStatus& error) {
    DbfTable t;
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
    return data;
}

bool writeTable(const std::filesystem::path& file, const std::vector<DbfField>& fields,
                const std::vector<TableRow>& rows, DbStatus& error) {
    const std::filesystem::path tmp = siblingTempPath(file);
    std::error_code ec;
    auto fail = [&](const DbfTable* t, std::string what) {
        if (t && t->status())
            error = *t->status();
        else
            error = DbStatus{std::move(what), file.filename().string()};
        std::filesystem::remove(tmp, ec);
        return false;
    };
    if (!DbfTable::create(tmp, fields, &error)) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    {
        DbfTable t;
        if (!t.open(tmp, DbShare::Exclusive, DbAccess::ReadWrite)) return fail(&t, "open");
        for (const TableRow& row : rows) {
            if (!t.append()) return fail(&t, "append");
            for (std::size_t i = 0; i < row.size() && i < fields.size(); ++i)
                if (!t.fieldPut(i + 1, row[i])) return fail(&t, "write");
        }
        if (!t.commit()) return fail(&t, "commit");
        t.close();
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) return fail(nullptr, ec.message());
    return true;
}

std::string textOf(const TableData& t, const TableRow& row, std::string_view field) {
    for (std::size_t i = 0; i < t.fields.size() && i < row.size(); ++i)
        if (t.fields[i].name == field) return asString(row[i]);
    return {};
}

}  // namespace navo::farms
