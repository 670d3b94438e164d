/*
 * Takes a fingerprint of a library pair's two tables with stat and uses it to tell whether the
 * pair on the disk is still the one a window read. A read is put between two fingerprints and
 * gives back the first. A save takes the pair's hold, ends a waiting change and only then
 * compares, so that the comparison is made while the hold stands.
 */
#include "core/library/pair_identity.h"

#include <sys/stat.h>

#include "core/library/reference_matrix.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// A name not found, a failed stat and anything but a regular file give the same default identity,
// so a table missing both times compares equal, while one that appears or vanishes differs by
// `present`.
TableIdentity tableIdentity(const fs::path& folder, std::string_view name) {
    const auto file = findFileNoCase(folder, name);
    struct stat st {};
    if (!file || ::stat(file->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {true, static_cast<std::uintmax_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

PairIdentity pairIdentity(const fs::path& folder, LibraryType type) {
    const LibraryLayout& layout = libraryLayout(type);
    return {tableIdentity(folder, layout.matrixFile), tableIdentity(folder, layout.descFile)};
}

std::optional<PairIdentity> readWithPairIdentity(const fs::path& folder, LibraryType type,
                                                 const std::function<bool()>& read) {
    constexpr int kReads = 3;
    PairIdentity before;
    // `read` can run three times, so it has to replace what an earlier round gave it and not add
    // to it.
    for (int i = 0; i < kReads; ++i) {
        before = pairIdentity(folder, type);
        if (!read()) return std::nullopt;
        // The same files before and after: nothing replaced them while they were read (a change the
        // read itself ended, as an open ends one, is read again).
        if (pairIdentity(folder, type) == before) break;
    }
    return before;
}

// Expects two identities that differ: the single-file branch names the description table whenever
// the matrix is unchanged.
std::string changedSinceReadText(LibraryType type, const fs::path& folder, const PairIdentity& read,
                                 const PairIdentity& now) {
    const LibraryLayout& layout = libraryLayout(type);
    const bool matrix = read.matrix != now.matrix;
    const bool desc = read.descriptions != now.descriptions;
    std::string tables;
    if (matrix && desc)
        tables = std::string(layout.matrixFile) + " ve " + std::string(layout.descFile) + " dosyaları";
    else
        tables = std::string(matrix ? layout.matrixFile : layout.descFile) + " dosyası";
    return tables + " (" + folder.string() +
           ") bu pencere açıldıktan sonra başka bir pencerede ya da programda değişti; değişiklikleriniz "
           "kaydedilmedi. Pencereyi kapatıp yeniden açınız.";
}

std::optional<LibraryHold> holdPairForSave(Prompter& prompter, const fs::path& folder, LibraryType type,
                                           const std::optional<PairIdentity>& read) {
    LibraryHold hold = LibraryHold::take(folder, type, LibraryHold::Kind::Change);
    if (!holdAvailable(prompter, hold) || !endUnfinishedChange(prompter, hold)) return std::nullopt;
    // Without `read` there is nothing to compare, and the hold alone lets the save go on.
    if (read) {
        const PairIdentity now = pairIdentity(folder, type);
        if (now != *read) {
            prompter.show(MessageKind::Warning, "Uyarı...", changedSinceReadText(type, folder, *read, now));
            return std::nullopt;
        }
    }
    return hold;
}

}  // namespace navo
