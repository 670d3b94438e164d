#include "core/db/table_rewrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "core/common/atomic_file.h"

namespace navo {

namespace {

// Makes a rename in the folder durable.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool rewriteTable(const std::filesystem::path& file, const std::vector<DbfField>& fields,
                  const std::vector<std::vector<DbfValue>>& rows, DbStatus& error, DbfTable* writer) {
    DbfTable plain;
    DbfTable& out = writer ? *writer : plain;
    const std::filesystem::path temp = siblingTempPath(file);
    std::error_code ec;
    auto giveUp = [&](const std::string& reason) {
        if (out.status())
            error = *out.status();
        else
            error = DbStatus{"Yazma hatası", file.filename().string() + ": " + reason};
        out.close();
        std::filesystem::remove(temp, ec);
        return false;
    };

    if (!DbfTable::create(temp, fields, &error)) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (!out.open(temp, DbShare::Exclusive)) return giveUp("açılamadı");
    for (const auto& row : rows) {
        if (!out.append()) return giveUp("kayıt eklenemedi");
        for (std::size_t pos = 1; pos <= row.size() && pos <= fields.size(); ++pos) {
            if (std::holds_alternative<std::monostate>(row[pos - 1])) continue;
            if (!out.fieldPut(pos, row[pos - 1])) return giveUp("alan yazılamadı");
        }
    }
    if (!out.commit()) return giveUp("kaydedilemedi");
    out.close();
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = DbStatus{"Yazma hatası", file.filename().string() + ": " + ec.message()};
        std::filesystem::remove(temp, ec);
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

}  // namespace navo
