// The program's key/value store: keys under a few fixed roots, each key holding named text and
// 32-bit integer values, kept in one INI-style file (by default registry.ini in the user's config
// folder). It offers what the program asks of a registry: read and write values, create keys, list
// sub-keys, delete values and keys. Every operation reads the file, does its one thing and, when it
// changed something, writes a complete new file and renames it over the old one; nothing is cached
// and nothing stays open between calls.
//
// File layout (one section per key, values as quoted names; text in UTF-8):
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Gravenor_Int\OR7Setings]
//   "ORpath"="/opt/navo-qvz"
//   "Count"=dword:0000002a
//   @="the key's default value"
// Key and value names compare without regard to ASCII case. Lines the store does not understand are
// kept as they are and read as values of another type. Byte-order marks at the start are skipped. Only
// a regular file of a few megabytes is read (anything else answers kAccessDenied), and a change whose
// file would not read back as written (a kept line that reads differently once written) is not
// written and answers kWriteFault.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/environment.h"

namespace navo {

// The roots, with the numeric handles the program has always used for them.
enum class RegistryRoot : std::uint32_t {
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
    Users = 0x80000003u,
    PerformanceData = 0x80000004u,
    CurrentConfig = 0x80000005u,
    DynData = 0x80000006u,
};

// Result codes of the store's operations.
namespace regerr {
inline constexpr std::int32_t kSuccess = 0;
inline constexpr std::int32_t kNotFound = 2;      // no such key or value
inline constexpr std::int32_t kAccessDenied = 5;  // file unreadable, or key still has sub-keys
inline constexpr std::int32_t kWriteFault = 29;   // the file could not be written
inline constexpr std::int32_t kInvalidName = 87;  // a name with a line break in it
inline constexpr std::int32_t kMoreData = 234;    // a text value longer than a read returns
inline constexpr std::int32_t kNoMoreItems = 259;
}  // namespace regerr

// The store file of the current user: $XDG_CONFIG_HOME/navo-qvz/registry.ini, else
// ~/.config/navo-qvz/registry.ini; empty when neither variable gives an absolute folder.
std::filesystem::path defaultRegistryFile(const Environment& env);

// A working sub-key under one root of the store file. Sub-key arguments of the methods are relative
// to the working sub-key; an empty value name addresses the key's default value.
class CLASS_REGISTRY {
  public:
    // Longest text a read returns, and longest text a write stores (in characters).
    static constexpr std::size_t kReadLimit = 2047;
    static constexpr std::size_t kWriteLimit = 2046;

    explicit CLASS_REGISTRY(std::filesystem::path storeFile);
    virtual ~CLASS_REGISTRY() = default;

    const std::string& WORKING_SUBKEY() const { return workingSubkey_; }
    // Stores the path without surrounding blanks and "\"; a lone "\" is kept.
    const std::string& WORKING_SUBKEY(std::string_view subkey);

    RegistryRoot HKEY() const { return root_; }
    // Any value that is not one of the six usable roots becomes LocalMachine.
    virtual RegistryRoot HKEY(RegistryRoot root);

    std::int32_t LASTERROR() const { return lastError_; }
    std::int32_t LASTERROR(std::int32_t code) { return lastError_ = code; }

    // The working sub-key joined with `subkey` by "\".
    std::string BUILD_FULL_SUBKEY(std::string_view subkey) const;

    // The text value without trailing blanks; "" when the key or value is missing or not text.
    std::string GETSTRING(std::string_view subkey, std::string_view valueName);
    // The integer value; 0 when the key or value is missing or not an integer.
    std::int32_t GETINT(std::string_view subkey, std::string_view valueName);
    // Creates the key (and the keys above it) when missing.
    std::int32_t CREATEKEY(std::string_view subkey);
    std::int32_t CREATESUBKEY(std::string_view subkey) { return CREATEKEY(subkey); }
    // Creates the key when missing and sets the value; text longer than kWriteLimit is cut.
    std::int32_t WRITESTRING(std::string_view subkey, std::string_view valueName, std::string_view text);
    std::int32_t WRITEINT(std::string_view subkey, std::string_view valueName, std::int32_t value);
    // The names of the key's direct sub-keys (not of its values), sorted without regard to case.
    std::vector<std::string> GET_SUBKEY_VALUENAMES(std::string_view subkey);
    std::int32_t DELETEVALUE(std::string_view subkey, std::string_view valueName);
    std::int32_t DELETEVALUENAME(std::string_view subkey, std::string_view valueName) {
        return DELETEVALUE(subkey, valueName);
    }
    // Deletes a key that has no sub-keys, with its values.
    std::int32_t DELETESUBKEY(std::string_view subkey);
    // Every change is on disk when its call returns; this only checks that the file can be read.
    std::int32_t FLUSH();

    const std::filesystem::path& storeFile() const { return storeFile_; }

  protected:
    void setRoot(RegistryRoot root) { root_ = root; }

  private:
    std::string fullKeyPath(std::string_view subkey) const;
    // Creates the key when needed and lets `fill` set its value `valueName`; the store's answer.
    template <typename Fill>
    std::int32_t writeValue(std::string_view subkey, std::string_view valueName, Fill&& fill);

    std::filesystem::path storeFile_;
    std::string workingSubkey_;
    std::int32_t lastError_ = regerr::kSuccess;
    RegistryRoot root_ = RegistryRoot::LocalMachine;
};

// Store objects with a fixed root: assigning another root changes nothing.
class CLASS_HKLM : public CLASS_REGISTRY {
  public:
    explicit CLASS_HKLM(std::filesystem::path storeFile);
    RegistryRoot HKEY(RegistryRoot root) override;
    using CLASS_REGISTRY::HKEY;
};

class CLASS_HKCU : public CLASS_REGISTRY {
  public:
    explicit CLASS_HKCU(std::filesystem::path storeFile);
    RegistryRoot HKEY(RegistryRoot root) override;
    using CLASS_REGISTRY::HKEY;
};

class CLASS_HKCR : public CLASS_REGISTRY {
  public:
    explicit CLASS_HKCR(std::filesystem::path storeFile);
    RegistryRoot HKEY(RegistryRoot root) override;
    using CLASS_REGISTRY::HKEY;
};

}  // namespace navo
