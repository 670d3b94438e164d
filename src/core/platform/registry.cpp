#include "core/platform/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <sstream>

#include "core/common/ascii_case.h"
#include "core/common/atomic_file.h"
#include "core/common/regular_file.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// The largest store file read: far more than the program's settings ever take.
constexpr std::uint64_t kMaxStoreBytes = 4u << 20;

// ---- small text helpers -------------------------------------------------------------------------

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

bool lessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(asciiLower(x)) < static_cast<unsigned char>(asciiLower(y));
    });
}

std::string normalisePath(std::string_view subkey) {
    std::string_view s = trimBlanks(subkey);
    while (s.size() > 1 && s.back() == '\\') s.remove_suffix(1);
    while (s.size() > 1 && s.front() == '\\') s.remove_prefix(1);
    return std::string(s);
}

std::string_view rootName(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::ClassesRoot:
            return "HKEY_CLASSES_ROOT";
        case RegistryRoot::CurrentUser:
            return "HKEY_CURRENT_USER";
        case RegistryRoot::Users:
            return "HKEY_USERS";
        case RegistryRoot::CurrentConfig:
            return "HKEY_CURRENT_CONFIG";
        case RegistryRoot::DynData:
            return "HKEY_DYN_DATA";
        default:
            return "HKEY_LOCAL_MACHINE";
    }
}

// ---- the store file in memory ---------------------------------------------------------------------

enum class EntryKind { Text, Dword, Other, Line };

struct Entry {
    EntryKind kind = EntryKind::Line;
    std::string name;  // value name ("" = default value); unused for Line
    std::string text;  // Text: the value
    std::uint32_t dword = 0;
    std::string raw;  // Other and Line: the line as read
};

struct Key {
    std::string path;  // root name and sub-key path, "\" between
    std::vector<Entry> entries;
};

struct Store {
    std::vector<std::string> preamble;  // lines before the first key
    std::vector<Key> keys;

    Key* find(std::string_view path) {
        for (auto& k : keys)
            if (equalsIgnoringAsciiCase(k.path, path)) return &k;
        return nullptr;
    }
    bool hasChildren(std::string_view path) const {
        std::string prefix = std::string(path) + "\\";
        return std::any_of(keys.begin(), keys.end(),
                           [&](const Key& k) { return startsWithNoCase(k.path, prefix); });
    }
    bool exists(std::string_view path) {
        return path.find('\\') == std::string_view::npos || find(path) || hasChildren(path);
    }
    // Adds the key and every key above it that is missing; true when something was added. A root
    // gets a section of its own only when a value is written straight into it.
    bool create(std::string_view path) {
        bool added = false;
        for (std::size_t pos = path.find('\\'); pos != std::string_view::npos;) {
            std::size_t next = path.find('\\', pos + 1);
            std::string_view upTo = path.substr(0, next);
            if (!find(upTo)) {
                keys.push_back(Key{std::string(upTo), {}});
                added = true;
            }
            pos = next;
        }
        return added;
    }
    // The key to write a value into, with its section added (and every key above it) when missing.
    Key& keyToWrite(std::string_view path) {
        create(path);
        if (Key* k = find(path)) return *k;
        keys.push_back(Key{std::string(path), {}});
        return keys.back();
    }
};

Entry* findValue(Key& key, std::string_view name) {
    for (auto& e : key.entries)
        if (e.kind != EntryKind::Line && equalsIgnoringAsciiCase(e.name, name)) return &e;
    return nullptr;
}

// The named value of the key at `path`; null when the key has no section of its own (a key that only
// exists because a sub-key lies below it holds no values) or no such value.
Entry* findValue(Store& store, std::string_view path, std::string_view name) {
    Key* key = store.find(path);
    return key ? findValue(*key, name) : nullptr;
}

// The named value of `key`, added at its end when it is not there yet.
Entry& valueToWrite(Key& key, std::string_view name) {
    if (Entry* e = findValue(key, name)) return *e;
    key.entries.push_back(Entry{});
    key.entries.back().name = std::string(name);
    return key.entries.back();
}

// Reads a quoted text starting at s[pos] == '"'; leaves pos after the closing quote.
std::optional<std::string> readQuoted(std::string_view s, std::size_t& pos) {
    if (pos >= s.size() || s[pos] != '"') return std::nullopt;
    std::string out;
    for (++pos; pos < s.size(); ++pos) {
        char c = s[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c == '\\' && pos + 1 < s.size()) {
            char n = s[++pos];
            switch (n) {
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    out += n;
                    break;
            }
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

std::string quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
                break;
        }
    }
    return out + "\"";
}

