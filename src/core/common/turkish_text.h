// Turkish text case and matching on UTF-8 text: Turkish upper case (i -> İ, ı -> I), folding the
// Turkish letters to ASCII, the sort key in Turkish alphabetical order, names made safe for files and
// fields, and list lookups that ignore blanks. None of them depends on the C locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace navo {

// Plain upper case of the letters the Windows-1254 code page holds: a-z to A-Z (i to plain I),
// ı to I, ç ğ ö ş ü to Ç Ğ Ö Ş Ü, the other Latin letters to their capitals. Other characters stay.
std::string plainUpper(std::string_view text);
// Plain upper case in which the four letters i, I, İ and ı are one letter, I: the form in which names
// are compared where a disk that ignores letter case may have written them in either alphabet.
std::string iBlindUpper(std::string_view text);

// Turkish upper case: as plainUpper, but i becomes İ. The three names give the same result.
std::string TRUPPERQV(std::string_view text);
std::string QVTRUPPER(std::string_view text);
std::string TRUPPER(std::string_view text);

// Upper case with the Turkish letters folded to ASCII capitals ("çiğ süt" -> "CIG SUT").
std::string TRENUPPER(std::string_view text);
// The Turkish letters folded to ASCII, case kept ("Işık Ağı" -> "Isik Agi"). Both give the same result.
std::string TRENDIRECT(std::string_view text);
std::string TRENDIRECT2(std::string_view text);

// Sort key in Turkish alphabetical order: plain upper case with Ç Ğ İ Ö Ş Ü written as "C[" "G[" "I["
// "O[" "S[" "U[", so that byte-wise comparison puts C before Ç before D.
std::string TURKCE(std::string_view text);

// The text trimmed, with each of the characters |:.*\/?<> replaced by "_".
std::string CHRCONT(std::string_view text);
// The text trimmed, with every ASCII punctuation character and every blank replaced by "_".
std::string CHRCONTFULL(std::string_view text);
std::string CHRCONTAMPLE(std::string_view text);

// 1-based position of the last entry equal to `text` when blanks are ignored, 0 when none.
std::size_t QVEXACMATCH(const std::vector<std::string>& list, std::string_view text);
// 1-based position of the first entry equal to `text` when blanks are ignored, 0 when none.
std::size_t ASEXACTTRAN(const std::vector<std::string>& list, std::string_view text);

// The path with its base name made safe (CHRCONT) and put into Turkish upper case; the folder and the
// extension keep their characters ("/data/my:rasyon.rvd" -> "/data/MY_RASYON.rvd").
std::string SCHARFROMBASE(std::string_view path);

}  // namespace navo
