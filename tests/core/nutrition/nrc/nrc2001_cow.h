// The lactating cow of the NRC 2001 evaluation tests, as the sample-ration window hands her over.
#pragma once

#include <iterator>
#include <string>
#include <vector>

#include "core/nutrition/nrc/nrc2001_evaluation.h"

namespace navo::test {

// The 32 elements of a 600 kg Holstein cow in condition 3, day 140 of her third lactation, giving `milk`
// kg of milk with 3.5 % fat and 3.0 % protein.
inline std::vector<Nrc2001Element> nrc2001CowArray(const char* milk = "30") {
    std::vector<Nrc2001Element> a(32, std::string());
    const char* cells[] = {"Lactating Cow", "48", "600", "0", "3", "24", "13", "680"};
    for (std::size_t i = 0; i < std::size(cells); ++i) a[i] = std::string(cells[i]);
    a[8] = false;
    a[9] = std::string("45");
    a[10] = false;
    a[11] = std::string("Holstein");
    a[12] = std::string("20");
    a[13] = std::string("20");
    a[14] = std::string("5");
    a[15] = false;
    a[19] = std::string("Clean/Dry");
    a[20] = std::string("None");
    a[21] = std::string("0.5");
    a[22] = true;
    a[25] = std::string("140");
    a[26] = std::string("3");
    a[27] = std::string(milk);
    a[28] = std::string("3.5");
    a[29] = std::string("3.0");
    a[30] = true;
    return a;
}

}  // namespace navo::test