Entry parseValueLine(const std::string& line) {
    Entry e;
    e.raw = line;
    std::size_t pos = 0;
    std::string name;
    if (line.starts_with("@=")) {
        pos = 1;
    } else {
        auto n = readQuoted(line, pos);
        if (!n || pos >= line.size() || line[pos] != '=') return e;  // a line we keep as it is
        name = *n;
    }
    ++pos;  // past '='
    e.name = name;
    std::string_view data = std::string_view(line).substr(pos);
    if (data.starts_with("\"")) {
        std::size_t p = 0;
        auto text = readQuoted(data, p);
        if (text && p == data.size()) {
            e.kind = EntryKind::Text;
            e.text = *text;
            return e;
        }
    } else if (data.starts_with("dword:") && data.size() == 14) {
        std::uint32_t v = 0;
        bool ok = true;
        for (char c : data.substr(6)) {
            int d = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
            if (d < 0) ok = false;
            v = v * 16 + static_cast<std::uint32_t>(d < 0 ? 0 : d);
        }
        if (ok) {
            e.kind = EntryKind::Dword;
            e.dword = v;
            return e;
        }
    }
    e.kind = EntryKind::Other;
    return e;
}

std::string valueLine(const Entry& e) {
    std::string name = e.name.empty() ? "@" : quote(e.name);
    switch (e.kind) {
        case EntryKind::Text:
            return name + "=" + quote(e.text);
        case EntryKind::Dword: {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%08x", e.dword);
            return name + "=dword:" + buf;
        }
        default:
            return e.raw;
    }
}

// The store file's lines as keys and values. A UTF-8 byte-order mark, even one an editor put there
// more than once, is no part of the first line.
void parseStore(std::string_view text, Store& store) {
    while (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    Key* current = nullptr;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string line(text.substr(0, newline));
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string_view t = trimBlanks(line);
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            store.keys.push_back(Key{std::string(t.substr(1, t.size() - 2)), {}});
            current = &store.keys.back();
        } else if (!current) {
            if (!t.empty()) store.preamble.push_back(line);
        } else if (!t.empty()) {
            current->entries.push_back(parseValueLine(std::string(t)));
        }
    }
}

std::int32_t loadStore(const fs::path& file, Store& store) {
    const RegularFileRead read = readRegularFile(file, kMaxStoreBytes);
    if (read.status == RegularFileStatus::Missing) return regerr::kSuccess;
    if (!read.ok()) return regerr::kAccessDenied;
    parseStore(read.bytes, store);
    return regerr::kSuccess;
}

std::string storeText(const Store& store) {
    std::ostringstream out;
    for (const auto& l : store.preamble) out << l << '\n';
    bool first = store.preamble.empty();
    for (const auto& k : store.keys) {
        if (!first) out << '\n';
        first = false;
        out << '[' << k.path << "]\n";
        for (const auto& e : k.entries) out << valueLine(e) << '\n';
    }
    return out.str();
}

bool sameEntry(const Entry& a, const Entry& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case EntryKind::Text:
            return a.name == b.name && a.text == b.text;
        case EntryKind::Dword:
            return a.name == b.name && a.dword == b.dword;
        default:
            return a.raw == b.raw;
    }
}

// Whether `text` reads back as `store`: the same keys in the same order with the same values. A line
// kept as it was read may read differently once written (a stray carriage return, a mark), and a
// write that would not read back as written is refused rather than reported done.
bool readsBackAs(const std::string& text, const Store& store) {
    Store again;
    parseStore(text, again);
    if (again.keys.size() != store.keys.size()) return false;
    for (std::size_t k = 0; k < store.keys.size(); ++k) {
        const Key& a = store.keys[k];
        const Key& b = again.keys[k];
        if (a.path != b.path || a.entries.size() != b.entries.size()) return false;
        for (std::size_t e = 0; e < a.entries.size(); ++e)
            if (!sameEntry(a.entries[e], b.entries[e])) return false;
    }
    return true;
}

std::int32_t saveStore(const fs::path& file, const Store& store) {
    const std::string text = storeText(store);
    if (!readsBackAs(text, store)) return regerr::kWriteFault;
    // The store holds the user's settings: a new one is readable by its owner only.
    return writeFileAtomically(file, text, nullptr, kPrivateFileMode) ? regerr::kSuccess
                                                                      : regerr::kWriteFault;
}

// Holds an advisory lock on the store for one operation, so that two programs never interleave
// a read-modify-write. A lock that cannot be had (read-only folder) is skipped for reading.
class StoreLock {
  public:
    StoreLock(const fs::path& file, bool forWriting) {
        if (forWriting) {
            std::error_code ec;
            fs::create_directories(file.parent_path(), ec);
        }
        fd_ = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0) {
            while (::flock(fd_, forWriting ? LOCK_EX : LOCK_SH) != 0 && errno == EINTR) {
            }
        }
    }
    ~StoreLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

