/*
 * Checks how candidate names are sorted for matching and how the prompt texts are worded. Sorting
 * reorders the names, so each candidate carries its position in the caller's list, and the two
 * helpers split names from positions for comparison.
 */
#include "core/common/name_matching.h"

#include <gtest/gtest.h>

namespace {
std::vector<std::string> namesOf(const std::vector<navo::MatchCandidate>& c) {
    std::vector<std::string> out;
    for (const auto& x : c) out.push_back(x.name);
    return out;
}
std::vector<std::size_t> positionsOf(const std::vector<navo::MatchCandidate>& c) {
    std::vector<std::size_t> out;
    for (const auto& x : c) out.push_back(x.position);
    return out;
}
}  // namespace

TEST(NameMatching, SortedListKeepsTheCallersPositions) {
    const auto c = navo::sortedCandidates({"Mısır", "Arpa", "Buğday"});
    EXPECT_EQ(namesOf(c), (std::vector<std::string>{"Arpa", "Buğday", "Mısır"}));
    // Positions count from 1: "Arpa" was given second, so it comes first with position 2.
    EXPECT_EQ(positionsOf(c), (std::vector<std::size_t>{2, 3, 1}));
}

TEST(NameMatching, TurkishCaseAndAlphabet) {
    // Case does not count; dotless I sorts before dotted İ; Ç after C, Ş after S.
    const auto c =
        navo::sortedCandidates({"şeker", "Soya", "ince kepek", "Irmik", "çavdar", "Ceviz", "arpa"});
    // Plain byte order would fail here, putting "Ceviz" before "arpa" and "çavdar" after "ince
    // kepek".
    EXPECT_EQ(namesOf(c),
              (std::vector<std::string>{"arpa", "Ceviz", "çavdar", "Irmik", "ince kepek", "Soya", "şeker"}));
}

TEST(NameMatching, EqualNamesAreBothListed) {
    const auto c = navo::sortedCandidates({"Yonca", "Arpa", "Yonca"});
    // The two "Yonca" entries keep their input order, 1 before 3.
    EXPECT_EQ(positionsOf(c), (std::vector<std::size_t>{2, 1, 3}));
    EXPECT_TRUE(navo::sortedCandidates({}).empty());
}

TEST(NameMatching, Texts) {
    EXPECT_EQ(navo::unmatchedNameText("KM"), "KM ->\rEşini Seçiniz:");
    EXPECT_EQ(
        navo::matrixMismatchText(),
        "\r\nMatris uyumsuzluğu olabilir!\r\nBu dosya için kaynağı <Veri Dosyası> olarak işaretleyiniz...");
}
