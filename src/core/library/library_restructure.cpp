#include "core/library/library_restructure.h"

#include <algorithm>
#include <system_error>

#include "core/common/ascii_case.h"
#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/db/table_rewrite.h"
#include "core/library/library_change.h"
#include "core/library/matrix_backup.h"
#include "core/library/pair_check.h"
#include "core/library/pair_identity.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

bool described(const NutrientColumnRow& row) {
    return !isBlank(row.abbreviation);
}

// The description records of the rows, each numbered by its position.
std::vector<std::vector<DbfValue>> descriptionRecords(const std::vector<const NutrientColumnRow*>& rows) {
    std::vector<std::vector<DbfValue>> records;
    for (const NutrientColumnRow* r : rows) {
        records.push_back({DbfValue(static_cast<double>(records.size() + 1)), DbfValue(r->name),
                           DbfValue(r->abbreviation), DbfValue(r->unit),
                           r->decimals ? DbfValue(static_cast<double>(*r->decimals)) : DbfValue()});
    }
    return records;
}

std::vector<const NutrientColumnRow*> allRows(const DescriptionList& list) {
    std::vector<const NutrientColumnRow*> rows;
    for (const auto& r : list.rows()) rows.push_back(&r);
    return rows;
}

std::vector<const NutrientColumnRow*> describedRows(const DescriptionList& list) {
    std::vector<const NutrientColumnRow*> rows;
    for (const auto& r : list.rows())
        if (described(r)) rows.push_back(&r);
    return rows;
}

// The file of that name in the farm folder, in whatever letter case it is stored.
fs::path farmFile(const fs::path& folder, std::string_view name) {
    return findFileNoCase(folder, name).value_or(folder / name);
}

std::string statusText(const DbfTable& t) {
    return t.status() ? t.status()->description : std::string();
}

// A value of the old table as the new field takes it: text as stored; a number moved between a
// numeric and a text field as its plain number text; nothing when it does not convert.
DbfValue convertValue(const DbfValue& value, const DbfField& from, const DbfField& to) {
    if (to.type == 'C') {
        if (std::holds_alternative<std::string>(value)) return value;
        if (std::holds_alternative<double>(value))
            return DbfValue(padLeft(formatFixed(std::get<double>(value), from.decimals), to.width));
        return DbfValue();
    }
    if (to.type == 'N' || to.type == 'F') {
        if (std::holds_alternative<double>(value)) return value;
        if (const auto* s = std::get_if<std::string>(&value); s && !isBlank(*s))
            return DbfValue(numberTextValue(trimBlanks(*s)));
        return DbfValue();
    }
    return value;
}

// Removes the listed files when it goes out of scope: the work tables and whatever a failed step left.
class Leftovers {
  public:
    ~Leftovers() {
        for (const auto& f : files_) {
            std::error_code ec;
            if (!f.empty()) fs::remove(f, ec);
        }
    }
    void add(fs::path f) { files_.push_back(std::move(f)); }
    void forget(const fs::path& f) { std::erase(files_, f); }

  private:
    std::vector<fs::path> files_;
};

void info(Prompter& prompter, std::string_view text) {
    prompter.show(MessageKind::Information, "Bilgi...", text);
}

}  // namespace

