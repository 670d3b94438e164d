// One INI file read and written through the program's private-profile engine: typed reads and writes
// of texts, whole numbers and logical values, a section as name and value pairs, deletions and an
// empty new file. Nothing is cached; every call goes to the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace navo {

// `INIFILE`. The typed and listing operations are built on getString and setString, so a subclass
// that replaces those two changes them all.
class IniFile {
  public:
    // `INIT`: the file's name, used as given (a relative name resolves in the current folder).
    explicit IniFile(std::string fileName) : fileName_(std::move(fileName)) {}
    virtual ~IniFile() = default;

    const std::string& fileName() const { return fileName_; }  // `FILENAME`
    // `FILENAME` write: later calls go to the other file.
    const std::string& setFileName(std::string fileName) { return fileName_ = std::move(fileName); }

    // `CREATE`: an empty file, replacing one of that name; false for the name "WIN" and when it
    // cannot be written.
    virtual bool create();

    // `GETSTRING`: the entry's value without surrounding blanks; "" when missing.
    virtual std::string getString(std::string_view section, std::string_view entry);
    // `GETSTRINGUPPER`: getString in upper case.
    virtual std::string getStringUpper(std::string_view section, std::string_view entry);
    // `GETINT`: the value's leading whole number; 0 when missing or not a number.
    virtual std::int32_t getInt(std::string_view section, std::string_view entry);
    // `GETLOGIC`: true for "TRUE", "ON" or "YES" in any case.
    virtual bool getLogic(std::string_view section, std::string_view entry);
    // `GETSECTION`: every entry of the section with its value, in file order.
    virtual std::vector<std::pair<std::string, std::string>> getSection(std::string_view section);

    // `SETSTRING`: writes the value; no value removes the entry, no entry removes the section.
    virtual bool setString(std::string_view section, std::optional<std::string_view> entry,
                           std::optional<std::string_view> value);
    // `SETINT`: the number's decimal digits, with a minus sign when negative.
    virtual bool setInt(std::string_view section, std::string_view entry, std::int32_t value);
    // `SETLOGIC`: "TRUE" or "FALSE".
    virtual bool setLogic(std::string_view section, std::string_view entry, bool value);
    // `DELETEENTRY`
    virtual bool deleteEntry(std::string_view section, std::string_view entry);
    // `DELETESECTION`: the section with all its entries.
    virtual bool deleteSection(std::string_view section);

  private:
    std::string fileName_;
};

}  // namespace navo
