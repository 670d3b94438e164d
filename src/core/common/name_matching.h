// The rules of the name matching dialog: the caller's candidate names offered in Turkish alphabetical
// order, each keeping its position in the caller's own list, so that a pick maps back to that list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace navo {

struct MatchCandidate {
    std::size_t position;  // 1-based position in the caller's list
    std::string name;
};

// `ACANDIDATES`: the names sorted by their Turkish upper-case form in Turkish alphabetical order;
// equal names keep the caller's order.
std::vector<MatchCandidate> sortedCandidates(const std::vector<std::string>& names);

// The text of the unmatched-name line: the name, " ->", a carriage return and "Eşini Seçiniz:".
std::string unmatchedNameText(const std::string& name);
// The warning that the file may come from another matrix.
std::string matrixMismatchText();

}  // namespace navo
