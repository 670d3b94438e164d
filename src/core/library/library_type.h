// The kinds of feed library a farm holds, and the value of a kind among one value for each.
#pragma once

namespace navo {

enum class LibraryType { NQVZ27, NRC2001, INRA2018, NASEM21 };

// Of the values given for the farm's own library (NQVZ27, also the value of a type not named), NRC 2001,
// INRA 2018 and NASEM 2021, the one of `type`. It hands back one of its arguments: give it objects that
// outlive the answer (a library's static tables), or copy the answer at once.
template <typename T>
constexpr const T& perLibrary(LibraryType type, const T& own, const T& nrc, const T& inra, const T& nasem) {
    if (type == LibraryType::NRC2001) return nrc;
    if (type == LibraryType::INRA2018) return inra;
    if (type == LibraryType::NASEM21) return nasem;
    return own;
}

}  // namespace navo