namespace {

// The descriptive fields before the first nutrient field of a matrix table: those before its dry-matter
// field, else the type's count.
std::size_t leadFieldsOf(const DbfTable& matrix, const LibraryLayout& layout) {
    const std::size_t dm = matrix.fieldPos(layout.dmField);
    return dm > 0 ? dm - 1 : std::min<std::size_t>(layout.leadFields, matrix.fieldCount());
}

// The names of the nutrient fields of the type's matrix table in `folder`, in field order; nothing
// when the table is missing or cannot be read.
std::vector<std::string> nutrientFieldNames(const fs::path& folder, const LibraryLayout& layout) {
    const auto file = findFileNoCase(folder, layout.matrixFile);
    DbfTable matrix;
    matrix.setLimits(kLibraryTableLimits);
    if (!file || !matrix.open(*file, DbShare::Shared, DbAccess::ReadOnly)) return {};
    std::vector<std::string> names;
    for (std::size_t p = leadFieldsOf(matrix, layout) + 1; p <= matrix.fieldCount(); ++p)
        names.push_back(matrix.fieldName(p));
    return names;
}

// One read of the list, as `readDescriptionList` describes it.
std::optional<DescriptionList> readListOnce(ReferenceMatrixServers& servers, LibraryType type) {
    if (!servers.openDescriptions(type)) return std::nullopt;
    DBSERVERR& desc = *servers.oNutrientDescServer;
    std::vector<NutrientColumnRow> rows;
    for (desc.goTop(); !desc.eof(); desc.skip()) {
        if (desc.deleted()) continue;
        NutrientColumnRow row;
        row.number = static_cast<unsigned>(std::clamp(asNumber(desc.fieldGet("NUM")), 0.0, 999.0));
        row.name = trimText(asString(desc.fieldGet("NAME")));
        row.abbreviation = trimText(asString(desc.fieldGet("ABRRE")));
        row.unit = trimText(asString(desc.fieldGet("UNIT")));
        row.decimals = static_cast<unsigned>(std::clamp(asNumber(desc.fieldGet("DECIM")), 0.0, 999.0));
        row.diskColumn = rows.size() + 1;
        rows.push_back(std::move(row));
    }
    desc.close();
    // The name each row's column has in the matrix table now, for the rebuild to find it by.
    const std::vector<std::string> names = nutrientFieldNames(servers.farmFolder(), libraryLayout(type));
    for (NutrientColumnRow& row : rows)
        if (*row.diskColumn <= names.size()) row.diskField = names[*row.diskColumn - 1];
    return DescriptionList(type, std::move(rows));
}

}  // namespace

std::optional<DescriptionList> readDescriptionList(ReferenceMatrixServers& servers, LibraryType type) {
    std::optional<DescriptionList> list;
    const auto identity = readWithPairIdentity(servers.farmFolder(), type, [&] {
        list = readListOnce(servers, type);
        return list.has_value();
    });
    if (list) list->setReadIdentity(identity);
    return list;
}

namespace {

// Why the one-record description table that a missing one is replaced with (its dry-matter record
// alone) would not describe the type's matrix table in `folder`; nothing when it would, or when there is
// no matrix table yet (a new library starts from its descriptions). Read before anything is created.
std::optional<std::string> newDescriptionsRefusal(const fs::path& folder, LibraryType type) {
    const LibraryLayout& layout = libraryLayout(type);
    const std::string matrixName(layout.matrixFile);
    const std::string missing = std::string(layout.descFile) + " dosyası (" + folder.string() + ") yok";
    const auto file = findFileNoCase(folder, layout.matrixFile);
    std::error_code ec;
    if (!file || !fs::is_regular_file(*file, ec)) return std::nullopt;
    DbfTable matrix;
    matrix.setLimits(kLibraryTableLimits);
    if (!matrix.open(*file, DbShare::Shared, DbAccess::ReadOnly)) {
        if (matrix.status() && matrix.status()->fault == DbFault::InUse)
            return tableOpenElsewhereText(matrixName, folder);
        return missing + "; " + matrixName + " okunamadığı için yenisi oluşturulmadı: " + statusText(matrix) +
               ".\n\nDosyalar değiştirilmedi.";
    }
    const std::vector<std::string> fields = matrixNutrientFields(matrix, type);
    if (!pairDisagreement(type, fields, {{std::string(layout.descDmAbbr), false}})) return std::nullopt;
    return missing + ". " + matrixName + " dosyasının " + std::to_string(fields.size()) +
           " besin maddesi alanı var; yeni bir tanım dosyası yalnız Kuru Madde'yi tanımlar ve diğer alanlar "
           "tanımsız kalırdı, bu yüzden oluşturulmadı.\n\nBu kütüphane kullanılmadı; dosyalar "
           "değiştirilmedi. Kütüphaneyi yedekten yeniden yükleyiniz (Matris İşlemleri > Yedekten Al).";
}

}  // namespace

