/*
 * Puts the cipher between the table server and its callers: text of a field off the plain list is
 * enciphered on its way into the table and deciphered on its way out, while other values, blank
 * text and plain fields pass unchanged. The open settles the library type, and with it the key
 * word and the plain list that isPlainField consults for later reads and writes. Both directions
 * make the same matrixCrypt call, so it has to undo itself under one key. A wrong type or list
 * therefore garbles text without any error.
 */
#include "core/library/crypt_db_server.h"

#include <algorithm>

#include "core/common/ascii_case.h"
#include "core/db/cp1254.h"
#include "core/library/matrix_cipher.h"

namespace navo {

namespace {

// Empty for the cipher: no characters, or only blanks, tabs and line breaks.
bool emptyText(std::string_view s) {
    return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

// The whole name has to match: "ifuskumad.dbf" gives INRA2018, while a renamed copy such as
// "IFUSKUMAD_2.DBF" gives nothing and open falls back to NQVZ27.
std::optional<LibraryType> libraryTypeOfMatrixFile(std::string_view fileName) {
    const std::string upper = asciiUpper(fileName);
    if (upper == "MATKUMAD7.DBF") return LibraryType::NQVZ27;
    if (upper == "ONRC01KUMAD.DBF") return LibraryType::NRC2001;
    if (upper == "IFUSKUMAD.DBF") return LibraryType::INRA2018;
    if (upper == "NASEMKUMAD.DBF") return LibraryType::NASEM21;
    return std::nullopt;
}

std::string_view cryptKeyOf(LibraryType type) {
    return perLibrary(type, kKeyBase, kKeyBase, kKeyInra, kKeyNasem);
}

// The lists are static because a reference is handed out. They also describe how stored tables
// look: dropping a name here would make fieldGet run the cipher over text that was stored plain.
const std::vector<std::string>& defaultPlainFields(LibraryType type) {
    static const std::vector<std::string> base = {"KOD", "YM_ADI", "GRUBU"};
    static const std::vector<std::string> nrc = {"FEEDNAME", "CATEGORY", "ENEQCLASS", "FORAGEDESC"};
    static const std::vector<std::string> inra = {"KOD",   "INR_FKOD", "YM_ADI",   "CUT_PRES",
                                                  "GRUBU", "GR_STAGE", "GS_DETAI", "FIATI"};
    static const std::vector<std::string> nasem = {"UID",        "FD_INDEX", "FD_NAME", "FD_TYPE",
                                                   "FD_CATEGRY", "FD_PRICE", "FD_CONC"};
    return perLibrary(type, base, nrc, inra, nasem);
}

CRYPTDBSERVER::CRYPTDBSERVER(Prompter& prompter, RetryClock& clock) : DBSERVERR(prompter, clock) {
    setLimits(kLibraryTableLimits);
}

bool CRYPTDBSERVER::open(const std::filesystem::path& file, DbShare share, DbAccess access) {
    const bool ok = DBSERVERR::open(file, share, access);
    cTableFile_ = file.filename().string();
    // A type fixed by setLibraryType wins over the file name. These settings are made even when
    // the open failed, and they replace a list given to NOENCRYPT earlier, so a caller's own list
    // has to be set after the open.
    type_ = forcedType_.value_or(libraryTypeOfMatrixFile(cTableFile_).value_or(LibraryType::NQVZ27));
    cCryptKey_ = std::string(cryptKeyOf(type_));
    SETNOCRYPTFLDS();
    return ok;
}

void CRYPTDBSERVER::NOENCRYPT(std::vector<std::string> fields) {
    for (auto& f : fields) f = asciiUpper(f);
    aNoCryptFields_ = std::move(fields);
    // Emptying the flags makes isPlainField build them again from the new list.
    plainByPosition_.clear();
}

void CRYPTDBSERVER::SETNOCRYPTFLDS() {
    NOENCRYPT(defaultPlainFields(type_));
}

bool CRYPTDBSERVER::isPlainField(std::size_t pos) const {
    // Only the number of fields is compared. A table with as many fields as the previous one gets
    // fresh flags because open clears them through SETNOCRYPTFLDS.
    if (plainByPosition_.size() != fieldCount()) {
        plainByPosition_.assign(fieldCount(), 0);
        for (std::size_t p = 1; p <= fieldCount(); ++p) {
            const std::string name = asciiUpper(fieldName(p));
            plainByPosition_[p - 1] =
                std::find(aNoCryptFields_.begin(), aNoCryptFields_.end(), name) != aNoCryptFields_.end();
        }
    }
    if (pos == 0 || pos > plainByPosition_.size()) {
        const std::string name = asciiUpper(fieldName(pos));
        return std::find(aNoCryptFields_.begin(), aNoCryptFields_.end(), name) != aNoCryptFields_.end();
    }
    return plainByPosition_[pos - 1] != 0;
}

DbfValue CRYPTDBSERVER::fieldGet(std::size_t pos) {
    if (pos == 0 || pos > fieldCount()) return {};
    DbfValue v = DBSERVERR::fieldGet(pos);
    // Blank text is skipped here just as in fieldPut, which stores it as it is; the two tests must
    // stay alike or empty fields would come back as cipher output.
    if (auto* s = std::get_if<std::string>(&v); s && !emptyText(*s) && !isPlainField(pos))
        *s = matrixCrypt(*s, cCryptKey_);
    return v;
}

DbfValue CRYPTDBSERVER::fieldGet(std::string_view name) {
    return fieldGet(fieldPos(name));
}

bool CRYPTDBSERVER::fieldPut(std::size_t pos, const DbfValue& value) {
    if (pos == 0 || pos > fieldCount()) return false;
    if (const auto* s = std::get_if<std::string>(&value); s && !emptyText(*s) && !isPlainField(pos)) {
        // The file holds Windows-1254: a character without a form there is refused before it is
        // enciphered (the cipher's output would hide it from the table's own check); past the field's
        // width, where the text is cut, it is brought to what the file holds.
        if (!heldText(fields()[pos - 1], *s)) return false;
        return DBSERVERR::fieldPut(pos, DbfValue(matrixCrypt(cp1254ToUtf8(utf8ToCp1254(*s)), cCryptKey_)));
    }
    return DBSERVERR::fieldPut(pos, value);
}

bool CRYPTDBSERVER::fieldPut(std::string_view name, const DbfValue& value) {
    return fieldPut(fieldPos(name), value);
}

}  // namespace navo
