/*
 * Sorts the candidate names for a pick and words the texts shown with them. Positions are attached
 * before the sort, so they survive the reordering.
 */
#include "core/common/name_matching.h"

#include <algorithm>

#include "core/common/turkish_text.h"

namespace navo {

std::vector<MatchCandidate> sortedCandidates(const std::vector<std::string>& names) {
    // The key serves the comparison only; the candidate keeps the caller's spelling. The names
    // "B", "A" come out as {2, "A"}, {1, "B"}: position minus 1 is the index in `names`.
    struct Keyed {
        std::string key;
        MatchCandidate candidate;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        keyed.push_back({TURKCE(TRUPPERQV(names[i])), {i + 1, names[i]}});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<MatchCandidate> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(std::move(k.candidate));
    return out;
}

std::string unmatchedNameText(const std::string& name) {
    return name + " ->\rEşini Seçiniz:";
}

std::string matrixMismatchText() {
    return "\r\nMatris uyumsuzluğu olabilir!\r\nBu dosya için kaynağı <Veri Dosyası> olarak işaretleyiniz...";
}

}  // namespace navo
