// The settings store: a one-record DBF table "NAVO_Qvz27.OSF" in the settings folder, one character
// field per setting. `REGFREECONTROL` opens it exclusively (creating it when missing and rebuilding it
// when its fields are not the current list), reads and writes fields by name, and commits and closes.
// Nothing keeps the store open: construct, check RESULT(), read or write, KAPAT(). A damaged store
// is offered to be set aside (renamed, kept) and replaced by a new one with default settings.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/common/prompter.h"
#include "core/db/dbf_table.h"
#include "core/db/dbserverr.h"

namespace navo {

// The store's name in the settings folder (".OSF" is added).
inline constexpr std::string_view kSettingsStoreName = "NAVO_Qvz27";

class REGFREECONTROL {
  public:
    // Opens folder/name.OSF. Failures are told to the user through `prompter`; RESULT() is then false
    // and the store is closed.
    REGFREECONTROL(const std::filesystem::path& folder, std::string_view name, Prompter& prompter,
                   RetryClock& clock = RetryClock::system());
    ~REGFREECONTROL();
    REGFREECONTROL(const REGFREECONTROL&) = delete;
    REGFREECONTROL& operator=(const REGFREECONTROL&) = delete;

    // True when the table is open and holds its record.
    bool RESULT() const { return ok_; }
    // True when this object made the table because there was none (a new installation).
    bool CREATED() const { return created_; }

    // The store's fields, in file order: every setting is a character field.
    static const std::vector<DbfField>& GETDBFSTRUCT();

    // The field's value without blanks at either end; "" for a blank value or a name that is no field.
    std::string GETSTR(std::string_view key);
    // Writes the field (names match without regard to case); false, writing nothing, for a name that is
    // no field, a value wider than the field, or a store that is not open.
    bool PUTSTR(std::string_view key, std::string_view value);

    std::vector<std::string> GETSTRS(const std::vector<std::string>& keys);
    // PUTSTR for each pair of keys and values; true when every write succeeded.
    bool PUTSTRS(const std::vector<std::string>& keys, const std::vector<std::string>& values);
    // {field name, GETSTR(field name)} for every field of GETDBFSTRUCT, in order.
    std::vector<std::pair<std::string, std::string>> GETVTABLE();

    // Commits and closes; false when what was written could not be saved.
    bool KAPAT();

    const std::filesystem::path& fileName() const { return file_; }

  private:
    bool DBFFILECREATE(const std::filesystem::path& target);
    bool DATAFILEOPEN();
    // Asks whether a damaged store (`why`) is to be set aside under a free name beside it and replaced
    // by a new one with default settings; does it when the answer is yes. False when declined or failed.
    bool offerFreshStore(const std::string& why);
    bool hasCurrentFields() const;
    bool rebuild();

    Prompter& prompter_;
    RetryClock& clock_;
    std::filesystem::path file_;
    std::unique_ptr<DBSERVERR> server_;
    bool ok_ = true;
    bool created_ = false;
    bool freshOffered_ = false;  // the damaged store was offered to be set aside once already
};

}  // namespace navo