std::optional<DescriptionList> loadDescriptionList(ReferenceMatrixServers& servers, LibraryType type) {
    const std::string_view descFile = libraryLayout(type).descFile;
    if (!findFileNoCase(servers.farmFolder(), descFile)) {
        // Checked before anything is created: a table created and then refused would stay behind.
        if (const auto refused = newDescriptionsRefusal(servers.farmFolder(), type)) {
            ERRMESS(servers.prompter(), std::nullopt, *refused);
            return std::nullopt;
        }
        if (!createDescriptionTable(type, servers.farmFolder(), servers.prompter())) return std::nullopt;
    }
    return readDescriptionList(servers, type);
}

bool CREATEDATAFILE(const fs::path& file, std::string_view dmAbbreviation, unsigned dmDecimals,
                    Prompter& prompter) {
    const std::vector<std::vector<DbfValue>> records = {
        {DbfValue(1.0), DbfValue(std::string("Kuru Madde")), DbfValue(std::string(dmAbbreviation)),
         DbfValue(std::string("%")), DbfValue(static_cast<double>(dmDecimals))}};
    DbStatus error;
    if (!rewriteTable(file, descriptionFieldList(), records, error)) {
        ERRMESS(prompter, std::nullopt, "BM tanım veritabanı dosyası oluşturulamadı...");
        return false;
    }
    return true;
}

bool createDescriptionTable(LibraryType type, const fs::path& farmFolder, Prompter& prompter) {
    const LibraryLayout& layout = libraryLayout(type);
    return CREATEDATAFILE(farmFolder / std::string(layout.descFile), layout.descDmAbbr, layout.descDmDecimals,
                          prompter);
}

std::vector<DbfField> rebuiltFixedFields(LibraryType type) {
    switch (type) {
        case LibraryType::INRA2018:
            return {{"KOD", 'N', 4, 0},       {"INR_FKOD", 'C', 8, 0},  {"GRUBU", 'C', 24, 0},
                    {"YM_ADI", 'C', 30, 0},   {"CUT_PRES", 'C', 48, 0}, {"GR_STAGE", 'C', 35, 0},
                    {"GS_DETAI", 'C', 40, 0}, {"FIATI", 'C', 8, 0}};
        case LibraryType::NASEM21:
            // The concentration and the price stay text, as a created table has them: a numeric field
            // without decimals would lose every price's decimals.
            return {{"UID", 'C', 8, 0},         {"FD_INDEX", 'N', 4, 0}, {"FD_NAME", 'C', 35, 0},
                    {"FD_CATEGRY", 'C', 25, 0}, {"FD_TYPE", 'C', 20, 0}, {"FD_CONC", 'C', 11, 0},
                    {"FD_PRICE", 'C', 11, 0}};
        case LibraryType::NRC2001:
            return {{"CODE", 'N', 4, 0},
                    {"FEEDNAME", 'C', 35, 0},
                    {"CATEGORY", 'C', 20, 0},
                    {"ENEQCLASS", 'C', 20, 0},
                    {"FORAGEDESC", 'C', 20, 0}};
        case LibraryType::NQVZ27:
            break;
    }
    return {{"KOD", 'N', 4, 0}, {"YM_ADI", 'C', 30, 0}, {"FIATI", 'C', 11, 0}, {"GRUBU", 'C', 11, 0}};
}

std::vector<DbfField> RM_CREATESTRUCT(const DescriptionList& list) {
    std::vector<DbfField> fields = rebuiltFixedFields(list.type());
    for (const NutrientColumnRow* r : describedRows(list))
        fields.push_back({asciiUpper(trimBlanks(r->abbreviation)), 'C', 11, 0});
    return fields;
}