bool isUsableRoot(RegistryRoot r) {
    switch (r) {
        case RegistryRoot::ClassesRoot:
        case RegistryRoot::CurrentUser:
        case RegistryRoot::LocalMachine:
        case RegistryRoot::Users:
        case RegistryRoot::CurrentConfig:
        case RegistryRoot::DynData:
            return true;
        default:
            return false;
    }
}

// Loads the store under its write lock, lets `change` alter it and saves it when `change` says so.
template <class Change>
std::int32_t changeStore(const fs::path& file, const std::string& keyPath, Change change) {
    if (keyPath.find_first_of("\r\n") != std::string::npos) return regerr::kInvalidName;
    StoreLock lock(file, true);
    Store store;
    if (std::int32_t rc = loadStore(file, store); rc != regerr::kSuccess) return rc;
    if (!change(store)) return regerr::kSuccess;
    return saveStore(file, store);
}

// Loads the store under its read lock; kNotFound when it has no key at `keyPath`.
std::int32_t readKey(const fs::path& file, const std::string& keyPath, Store& store) {
    StoreLock lock(file, false);
    if (std::int32_t rc = loadStore(file, store); rc != regerr::kSuccess) return rc;
    return store.exists(keyPath) ? regerr::kSuccess : regerr::kNotFound;
}

// Reads the key at `path` into `store` and finds its value `valueName` there: the value, or none.
// `error` becomes success, or why the key could not be read or the value is missing.
Entry* readValue(const fs::path& file, const std::string& path, std::string_view valueName, Store& store,
                 std::int32_t& error) {
    if (std::int32_t rc = readKey(file, path, store); rc != regerr::kSuccess) {
        error = rc;
        return nullptr;
    }
    Entry* e = findValue(store, path, valueName);
    error = e ? regerr::kSuccess : regerr::kNotFound;
    return e;
}

}  // namespace

fs::path defaultRegistryFile(const Environment& env) {
    if (auto x = env("XDG_CONFIG_HOME"); x && fs::path(*x).is_absolute())
        return fs::path(*x) / "navo-qvz" / "registry.ini";
    if (auto h = env("HOME"); h && fs::path(*h).is_absolute())
        return fs::path(*h) / ".config" / "navo-qvz" / "registry.ini";
    return {};
}

CLASS_REGISTRY::CLASS_REGISTRY(fs::path storeFile) : storeFile_(std::move(storeFile)) {}

const std::string& CLASS_REGISTRY::WORKING_SUBKEY(std::string_view subkey) {
    workingSubkey_ = normalisePath(subkey);
    return workingSubkey_;
}

RegistryRoot CLASS_REGISTRY::HKEY(RegistryRoot root) {
    root_ = isUsableRoot(root) ? root : RegistryRoot::LocalMachine;
    return root_;
}

std::string CLASS_REGISTRY::BUILD_FULL_SUBKEY(std::string_view subkey) const {
    std::string s = normalisePath(subkey);
    if (s == "\\") s.clear();
    if (s.empty()) return workingSubkey_;
    if (workingSubkey_.empty()) return s;
    return workingSubkey_ + "\\" + s;
}

std::string CLASS_REGISTRY::fullKeyPath(std::string_view subkey) const {
    std::string sub = BUILD_FULL_SUBKEY(subkey);
    if (sub == "\\") sub.clear();
    std::string path(rootName(root_));
    if (!sub.empty()) path += "\\" + sub;
    return path;
}

