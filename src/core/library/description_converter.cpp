/*
 * Reads the undeleted records of the older description table into memory, then writes the target
 * from them in one step. The target is created if missing and opened exclusively before the source
 * is read. The rewrite comes last, so a failure before it leaves the records of an existing target
 * as they were.
 */
#include "core/library/description_converter.h"

#include <string>
#include <system_error>
#include <vector>

#include "core/common/messages.h"
#include "core/db/table_rewrite.h"
#include "core/library/library_restructure.h"
#include "core/library/reference_matrix.h"

namespace navo {

bool DONUSTURX(const std::filesystem::path& source, const std::filesystem::path& target, Prompter& prompter) {
    const std::string targetName = target.filename().string();
    std::error_code ec;
    if (!std::filesystem::exists(target, ec) && !CREATEDATAFILE(target, "KM", 4, prompter)) return false;
    // Catches a directory of that name, which passes the existence test above and so skips the
    // creation.
    if (!std::filesystem::is_regular_file(target, ec)) {
        prompter.show(MessageKind::Information, "Uyarı...", targetName + " dosyası yok..!");
        return false;
    }
    // The target is held while it is rewritten, so that nobody reads it half converted.
    DbfTable held;
    if (!held.open(target, DbShare::Exclusive, DbAccess::ReadOnly)) {
        MESS2(prompter, targetName + " veri dosyası açılamadı! : " +
                            (held.status() ? held.status()->description : std::string()));
        return false;
    }
    DbfTable from;
    if (!from.open(source, DbShare::Shared, DbAccess::ReadOnly)) {
        MESS(prompter, "Dosya açam başarısız...");
        return false;
    }
    std::vector<std::vector<DbfValue>> records;
    for (from.goTop(); !from.eof(); from.skip()) {
        if (from.deleted()) continue;
        // The values go to rewriteTable by position, without names, so their order has to follow
        // descriptionFieldList(); KOD stands first because it fills NUM.
        records.push_back({from.fieldGet("KOD"), from.fieldGet("NAME"), from.fieldGet("ABRRE"),
                           from.fieldGet("UNIT"), from.fieldGet("DECIM")});
    }
    from.close();
    DbStatus error;
    if (!rewriteTable(target, descriptionFieldList(), records, error)) {
        MESS2(prompter, targetName + " dosyası kaydedilemedi! : " + error.description);
        return false;
    }
    return true;
}

}  // namespace navo
