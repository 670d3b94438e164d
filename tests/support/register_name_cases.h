// Pairs of a name as the ration register holds it and the name of the file on disk that differ only in
// the letter i (i, I, İ, ı) or in case: every look-up of the register takes the file for the record's,
// and codes typed in the one form are compared with codes stored in the other as the register compares
// codes (Turkish upper case, where i and ı stay two letters).
#pragma once

#include <string>

namespace navo::test {

struct RegisterNameCase {
    const char* stored;  // the name in the register, without ".RVD"
    const char* onDisk;  // the file's name, without ".RVD"
    bool sameCode;       // the two as codes are one code
    std::string storedFile() const { return std::string(stored) + ".RVD"; }
    std::string fileName() const { return std::string(onDisk) + ".RVD"; }
};

inline constexpr RegisterNameCase kRegisterNameCases[] = {
    {"İNEK", "inek", true},  {"INEK", "inek", false}, {"ınek", "İNEK", false},
    {"inek", "INEK", false}, {"KIR", "kır", true},    {"kir", "KIR", false},
};

}  // namespace navo::test