std::string CLASS_REGISTRY::GETSTRING(std::string_view subkey, std::string_view valueName) {
    Store store;
    const Entry* e = readValue(storeFile_, fullKeyPath(subkey), valueName, store, lastError_);
    if (!e || e->kind != EntryKind::Text) return {};
    std::string text = e->text;
    if (utf8CharCount(text) > kReadLimit) {
        lastError_ = regerr::kMoreData;
        text = utf8Left(text, kReadLimit);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::int32_t CLASS_REGISTRY::GETINT(std::string_view subkey, std::string_view valueName) {
    Store store;
    const Entry* e = readValue(storeFile_, fullKeyPath(subkey), valueName, store, lastError_);
    return e && e->kind == EntryKind::Dword ? static_cast<std::int32_t>(e->dword) : 0;
}

std::int32_t CLASS_REGISTRY::CREATEKEY(std::string_view subkey) {
    const std::string path = fullKeyPath(subkey);
    return lastError_ = changeStore(storeFile_, path, [&](Store& store) { return store.create(path); });
}

template <typename Fill>
std::int32_t CLASS_REGISTRY::writeValue(std::string_view subkey, std::string_view valueName, Fill&& fill) {
    const std::string path = fullKeyPath(subkey);
    return lastError_ = changeStore(storeFile_, path, [&](Store& store) {
               fill(valueToWrite(store.keyToWrite(path), valueName));
               return true;
           });
}

std::int32_t CLASS_REGISTRY::WRITESTRING(std::string_view subkey, std::string_view valueName,
                                         std::string_view text) {
    return writeValue(subkey, valueName, [&](Entry& e) {
        e.kind = EntryKind::Text;
        e.text = utf8Left(text, kWriteLimit);
    });
}

std::int32_t CLASS_REGISTRY::WRITEINT(std::string_view subkey, std::string_view valueName,
                                      std::int32_t value) {
    return writeValue(subkey, valueName, [&](Entry& e) {
        e.kind = EntryKind::Dword;
        e.dword = static_cast<std::uint32_t>(value);
    });
}

std::vector<std::string> CLASS_REGISTRY::GET_SUBKEY_VALUENAMES(std::string_view subkey) {
    const std::string path = fullKeyPath(subkey);
    Store store;
    if (std::int32_t rc = readKey(storeFile_, path, store); rc != regerr::kSuccess) {
        lastError_ = rc;
        return {};
    }
    const std::string prefix = path + "\\";
    std::vector<std::string> names;
    for (const auto& k : store.keys) {
        if (!startsWithNoCase(k.path, prefix)) continue;
        std::string child = k.path.substr(prefix.size(), k.path.find('\\', prefix.size()) - prefix.size());
        if (std::none_of(names.begin(), names.end(),
                         [&](const auto& n) { return equalsIgnoringAsciiCase(n, child); }))
            names.push_back(child);
    }
    std::sort(names.begin(), names.end(), lessNoCase);
    lastError_ = regerr::kSuccess;
    return names;
}

std::int32_t CLASS_REGISTRY::DELETEVALUE(std::string_view subkey, std::string_view valueName) {
    const std::string path = fullKeyPath(subkey);
    StoreLock lock(storeFile_, true);
    Store store;
    if (std::int32_t rc = loadStore(storeFile_, store); rc != regerr::kSuccess) return lastError_ = rc;
    Key* key = store.exists(path) ? store.find(path) : nullptr;
    Entry* e = key ? findValue(*key, valueName) : nullptr;
    if (!e) return lastError_ = regerr::kNotFound;
    key->entries.erase(key->entries.begin() + (e - key->entries.data()));
    return lastError_ = saveStore(storeFile_, store);
}

std::int32_t CLASS_REGISTRY::DELETESUBKEY(std::string_view subkey) {
    const std::string path = fullKeyPath(subkey);
    if (path.find('\\') == std::string::npos) return lastError_ = regerr::kAccessDenied;  // a root
    StoreLock lock(storeFile_, true);
    Store store;
    if (std::int32_t rc = loadStore(storeFile_, store); rc != regerr::kSuccess) return lastError_ = rc;
    if (!store.exists(path)) return lastError_ = regerr::kNotFound;
    if (store.hasChildren(path)) return lastError_ = regerr::kAccessDenied;
    std::erase_if(store.keys, [&](const Key& k) { return equalsIgnoringAsciiCase(k.path, path); });
    return lastError_ = saveStore(storeFile_, store);
}

std::int32_t CLASS_REGISTRY::FLUSH() {
    StoreLock lock(storeFile_, false);
    Store store;
    return lastError_ = loadStore(storeFile_, store);
}

CLASS_HKLM::CLASS_HKLM(fs::path storeFile) : CLASS_REGISTRY(std::move(storeFile)) {
    setRoot(RegistryRoot::LocalMachine);
}
RegistryRoot CLASS_HKLM::HKEY(RegistryRoot) {
    return CLASS_REGISTRY::HKEY();
}

CLASS_HKCU::CLASS_HKCU(fs::path storeFile) : CLASS_REGISTRY(std::move(storeFile)) {
    setRoot(RegistryRoot::CurrentUser);
}
RegistryRoot CLASS_HKCU::HKEY(RegistryRoot) {
    return CLASS_REGISTRY::HKEY();
}

CLASS_HKCR::CLASS_HKCR(fs::path storeFile) : CLASS_REGISTRY(std::move(storeFile)) {
    setRoot(RegistryRoot::ClassesRoot);
}
RegistryRoot CLASS_HKCR::HKEY(RegistryRoot) {
    return CLASS_REGISTRY::HKEY();
}

}  // namespace navo
