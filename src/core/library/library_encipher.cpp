#include "core/library/library_encipher.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "core/common/ascii_case.h"
#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/db/dbf_table.h"
#include "core/library/library_change.h"
#include "core/library/matrix_cipher.h"
#include "core/library/reference_matrix.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace {

// Positions of the text fields that the library stores enciphered.
std::vector<bool> cipheredFields(const DbfTable& table, LibraryType type) {
    const auto& plain = defaultPlainFields(type);
    std::vector<bool> out(table.fieldCount() + 1, false);
    for (std::size_t p = 1; p <= table.fieldCount(); ++p) {
        const std::string name = asciiUpper(table.fieldName(p));
        out[p] =
            table.fields()[p - 1].type == 'C' && std::find(plain.begin(), plain.end(), name) == plain.end();
    }
    return out;
}

std::string statusText(const DbfTable& t) {
    return t.status() ? t.status()->description : std::string();
}

}  // namespace

EncipherOutcome encipherPlainLibrary(const std::filesystem::path& farmFolder, LibraryType type,
                                     Prompter& prompter) {
    const std::string name(libraryLayout(type).matrixFile);
    // Held against other programs' changes of the pair until the new table is in place; a change of the
    // pair interrupted by a crash is completed before the table is looked at. One another program is
    // making, or one that cannot be ended, leaves the table for a later log-in: the start's clean-up that
    // follows the log-in tells the user of the latter, once.
    const LibraryHold hold = LibraryHold::take(farmFolder, type, LibraryHold::Kind::Change);
    const LibraryChange change = hold.busy() ? LibraryChange::Held : finishLibraryChange(hold);
    switch (change) {
        case LibraryChange::None:
            break;
        case LibraryChange::Completed:
        case LibraryChange::Undone:
            prompter.show(MessageKind::Information, "Bilgi...", takenUpChangeText(type, farmFolder, change));
            break;
        case LibraryChange::Failed:
        case LibraryChange::Refused:
        case LibraryChange::Leftovers:
        case LibraryChange::Held:
            return EncipherOutcome::Unfinished;
    }
    const auto found = findFileNoCase(farmFolder, name);
    if (!found || !std::filesystem::is_regular_file(*found)) return EncipherOutcome::Missing;
    const std::filesystem::path path = *found;
    FACLEARRO(path);

    // Held exclusively from the first look to the replacement, so nobody writes in between.
    DbfTable source;
    source.setLimits(kLibraryTableLimits);
    if (!source.open(path, DbShare::Exclusive, DbAccess::ReadWrite)) {
        MESS2(prompter, name + " veri dosyası açılamadı! : " + statusText(source));
        return EncipherOutcome::OpenFailed;
    }
    const std::vector<bool> ciphered = cipheredFields(source, type);

    std::size_t plainValues = 0;
    for (source.goTop(); !source.eof(); source.skip()) {
        if (source.deleted()) continue;
        for (std::size_t p = 1; p <= source.fieldCount(); ++p)
            if (ciphered[p] && cipherState(asString(source.fieldGet(p))) == CipherState::Plain) ++plainValues;
    }
    if (plainValues == 0) {
        source.close();
        return EncipherOutcome::NothingToDo;
    }

    // The enciphered table is written beside the library and replaces it whole; a failure removes it.
    ReplacementFile work(path);
    auto fail = [&](const std::string& why) {
        work.discard();
        source.close();
        MESS2(prompter, name + " dosyası şifrelenemedi, dosya değiştirilmedi! : " + why);
        return EncipherOutcome::WriteFailed;
    };
    DbStatus createError;
    if (!DbfTable::createIn(work, source.fields(), &createError)) return fail(createError.description);
    {
        DbfTable target;
        if (!target.open(work.tempPath(), DbShare::Exclusive, DbAccess::ReadWrite))
            return fail(statusText(target));
        const std::string key(cryptKeyOf(type));
        // Records marked deleted are left out: the new table carries live records only.
        for (source.goTop(); !source.eof(); source.skip()) {
            if (source.deleted()) continue;
            if (!target.append()) return fail(statusText(target));
            for (std::size_t p = 1; p <= source.fieldCount(); ++p) {
                DbfValue v = source.fieldGet(p);
                if (auto* s = std::get_if<std::string>(&v);
                    s && ciphered[p] && cipherState(*s) == CipherState::Plain)
                    *s = matrixCrypt(*s, key);
                if (!target.fieldPut(p, v)) return fail(statusText(target));
            }
        }
        if (!target.commit()) return fail(statusText(target));
        target.close();
        if (target.status()) return fail(statusText(target));
    }
    if (!work.commit()) return fail(work.error());
    source.close();
    return EncipherOutcome::Enciphered;
}

namespace {

// The notice of missing library tables: one box, whatever the number of tables.
void noticeMissing(Prompter& prompter, const std::vector<std::string>& names) {
    if (names.empty()) return;
    const std::string text =
        names.size() == 1 ? names.front() + " dosyası yok..!" : "Şu dosyalar yok..!\n\n" + joinLines(names);
    prompter.show(MessageKind::Information, "Uyarı...", text);
}

bool encipherOrNotice(const std::filesystem::path& farmFolder, LibraryType type, Prompter& prompter) {
    if (encipherPlainLibrary(farmFolder, type, prompter) != EncipherOutcome::Missing) return true;
    noticeMissing(prompter, {std::string(libraryLayout(type).matrixFile)});
    return false;
}

}  // namespace

bool REFMATCRYPT(const std::filesystem::path& farmFolder, Prompter& prompter) {
    return encipherOrNotice(farmFolder, LibraryType::NQVZ27, prompter);
}
bool REFMATCRYPT2(const std::filesystem::path& farmFolder, Prompter& prompter) {
    return encipherOrNotice(farmFolder, LibraryType::NRC2001, prompter);
}
bool REFMATCRYPT3(const std::filesystem::path& farmFolder, Prompter& prompter) {
    return encipherOrNotice(farmFolder, LibraryType::INRA2018, prompter);
}
bool REFMATCRYPT4(const std::filesystem::path& farmFolder, Prompter& prompter) {
    return encipherOrNotice(farmFolder, LibraryType::NASEM21, prompter);
}

void CRYPTCONTROL(const std::filesystem::path& farmFolder, Prompter& prompter, Progress& progress) {
    progress.open("İşlemler yürütülüyor. Lütfen bekleyiniz!", "Hazırlanıyor...", false);
    std::vector<std::string> missing;
    for (LibraryType type :
         {LibraryType::NQVZ27, LibraryType::NRC2001, LibraryType::INRA2018, LibraryType::NASEM21})
        if (encipherPlainLibrary(farmFolder, type, prompter) == EncipherOutcome::Missing)
            missing.emplace_back(libraryLayout(type).matrixFile);
    progress.close();
    // Told once the work is done, in one notice, so the user meets one box rather than one per table.
    noticeMissing(prompter, missing);
}

}  // namespace navo
