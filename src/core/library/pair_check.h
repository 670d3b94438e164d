// Whether a library's two tables belong together: the description table holds one record for each
// nutrient field of the matrix table, in field order, and each record's abbreviation names its field
// (the same after trimming and the ASCII case fold, or, in the NASEM library, the model code the
// shipped description table gives that field). Every description is found by its position, so a pair
// that fails would show and convert each value under another nutrient's name and unit: every open of a
// pair checks it first, and a pair that fails is refused by name and never used, saved or backed up.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/dbf_table.h"
#include "core/library/library_type.h"

namespace navo {

// Whether description abbreviation `abbreviation` names matrix field `field` in a library of `type`.
bool abbreviationNames(LibraryType type, std::string_view field, std::string_view abbreviation);

// The names of the nutrient fields of an open matrix table of `type`, in field order: from its
// dry-matter field on (after the type's lead-field count when it has none).
std::vector<std::string> matrixNutrientFields(const DbfTable& matrix, LibraryType type);

// One record of a description table as the check reads it.
struct DescriptionKey {
    std::string abbreviation;  // ABRRE, trimmed
    bool deleted = false;
};
// The records of an open description table, in record order; nothing when a record cannot be read.
// The table is left on the record it stood on.
std::optional<std::vector<DescriptionKey>> descriptionKeys(DbfTable& descriptions);

// The first point where the tables disagree, as a phrase naming it (the field and the record); nothing
// when they agree.
std::optional<std::string> pairDisagreement(LibraryType type, const std::vector<std::string>& fields,
                                            const std::vector<DescriptionKey>& records);

// What follows a refusal: the library is left as it is and restored from a backup.
inline constexpr std::string_view kMixedPairAdvice =
    "Bu kütüphane kullanılmadı ve yedeklenmedi; dosyalar değiştirilmedi. Kütüphaneyi yedekten yeniden "
    "yükleyiniz (Matris İşlemleri > Yedekten Al).";

// "<matrix> ve <desc> dosyaları (<folder>) birbirini tutmuyor: <disagreement>.\n\n<advice>"
std::string mixedPairText(LibraryType type, const std::filesystem::path& folder,
                          std::string_view disagreement, std::string_view advice = kMixedPairAdvice);

// "<table> dosyası (<folder>) şu anda başka bir programda açık; o pencere kapanınca tekrar deneyiniz.":
// a table that another program holds open (a feed picker, the matrix editor) keeps every other open out
// until that window closes; nothing is wrong with it.
std::string tableOpenElsewhereText(std::string_view table, const std::filesystem::path& folder);

// The check of the pair of `type` in `folder`. A table this program holds open (every library open is
// exclusive, so it cannot be opened a second time) is given and read where it stands; one not given is
// read from the folder. The refusal's text (mixedPairText with `advice`, why a table could not be read,
// or, for a table another program holds open, tableOpenElsewhereText alone: that table is not in doubt
// and no advice to restore it is given), or nothing when the tables agree. A table not given that is missing
// from the folder is a refusal too, unless `partnerMayBeMissing`: an open of one table leaves a missing
// partner to the opener of that table, which names it (a nutrient list builds a new library from its
// descriptions before there is a matrix; a matrix read for its prices or names alone needs no descriptions).
std::optional<std::string> libraryPairRefusal(const std::filesystem::path& folder, LibraryType type,
                                              const DbfTable* openMatrix, DbfTable* openDescriptions,
                                              std::string_view advice = kMixedPairAdvice,
                                              bool partnerMayBeMissing = false);

}  // namespace navo
