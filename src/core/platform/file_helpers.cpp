#include "core/platform/file_helpers.h"

#include <unistd.h>

#include <algorithm>

#include "core/common/ascii_case.h"
#include "core/common/atomic_file.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/platform/file_attributes.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

bool pathExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(fs::status(p, ec));
}

bool canEnter(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(fs::status(p, ec)) && ::access(p.c_str(), X_OK) == 0;
}

// Removes a file by its name. A read-only file needs no change of mode to be removed here (removal
// asks only for the folder's permission), so no mode is touched: a link is removed as a link and its
// target, wherever it lies, keeps its content and its mode; a failed removal leaves the file as it was.
bool deleteFile(const fs::path& file) {
    std::error_code ec;
    return fs::remove(file, ec) && !ec;
}

}  // namespace

std::string GETFILENAME2(const fs::path& file) {
    return file.filename().string();
}

fs::path PROBFILEDIR(const fs::path& rationFile) {
    return rationFile.parent_path();
}

std::string PROBFILEBASE(const fs::path& rationFile) {
    return SFILEBASE(rationFile.string());
}

std::string PROBFILENAME(const fs::path& rationFile) {
    return rationFile.stem().string();
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

std::string noCaseFileKey(std::string_view name) {
    return plainUpper(name);
}

std::optional<fs::path> findFileNoCase(const fs::path& folder, std::string_view name) {
    const fs::path relative{std::string(name)};
    const fs::path leaf = relative.filename();
    if (leaf.empty()) return std::nullopt;
    const fs::path dir = folder / relative.parent_path();
    if (pathExists(dir / leaf)) return dir / leaf;

    const std::string key = noCaseFileKey(leaf.string());
    std::vector<fs::path> matches;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (noCaseFileKey(it->path().filename().string()) == key) matches.push_back(it->path());
    if (matches.empty()) return std::nullopt;
    return *std::min_element(matches.begin(), matches.end());
}

fs::path resolveNoCase(const fs::path& path) {
    if (path.filename().empty() || pathExists(path)) return path;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const auto found = findFileNoCase(folder, path.filename().string());
    if (!found) return path;
    return path.has_parent_path() ? *found : found->filename();
}

bool samePath(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    std::error_code ea, eb;
    return fs::weakly_canonical(a, ea) == fs::weakly_canonical(b, eb) && !ea && !eb;
}

bool FACLEARRO(const fs::path& file) {
    return FILEATTRIBUTES(resolveNoCase(file)).CLEARRO();
}

bool SFDELETE(const fs::path& file) {
    const fs::path p = resolveNoCase(file);
    if (!pathExists(p)) return true;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(p, ec))) return false;
    return deleteFile(p);
}

bool SFDELETEX(const fs::path& file) {
    const fs::path p = resolveNoCase(file);
    if (!pathExists(p)) return false;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(p, ec))) return false;
    return deleteFile(p);
}

bool SFCOPY(const fs::path& source, const fs::path& target) {
    const fs::path from = resolveNoCase(source);
    if (!isRegularFile(from)) return false;
    const fs::path to = resolveNoCase(target);
    std::error_code ec;
    if (pathExists(to) && fs::equivalent(from, to, ec)) return true;
    if (to.filename().empty()) return false;

    return copyFileAtomically(from, to);
}

namespace {

// The UTF-8 characters of `text`, each as its bytes; a byte of a malformed sequence stands alone.
std::vector<std::string_view> charactersOf(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t used = std::max<std::size_t>(1, utf8SequenceLength(text, i, &cp));
        out.push_back(text.substr(i, used));
        i += used;
    }
    return out;
}

// Whether the file name matches the pattern: "*" any run of characters, "?" one character, every other
// character itself with the ASCII letters in either case. Other letters (Turkish ones among them) match
// only themselves, whatever the C library's locale says of their case: under tr_TR it would fold "I" to
// "ı" and no longer to "i".
bool namePatternMatches(std::string_view name, std::string_view pattern) {
    const auto n = charactersOf(name);
    const auto p = charactersOf(pattern);
    // row[j]: the first i characters of the name match the first j of the pattern.
    std::vector<char> row(p.size() + 1, 0), next(p.size() + 1, 0);
    row[0] = 1;
    for (std::size_t j = 1; j <= p.size() && p[j - 1] == "*"; ++j) row[j] = 1;
    for (std::size_t i = 1; i <= n.size(); ++i) {
        next[0] = 0;
        for (std::size_t j = 1; j <= p.size(); ++j) {
            const std::string_view pc = p[j - 1];
            if (pc == "*")
                next[j] = next[j - 1] || row[j];
            else
                next[j] = row[j - 1] && (pc == "?" || equalsIgnoringAsciiCase(pc, n[i - 1]));
        }
        std::swap(row, next);
    }
    return row[p.size()] != 0;
}

}  // namespace

bool DELETEFILES(const fs::path& folder, std::string_view pattern) {
    if (folder.empty()) return false;
    const std::string glob = pattern == "*.*" ? std::string("*") : std::string(pattern);
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc) || name.front() == '.') continue;
        if (namePatternMatches(name, glob)) files.push_back(it->path());
    }
    if (ec) return false;
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files)
        if (!deleteFile(f)) return false;
    return true;
}

bool DELETEFILES(const fs::path& folder, const std::vector<std::string>& names) {
    if (folder.empty()) return false;
    for (const std::string& name : names) {
        const auto found = findFileNoCase(folder, fs::path(name).filename().string());
        if (!found || !isRegularFile(*found) || !deleteFile(*found)) return false;
    }
    return true;
}

bool ISDIR(const fs::path& path) {
    return !path.empty() && canEnter(path);
}

bool ISDRIVEREADY(const fs::path& path) {
    if (path.empty()) return false;
    if (canEnter(path)) return true;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path.lexically_normal(), ec);
    if (ec) return false;
    const fs::path parent =
        absolute.has_filename() ? absolute.parent_path() : absolute.parent_path().parent_path();
    return !pathExists(absolute) && canEnter(parent);
}

}  // namespace navo
