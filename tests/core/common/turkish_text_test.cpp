/*
 * Pins down what the Turkish text helpers return for UTF-8 input: upper casing, folding to ASCII,
 * a sort key, names cleaned for use as file names and list lookups that ignore blanks. Each helper
 * is called as a plain function from input to result, so the tests share no state and can run in
 * any order.
 */
#include "core/common/turkish_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(TurkishText, UpperCaseKeepsDottedAndDotlessI) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"istanbul", "İSTANBUL"},
        {"ılık", "ILIK"},
        {"şeker", "ŞEKER"},
        {"çiğ süt", "ÇİĞ SÜT"},
        {"ÇİĞ SÜT", "ÇİĞ SÜT"},  // already upper case
        {"ğüşiöçı", "ĞÜŞİÖÇI"},
        {"Kg/Gün", "KG/GÜN"},
        {"âmâ éş", "ÂMÂ ÉŞ"},
        {"abc 123-x,.", "ABC 123-X,."},
        {"", ""},
    };
    // The three upper-casing functions have to agree on every row of the table.
    for (const auto& c : cases) {
        EXPECT_EQ(navo::TRUPPERQV(c.text), c.expected) << c.text;
        EXPECT_EQ(navo::QVTRUPPER(c.text), c.expected) << c.text;
        EXPECT_EQ(navo::TRUPPER(c.text), c.expected) << c.text;
    }
    // Here both i and ı become a plain I, where TRUPPER would give İ for the dotted one.
    EXPECT_EQ(navo::plainUpper("istanbul ılık"), "ISTANBUL ILIK");
    // The four i letters are one letter; the other Turkish letters keep their own capitals.
    EXPECT_EQ(navo::iBlindUpper("iIİı şöçğü"), "IIII ŞÖÇĞÜ");
}

TEST(TurkishText, InvalidBytesPassThrough) {
    // The literal is split because a hex escape takes every hex digit after it: "\xFDb" would be
    // read as one number.
    const std::string latin5 =
        "a\xFD"
        "b";  // a Windows-1254 byte that slipped through unconverted
    EXPECT_EQ(navo::TRUPPER(latin5),
              "A\xFD"
              "B");
}

TEST(TurkishText, FoldsToAscii) {
    EXPECT_EQ(navo::TRENUPPER("çiğ süt"), "CIG SUT");
    EXPECT_EQ(navo::TRENUPPER("İstanbul ılık Öğün"), "ISTANBUL ILIK OGUN");
    EXPECT_EQ(navo::TRENDIRECT("Işık Ağı"), "Isik Agi");
    EXPECT_EQ(navo::TRENDIRECT("ÇĞİÖŞÜ çğıöşü"), "CGIOSU cgiosu");
    EXPECT_EQ(navo::TRENDIRECT2("ÇĞİÖŞÜ çğıöşü"), "CGIOSU cgiosu");
}

TEST(TurkishText, SortKeyFollowsTheTurkishAlphabet) {
    // The key writes Ç as "C[". In ASCII '[' comes right after 'Z', so "C[AY" sorts behind "CZAR"
    // but still ahead of "DAL".
    EXPECT_EQ(navo::TURKCE("çay"), "C[AY");
    EXPECT_GT(navo::TURKCE("çay"), navo::TURKCE("CZAR"));
    EXPECT_LT(navo::TURKCE("çay"), navo::TURKCE("DAL"));

    std::vector<std::string> words = {"Öküz", "Dana",  "İnek", "çay", "Ot", "ılık",
                                      "Cam",  "Şeker", "Sap",  "Üre", "Un"};
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return navo::TURKCE(a) < navo::TURKCE(b); });
    const std::vector<std::string> expected = {"Cam",  "çay", "Dana",  "ılık", "İnek", "Ot",
                                               "Öküz", "Sap", "Şeker", "Un",   "Üre"};
    EXPECT_EQ(words, expected);
}

TEST(TurkishText, SafeNames) {
    // Outer blanks are trimmed first, then each unwanted character becomes one underscore, so a
    // run of four gives four.
    EXPECT_EQ(navo::CHRCONT(" a:b/c.d "), "a_b_c_d");
    EXPECT_EQ(navo::CHRCONT("x|y*z?<>\\-"), "x_y_z____-");
    EXPECT_EQ(navo::CHRCONTFULL("a b-c"), "a_b_c");
    // Blank, "(", "%", ")" and the underscore already there make the five in the result.
    EXPECT_EQ(navo::CHRCONTFULL(" Çiğ-Süt (%)_1 "), "Çiğ_Süt_____1");
    EXPECT_EQ(navo::CHRCONTAMPLE("Ca++ \"x\"~"), "Ca____x__");
}

TEST(TurkishText, MatchingIgnoresBlanks) {
    const std::vector<std::string> list = {"A B", "AB", "C"};
    EXPECT_EQ(navo::QVEXACMATCH(list, "A  B"), 2u);  // the last match
    EXPECT_EQ(navo::ASEXACTTRAN(list, "A  B"), 1u);  // the first match
    EXPECT_EQ(navo::QVEXACMATCH(list, "A"), 0u);     // no prefix match
    EXPECT_EQ(navo::ASEXACTTRAN(list, "A"), 0u);
    EXPECT_EQ(navo::QVEXACMATCH({}, "A"), 0u);
    EXPECT_EQ(navo::ASEXACTTRAN({}, ""), 0u);
}

TEST(TurkishText, SafeFileNameFromPath) {
    // Only the base name is cleaned and upper-cased; the directory and the extension keep their
    // case.
    EXPECT_EQ(navo::SCHARFROMBASE("/data/my:rasyon.rvd"), "/data/MY_RASYON.rvd");
    EXPECT_EQ(navo::SCHARFROMBASE("/data/inek*1.rvd"), "/data/İNEK_1.rvd");
    // The last dot starts the extension, and the earlier one is replaced like any other unwanted
    // character.
    EXPECT_EQ(navo::SCHARFROMBASE("a.b.rvd"), "A_B.rvd");
    EXPECT_EQ(navo::SCHARFROMBASE("/Veri/ışık yemi.rvd"), "/Veri/IŞIK YEMİ.rvd");
    EXPECT_EQ(navo::SCHARFROMBASE("/veri.d/rasyon"), "/veri.d/RASYON");
    EXPECT_EQ(navo::SCHARFROMBASE("/ab.c/d"), "/ab.c/D");  // ".c/d" is no extension
}
