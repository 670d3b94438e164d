/*
 * Decides whether a library's matrix table and description table still match position by position,
 * and words the refusal when they do not. `libraryPairRefusal` drives the check: it uses the
 * tables it is given or opens the absent ones read-only, reduces one to a list of field names and
 * the other to a list of record keys, and has the two lists compared. The comparison works on
 * plain lists and touches no table. An empty optional means agreement from `pairDisagreement` but
 * an unreadable table from `descriptionKeys`, so the two results must not be handled alike.
 */
#include "core/library/pair_check.h"

#include <algorithm>
#include <utility>

#include "core/common/ascii_case.h"
#include "core/common/utf8_text.h"
#include "core/library/crypt_db_server.h"
#include "core/library/reference_matrix.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// The NASEM description table names a field by the model's code where the code is no longer a field
// name: these are the pairings the shipped table holds (field, code).
constexpr std::pair<std::string_view, std::string_view> kNasemModelCodes[] = {{"FDRUP_BASE", "Fd_RUP_CP"}};

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A table this program does not hold open, opened to be read and closed again by its owner.
struct ReadTable {
    DbfTable table;
    // Also filled when `missing` or `openElsewhere` is set, so a caller that treats those cases
    // differently has to test them before this text.
    std::optional<std::string> problem;  // why it could not be opened
    bool missing = false;
    bool openElsewhere = false;  // another open keeps it out: it is in use, not in doubt
};

// Reports failure through the fields of `t` and returns nothing; with `problem` empty the table is
// open. A directory that bears the table's name counts as missing.
void openToRead(ReadTable& t, const fs::path& folder, std::string_view name) {
    t.table.setLimits(kLibraryTableLimits);
    const auto file = findFileNoCase(folder, name);
    if (!file || !fs::is_regular_file(*file)) {
        t.missing = true;
        t.problem = std::string(name) + " dosyası yok";
        return;
    }
    if (!t.table.open(*file, DbShare::Shared, DbAccess::ReadOnly)) {
        // A failed open may leave no status, so the pointer is tested before the fault is read;
        // without a status the table counts as unreadable, not as in use.
        t.openElsewhere = t.table.status() && t.table.status()->fault == DbFault::InUse;
        t.problem = std::string(name) + " okunamadı: " +
                    (t.table.status() ? t.table.status()->description : std::string("açılamadı"));
    }
}

}  // namespace

bool abbreviationNames(LibraryType type, std::string_view field, std::string_view abbreviation) {
    field = trimBlanks(field);
    abbreviation = trimBlanks(abbreviation);
    if (equalsIgnoringAsciiCase(field, abbreviation)) return true;
    // The model codes count in the NASEM library alone: there field FDRUP_BASE accepts both its
    // own name and Fd_RUP_CP, while in another type the second is a mismatch. The pairing runs one
    // way, from field to code.
    if (type != LibraryType::NASEM21) return false;
    return std::any_of(std::begin(kNasemModelCodes), std::end(kNasemModelCodes), [&](const auto& pairing) {
        return equalsIgnoringAsciiCase(field, pairing.first) &&
               equalsIgnoringAsciiCase(abbreviation, pairing.second);
    });
}

std::vector<std::string> matrixNutrientFields(const DbfTable& matrix, LibraryType type) {
    const LibraryLayout& layout = libraryLayout(type);
    const std::size_t dm = matrix.fieldPos(layout.dmField);
    // `fieldPos` gives 0 for a field the table lacks. With dry matter at field 5, `lead` is 4 and
    // the names start at field 5 itself. Without it the type's lead count is capped at the field
    // count, so a table with too few fields yields an empty list.
    const std::size_t lead = dm > 0 ? dm - 1 : std::min<std::size_t>(layout.leadFields, matrix.fieldCount());
    std::vector<std::string> names;
    for (std::size_t p = lead + 1; p <= matrix.fieldCount(); ++p) names.push_back(matrix.fieldName(p));
    return names;
}

std::optional<std::vector<DescriptionKey>> descriptionKeys(DbfTable& descriptions) {
    // The place is noted before `goTop` moves the table, because the caller may have handed over a
    // table it is still working with.
    const std::uint32_t at = descriptions.recNo();
    const bool atEnd = descriptions.eof();
    const std::size_t abbreviation = descriptions.fieldPos("ABRRE");
    std::vector<DescriptionKey> keys;
    // Without an ABRRE field the loop body never runs, yet the code below still puts the table
    // back before nothing is returned.
    bool readable = abbreviation > 0;
    for (descriptions.goTop(); readable && !descriptions.eof(); descriptions.skip()) {
        const bool deleted = descriptions.deleted();
        // Deleted records are kept with their mark: dropping one would shift the later records up
        // and pair them with the wrong fields.
        keys.push_back({trimText(asString(descriptions.fieldGet(abbreviation))), deleted});
        readable = !descriptions.status();
    }
    // A table that stood past its last record is brought back there by going to the bottom and
    // skipping once. If `goTo` fails, the table stays on the last record.
    if (atEnd || !descriptions.goTo(at)) {
        descriptions.goBottom();
        if (atEnd) descriptions.skip();
    }
    if (!readable) return std::nullopt;
    return keys;
}

