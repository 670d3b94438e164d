// The rules of the name matching dialog: the caller's candidate names offered in Turkish alphabetical
// order, each keeping its position in the caller's own list, so that a pick maps back to that list.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace navo {

struct MatchCandidate {
    std::size_t position;  // 1-based position in the caller's list
    std::string name;
};

// `ACANDIDATES`: the names sorted by their Turkish upper-case form in Turkish alphabetical order;
// equal names keep the caller's order.
std::vector<MatchCandidate> sortedCandidates(const std::vector<std::string>& names);

// `CB_HSEC` as core asks it: the user matches a name the open library lacks to one of the candidates,
// skips it or cancels the job. The GUI shows the candidates sorted; the answer's position always points
// into `candidates` as given.
class NameMatcher {
  public:
    enum class Outcome { Matched, Skipped, Cancelled };
    struct Answer {
        Outcome outcome = Outcome::Cancelled;
        std::size_t position = 0;  // 0-based in `candidates`, for Matched
    };
    virtual ~NameMatcher() = default;
    // `caption` is the question's title ("Yem Maddeleri Eşleştirme"); empty keeps the dialog's own.
    virtual Answer match(const std::string& name, const std::vector<std::string>& candidates,
                         std::string_view caption) = 0;
    // The question under the dialog's own caption.
    Answer match(const std::string& name, const std::vector<std::string>& candidates) {
        return match(name, candidates, {});
    }
};

// The text of the unmatched-name line: the name, " ->", a carriage return and "Eşini Seçiniz:".
std::string unmatchedNameText(const std::string& name);
// The warning that the file may come from another matrix.
std::string matrixMismatchText();

}  // namespace navo