namespace {

// Opens both old tables exclusively, so that nobody opens them until they are replaced; false (the user
// told) when the matrix table is missing or either cannot be opened.
bool holdOldTables(const LibraryLayout& layout, const fs::path& matrixFile, const fs::path& descFile,
                   DbfTable& oldMatrix, DbfTable& oldDesc, Prompter& prompter) {
    if (!fs::is_regular_file(matrixFile)) {
        info(prompter, std::string(layout.matrixFile) + " dosyası yok..!");
        return false;
    }
    oldMatrix.setLimits(kLibraryTableLimits);
    if (!oldMatrix.open(matrixFile, DbShare::Exclusive, DbAccess::ReadOnly)) {
        const bool held = oldMatrix.status() && oldMatrix.status()->caption == "Paylaşım hatası";
        info(prompter, held ? "Öncaki RM dosyası silinemiyor..." : "Mevcut RM dosyası açılamıyor");
        return false;
    }
    oldDesc.setLimits(kLibraryTableLimits);
    if (fs::exists(descFile) && !oldDesc.open(descFile, DbShare::Exclusive, DbAccess::ReadOnly)) {
        MESS2(prompter, std::string(layout.descFile) + " veri dosyası açılamadı! : " + statusText(oldDesc));
        return false;
    }
    return true;
}

// Where each field of the new table takes its value in the old one (0: nowhere). Fixed fields by name
// among the old table's descriptive fields. A nutrient column from the column its row described when the
// list was read, found by the name that column had then: at the place it had, else as the one field of
// that name; an added nutrient from nowhere. A wider text field of the old table keeps its width in
// `fields`: nothing is cut. Nothing, with the name in `missing`, when a row's column is not found.
std::optional<std::vector<std::size_t>> fieldSources(const DbfTable& oldMatrix, const LibraryLayout& layout,
                                                     const DescriptionList& list,
                                                     std::vector<DbfField>& fields, std::string& missing) {
    const std::size_t oldLead = leadFieldsOf(oldMatrix, layout);
    const std::size_t fixedCount = rebuiltFixedFields(list.type()).size();
    std::vector<std::size_t> sources;
    for (std::size_t i = 0; i < fixedCount; ++i) {
        std::size_t from = 0;
        for (std::size_t p = 1; p <= oldLead; ++p)
            if (equalsIgnoringAsciiCase(oldMatrix.fieldName(p), fields[i].name)) {
                from = p;
                break;
            }
        if (from && fields[i].type == 'C' && oldMatrix.fields()[from - 1].type == 'C')
            fields[i].width = std::max(fields[i].width, oldMatrix.fields()[from - 1].width);
        sources.push_back(from);
    }
    const auto named = [&](std::size_t p, const std::string& name) {
        return p > oldLead && p <= oldMatrix.fieldCount() &&
               equalsIgnoringAsciiCase(oldMatrix.fieldName(p), name);
    };
    for (const NutrientColumnRow* r : describedRows(list)) {
        if (!r->diskColumn) {
            sources.push_back(0);
            continue;
        }
        std::size_t from = 0;
        if (named(oldLead + *r->diskColumn, r->diskField)) {
            from = oldLead + *r->diskColumn;
        } else {
            // Moved: the one field of that name, never one of several.
            std::size_t found = 0;
            for (std::size_t p = oldLead + 1; p <= oldMatrix.fieldCount(); ++p)
                if (named(p, r->diskField)) {
                    from = p;
                    ++found;
                }
            if (found != 1) from = 0;
        }
        if (r->diskField.empty() || from == 0) {
            missing = r->diskField.empty() ? trimText(r->abbreviation) : r->diskField;
            return std::nullopt;
        }
        sources.push_back(from);
    }
    return sources;
}

// Appends every live record of the old table to the new one, each field from its source.
bool copyRecords(DbfTable& oldMatrix, const fs::path& newMatrix, const std::vector<DbfField>& fields,
                 const std::vector<std::size_t>& sources, bool failAppend) {
    DbfTable out;
    bool ok = !failAppend && out.open(newMatrix, DbShare::Exclusive);
    for (oldMatrix.goTop(); ok && !oldMatrix.eof(); oldMatrix.skip()) {
        if (oldMatrix.deleted()) continue;
        ok = out.append();
        for (std::size_t j = 0; ok && j < fields.size(); ++j) {
            if (sources[j] == 0) continue;
            const DbfValue v =
                convertValue(oldMatrix.fieldGet(sources[j]), oldMatrix.fields()[sources[j] - 1], fields[j]);
            if (!std::holds_alternative<std::monostate>(v)) ok = out.fieldPut(j + 1, v);
        }
    }
    ok = ok && out.commit();
    out.close();
    return ok;
}

// The farm's pair of tables and the two new ones that replace them.
struct TablePair {
    fs::path matrixFile, descFile;  // the farm's
    fs::path newMatrix, newDesc;    // complete, in the work folder
};

// Both new tables complete: they replace the farm's pair as one change (changeLibraryFiles), the matrix
// first; a crash is carried to the end of the change at the next open, a failed rename puts the old
// pair back.
bool replaceTablePair(const LibraryHold& hold, const TablePair& pair, Prompter& prompter,
                      const std::function<bool(RestructureStep)>& fails) {
    const auto fault = [&](ChangeStep step, std::size_t i) {
        return step == ChangeStep::Replace &&
               fails(i == 0 ? RestructureStep::ReplaceMatrix : RestructureStep::ReplaceDescriptions);
    };
    std::string why;
    switch (changeLibraryFiles(
        hold,
        {ChangedFile::copy(pair.matrixFile, pair.newMatrix), ChangedFile::copy(pair.descFile, pair.newDesc)},
        fault, &why)) {
        case ChangeOutcome::Done:
            return true;
        case ChangeOutcome::NotMade:
            info(prompter, "Dosya kopyalama başarısız!");
            return false;
        case ChangeOutcome::Undone:
            info(prompter, "Dosya kopyalama başarısız!\n\nŞimdi değişiklikleri geri almaya çalışacağım...");
            return false;
        case ChangeOutcome::Pending:
            // The journal stays, so that the next open ends the change and the pair is again of one kind.
            ERRMESS(prompter, std::nullopt, pendingChangeText(hold.type()) + "\n\n" + why);
            return false;
    }
    return false;
}

}  // namespace

