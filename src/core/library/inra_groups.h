// The INRA feed groups: the feed type each belongs to ("Kaba yem", "Konsantre yem", "Mineral",
// "Vitamin"), its name as a library's GRUBU holds it and the two letters its feed codes start with.
// "Mineral" and "Vitamin" are groups of their own. One table for the feed forms, the feed picker and
// the shipped-data generator.
#pragma once

#include <string_view>
#include <vector>

namespace navo {

struct InraGroup {
    std::string_view type;
    std::string_view group;
    std::string_view prefix;
};
// In list order: the roughages, the concentrates, minerals and vitamins.
const std::vector<InraGroup>& inraGroups();

}  // namespace navo
