// CRYPTDBSERVER: the data server of the feed-library matrix tables. It is the appending table server
// with one difference: text values of the fields that are not on its plain-field list are stored
// enciphered (matrixCrypt) and come back plain, so readers and writers above it see plain values only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/dbserverr.h"
#include "core/library/library_type.h"

namespace navo {

// The limits a library table (matrix or nutrient descriptions) is opened with: the shipped libraries
// hold a few hundred feeds, a farm's own a few thousand at most.
inline constexpr DbfLimits kLibraryTableLimits{50'000, 64ull << 20, "bir yem kütüphanesi"};

// The library type whose matrix table carries this file name (compared without regard to case), or
// nothing for any other name.
std::optional<LibraryType> libraryTypeOfMatrixFile(std::string_view fileName);
// The key word and the default plain-field list of a library type; a table of unknown name takes
// those of the base library.
std::string_view cryptKeyOf(LibraryType type);
const std::vector<std::string>& defaultPlainFields(LibraryType type);

class CRYPTDBSERVER : public DBSERVERR {
  public:
    explicit CRYPTDBSERVER(Prompter& prompter, RetryClock& clock = RetryClock::system());

    // Fixes the library type before the open, for a table whose file name does not tell it (a copy
    // under another name, a work file of a rewrite). Without it the type follows the file name.
    void setLibraryType(LibraryType type) { forcedType_ = type; }

    // Opens the table as the plain server does; then picks the key word and the plain-field list.
    // (The library's callers open it exclusively.)
    bool open(const std::filesystem::path& file, DbShare share = DbShare::Shared,
              DbAccess access = DbAccess::ReadWrite) override;

    // Replaces the plain-field list by these names (compared without regard to case).
    void NOENCRYPT(std::vector<std::string> fields);
    // Puts back the default plain-field list of the table's type.
    void SETNOCRYPTFLDS();
    const std::vector<std::string>& plainFields() const { return aNoCryptFields_; }
    LibraryType libraryType() const { return type_; }
    const std::string& cryptKey() const { return cCryptKey_; }

    // As the plain server, with the cipher on the non-blank text of every non-plain field. A field the
    // table lacks reads as nothing and takes nothing, without a status.
    using DBSERVERR::fieldGet;
    using DBSERVERR::fieldPut;
    DbfValue fieldGet(std::size_t pos) override;
    DbfValue fieldGet(std::string_view name) override;
    bool fieldPut(std::size_t pos, const DbfValue& value) override;
    bool fieldPut(std::string_view name, const DbfValue& value) override;

    // True when the field at `pos` is stored without the cipher.
    bool isPlainField(std::size_t pos) const;

  private:
    std::optional<LibraryType> forcedType_;
    LibraryType type_ = LibraryType::NQVZ27;
    std::string cCryptKey_;
    std::string cTableFile_;
    std::vector<std::string> aNoCryptFields_;
    // Per field position (from 0): whether it is on the plain-field list; made again after a change of
    // the list or of the fields.
    mutable std::vector<char> plainByPosition_;
};

}  // namespace navo