std::optional<std::string> pairDisagreement(LibraryType type, const std::vector<std::string>& fields,
                                            const std::vector<DescriptionKey>& records) {
    const LibraryLayout& layout = libraryLayout(type);
    const std::string matrix(layout.matrixFile);
    const std::string desc(layout.descFile);
    const std::string counts = " (" + std::to_string(fields.size()) + " besin maddesi alanına " +
                               std::to_string(records.size()) + " tanım kaydı)";
    // Runs to the longer list's length, so a surplus on either side is found; the two bounds tests
    // must come before the indexing they protect. With 3 fields and 2 records, positions 1 and 2
    // are compared and the third field is reported as having no record. Two empty lists agree.
    for (std::size_t i = 0; i < std::max(fields.size(), records.size()); ++i) {
        const std::string n = std::to_string(i + 1) + ".";
        if (i >= records.size())
            return matrix + " dosyasının " + n + " besin maddesi alanı " + fields[i] + " için " + desc +
                   " dosyasında tanım kaydı yok" + counts;
        const DescriptionKey& r = records[i];
        if (i >= fields.size())
            return desc + " dosyasının " + n + " kaydı (" + inQuotes(r.abbreviation) + ") " + matrix +
                   " dosyasında olmayan bir besin maddesi alanını tanımlıyor" + counts;
        // Tested before the names, so a deleted record is a disagreement even when its
        // abbreviation fits the field.
        if (r.deleted)
            return desc + " dosyasının " + n + " kaydı (" + inQuotes(r.abbreviation) + "), " + matrix +
                   " dosyasının " + n + " besin maddesi alanı " + fields[i] +
                   " için olan kayıt, silinmiş olarak işaretli";
        if (!abbreviationNames(type, fields[i], r.abbreviation))
            return matrix + " dosyasının " + n + " besin maddesi alanı " + fields[i] + ", ama " + desc +
                   " dosyasının " + n + " kaydı " + inQuotes(r.abbreviation) + " besin maddesini tanımlıyor";
    }
    return std::nullopt;
}

std::string mixedPairText(LibraryType type, const fs::path& folder, std::string_view disagreement,
                          std::string_view advice) {
    const LibraryLayout& layout = libraryLayout(type);
    return std::string(layout.matrixFile) + " ve " + std::string(layout.descFile) + " dosyaları (" +
           folder.string() + ") birbirini tutmuyor: " + std::string(disagreement) + ".\n\n" +
           std::string(advice);
}

std::string tableOpenElsewhereText(std::string_view table, const fs::path& folder) {
    return std::string(table) + " dosyası (" + folder.string() +
           ") şu anda başka bir programda açık; o pencere kapanınca tekrar deneyiniz.";
}

std::optional<std::string> libraryPairRefusal(const fs::path& folder, LibraryType type,
                                              const DbfTable* openMatrix, DbfTable* openDescriptions,
                                              std::string_view advice, bool partnerMayBeMissing) {
    const LibraryLayout& layout = libraryLayout(type);
    // A table that cannot be read cannot be shown to agree.
    const auto unreadable = [&](const std::string& why) {
        return std::string(layout.matrixFile) + " ve " + std::string(layout.descFile) + " dosyalarının (" +
               folder.string() + ") birbirini tuttuğu denetlenemedi: " + why + ".\n\n" + std::string(advice);
    };
    // Declared outside the branches because `openMatrix` and `openDescriptions` may point into
    // them until the comparison is done.
    ReadTable matrixRead, descRead;
    if (!openMatrix) {
        openToRead(matrixRead, folder, layout.matrixFile);
        // With `partnerMayBeMissing`, a missing matrix ends the check here, before the
        // descriptions are looked at.
        if (matrixRead.missing && partnerMayBeMissing) return std::nullopt;
        if (matrixRead.openElsewhere) return tableOpenElsewhereText(layout.matrixFile, folder);
        if (matrixRead.problem) return unreadable(*matrixRead.problem);
        openMatrix = &matrixRead.table;
    }
    if (!openDescriptions) {
        openToRead(descRead, folder, layout.descFile);
        if (descRead.missing && partnerMayBeMissing) return std::nullopt;
        if (descRead.openElsewhere) return tableOpenElsewhereText(layout.descFile, folder);
        if (descRead.problem) return unreadable(*descRead.problem);
        openDescriptions = &descRead.table;
    }
    const auto keys = descriptionKeys(*openDescriptions);
    if (!keys) return unreadable(std::string(layout.descFile) + " dosyasının kayıtları okunamadı");
    if (const auto d = pairDisagreement(type, matrixNutrientFields(*openMatrix, type), *keys))
        return mixedPairText(type, folder, *d, advice);
    return std::nullopt;
}

}  // namespace navo