bool restructureLibrary(const NutrientSaveFolders& folders, DescriptionList& list, Prompter& prompter,
                        const RestructureFault& fault) {
    const LibraryLayout& layout = libraryLayout(list.type());
    const auto fails = [&](RestructureStep step) { return fault && fault(step); };
    // The farm's pair is held against other programs to the end; a change interrupted earlier is
    // completed first, so that this one starts from one generation, which must be the one the list was
    // read from.
    const auto hold = holdPairForSave(prompter, folders.farmFolder, list.type(), list.readIdentity());
    if (!hold) return false;
    std::error_code ec;
    fs::create_directories(folders.workFolder, ec);
    const TablePair pair{farmFile(folders.farmFolder, layout.matrixFile),
                         farmFile(folders.farmFolder, layout.descFile), folders.workFolder / "NEWMAT.DBF",
                         folders.workFolder / "NEWBM.DBF"};
    Leftovers leftovers;
    leftovers.add(pair.newMatrix);
    leftovers.add(pair.newDesc);

    DbfTable oldMatrix;
    DbfTable oldDesc;
    if (!holdOldTables(layout, pair.matrixFile, pair.descFile, oldMatrix, oldDesc, prompter)) return false;
    std::vector<DbfField> fields = RM_CREATESTRUCT(list);
    std::string missing;
    const auto found = fieldSources(oldMatrix, layout, list, fields, missing);
    if (!found) {
        prompter.show(MessageKind::Warning, "Uyarı...",
                      missing + " alanı " + std::string(layout.matrixFile) + " dosyasında (" +
                          folders.farmFolder.string() +
                          ") bulunamadı; değişiklikleriniz kaydedilmedi. Pencereyi kapatıp yeniden açınız.");
        return false;
    }
    const std::vector<std::size_t>& sources = *found;
    DbStatus status;
    if (fails(RestructureStep::CreateMatrix) || !DbfTable::create(pair.newMatrix, fields, &status)) {
        info(prompter, "Yeni RM dosyası oluşturulamıyor.");
        return false;
    }
    if (!copyRecords(oldMatrix, pair.newMatrix, fields, sources, fails(RestructureStep::AppendRecords))) {
        info(prompter, "Yeni RM dosyasına kayıtlar eklenemedi");
        return false;
    }
    if (fails(RestructureStep::CreateDescriptions) ||
        !rewriteTable(pair.newDesc, descriptionFieldList(), descriptionRecords(describedRows(list)),
                      status)) {
        info(prompter, "Yeni dosya oluşturulamıyor.");
        return false;
    }
    if (!replaceTablePair(*hold, pair, prompter, fails)) return false;
    oldMatrix.close();
    oldDesc.close();
    list.takeSavedPair(pairIdentity(folders.farmFolder, list.type()), true);
    info(prompter, "Değişiklikler kaydedildi...");
    info(prompter, "Referans Matriste gerekli değişiklik yapıldı...");
    return true;
}

