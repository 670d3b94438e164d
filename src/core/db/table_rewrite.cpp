/*
 * Builds an empty table in a replacement file, opens that file through the writer, appends and
 * fills one record per row, and renames the result over the target last.
 */
#include "core/db/table_rewrite.h"

#include "core/common/atomic_file.h"

namespace navo {

bool rewriteTable(const std::filesystem::path& file, const std::vector<DbfField>& fields,
                  const std::vector<std::vector<DbfValue>>& rows, DbStatus& error, DbfTable* writer,
                  mode_t newFileMode, mode_t modeMask) {
    DbfTable plain;
    DbfTable& out = writer ? *writer : plain;
    ReplacementFile replacement(file, newFileMode);
    replacement.limitMode(modeMask);
    auto giveUp = [&](const std::string& reason) {
        if (out.status())
            error = *out.status();
        else
            error = DbStatus{"Yazma hatası", file.filename().string() + ": " + reason};
        out.close();
        return false;
    };

    if (!DbfTable::createIn(replacement, fields, &error, out.headerDate())) return false;
    if (!out.open(replacement.tempPath(), DbShare::Exclusive)) return giveUp("açılamadı");
    for (const auto& row : rows) {
        if (!out.append()) return giveUp("kayıt eklenemedi");
        // A row shorter than the fields leaves the rest blank, as append() made them; values
        // beyond the last field are ignored.
        for (std::size_t pos = 1; pos <= row.size() && pos <= fields.size(); ++pos) {
            if (std::holds_alternative<std::monostate>(row[pos - 1])) continue;
            if (!out.fieldPut(pos, row[pos - 1])) return giveUp("alan yazılamadı");
        }
    }
    // close() returns nothing, so the commit comes first: a write failure shows here and stops the
    // rename.
    if (!out.commit()) return giveUp("kaydedilemedi");
    out.close();
    if (!replacement.commit()) {
        error = DbStatus{"Yazma hatası", file.filename().string() + ": " + replacement.error()};
        return false;
    }
    return true;
}

}  // namespace navo
