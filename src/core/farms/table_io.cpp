#include "core/farms/table_io.h"

#include "core/db/table_rewrite.h"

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
    return rewriteTable(file, fields, rows, error);
}

std::string textOf(const TableData& t, const TableRow& row, std::string_view field) {
    for (std::size_t i = 0; i < t.fields.size() && i < row.size(); ++i)
        if (t.fields[i].name == field) return asString(row[i]);
    return {};
}

}  // namespace navo::farms