bool BMKAYDI(const fs::path& farmFolder, DescriptionList& list, Prompter& prompter) {
    const LibraryLayout& layout = libraryLayout(list.type());
    // Written under the pair's hold, over the description table the list was read from only: a restore
    // another program is making meanwhile never has its table replaced without a word.
    const auto hold = holdPairForSave(prompter, farmFolder, list.type(), list.readIdentity());
    if (!hold) return false;
    const fs::path descFile = farmFile(farmFolder, layout.descFile);
    DbfTable held;
    if (fs::exists(descFile) && !held.open(descFile, DbShare::Exclusive, DbAccess::ReadOnly)) {
        MESS2(prompter, std::string(layout.descFile) + " veri dosyası açılamadı! : " + statusText(held));
        return false;
    }
    DbStatus error;
    if (!rewriteTable(descFile, descriptionFieldList(), descriptionRecords(allRows(list)), error)) {
        MESS2(prompter, std::string(layout.descFile) + " dosyası kaydedilemedi! : " + error.description);
        return false;
    }
    held.close();
    list.takeSavedPair(pairIdentity(farmFolder, list.type()), false);
    info(prompter, "Değişiklikler kaydedildi...");
    return true;
}

NutrientSaveResult KAYDET(const NutrientSaveFolders& folders, DescriptionList& list, Prompter& prompter,
                          const RestructureFault& fault) {
    if (list.LBOSKAYIT()) list.BOSKAYSIL();
    if (list.ALAN3DEG()) {
        if (!restructureLibrary(folders, list, prompter, fault)) return NutrientSaveResult::Failed;
        list.markSaved();
        // `YEDKLNSINMI`: the new pair is worth a backup.
        // `VTYEDEKLE` is the one backup of the pair, with the farm's stamp.
        if (prompter.ask(MessageKind::Question, "Uyarı...",
                         "Değişen veritabanı kütükleri yedeklensin mi?\n\nÖnerilir!",
                         Buttons::YesNo) == Answer::Yes)
            backupMatrix(prompter, libraryLayout(list.type()).typeText, folders.farmFolder,
                         folders.backupFolder, nullptr, backupStampNow(folders.farmCode));
        return NutrientSaveResult::Rebuilt;
    }
    if (!list.BMCHANGE()) return NutrientSaveResult::NothingToSave;
    if (!BMKAYDI(folders.farmFolder, list, prompter)) return NutrientSaveResult::Failed;
    list.markSaved();
    return NutrientSaveResult::DescriptionsSaved;
}

}  // namespace navo
