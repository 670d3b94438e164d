/*
 * Checks the array helpers of navo by value: positions of extremes, dimensions, removal, two ways
 * of cutting text, joining items into lines, and showing arrays as messages. Positions count from
 * 1, which leaves 0 free to mean "none". The longer tests run a local table of cases through one
 * helper, with the input streamed into the failure message. Only the last test needs an object
 * with state, a scripted prompter that records what would be shown.
 */
#include "core/common/array_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_prompter.h"

using Texts = std::vector<std::string>;
using Sizes = std::vector<std::size_t>;

TEST(ArrayHelpers, PositionOfLargestAndSmallest) {
    EXPECT_EQ(navo::AMAX(std::vector<double>{3, 7, 7, 1}), 2u);  // ties keep the first
    EXPECT_EQ(navo::AMIN(std::vector<double>{3, 1, 1}), 2u);
    EXPECT_EQ(navo::AMAX(std::vector<double>{}), 0u);
    EXPECT_EQ(navo::AMIN(std::vector<double>{}), 0u);
    // With only negative values, a search that began with 0 as its best would find nothing here.
    EXPECT_EQ(navo::AMAX(std::vector<double>{-5}), 1u);
    EXPECT_EQ(navo::AMIN(std::vector<double>{0, -2.5, 4, -2.5}), 2u);
    EXPECT_EQ(navo::AMAX(std::vector<double>{-3, -1, -2}), 2u);
}

TEST(ArrayHelpers, DimensionsAndRemoval) {
    EXPECT_EQ(navo::ADIMENS(std::vector<int>{}), Sizes{});
    EXPECT_EQ(navo::ADIMENS(std::vector<int>{1, 2, 3}), Sizes{3});
    // One row without columns still counts as a row, so this gives 1 and 0, not an empty list.
    EXPECT_EQ(navo::ADIMENS(std::vector<std::vector<int>>{{}}), (Sizes{1, 0}));
    EXPECT_EQ(navo::ADIMENS(std::vector<std::vector<int>>{{1, 2, 3, 4}, {1}, {1, 2}}), (Sizes{3, 4}));

    const Texts abc = {"a", "b", "c"};
    EXPECT_EQ(navo::AKILL(abc, 2), (Texts{"a", "c"}));
    EXPECT_EQ(abc.size(), 3u);
    EXPECT_EQ(navo::AKILL(abc, 3), (Texts{"a", "b"}));
    EXPECT_EQ(navo::AKILL(abc, 0), abc);  // no such position: an unchanged copy
    EXPECT_EQ(navo::AKILL(abc, 4), abc);
}

TEST(ArrayHelpers, SplitsNamesAtSeparatorCharacters) {
    const char* seps = " .,;:";
    struct Case {
        const char* text;
        Texts items;
    };
    // Items keep the separator that ends them. A different separator right behind it is dropped
    // ("A.,B"), while a repeated comma becomes an item of its own ("A,,B").
    const Case cases[] = {
        {"ARPA KEPEĞİ, EZME", {"ARPA ", "KEPEĞİ,", "EZME"}},
        {"MISIR", {}},  // no separator, no items
        {"A B", {"A ", "B"}},
        {"A B ", {"A ", "B"}},        // trimmed first
        {"A   B", {"A ", " ", "B"}},  // a run of three blanks leaves two
        {"A,,B", {"A,", ",", "B"}},
        {"A.,B", {"A.", "B"}},
        {"A,A", {"A,", "A"}},
        {"ÇİĞ SÜT;", {"ÇİĞ ", "SÜT;"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(navo::STRING2ARRAYUSINGSEPS(c.text, seps), c.items) << c.text;
    // Counted in UTF-8 bytes these would be 3, 6 and 7, as Ş and Ğ take two bytes each.
    EXPECT_EQ(navo::ASEPPOSINSTR("Ş,Ğ ,", seps), (Sizes{2, 4, 5}));  // positions in characters
    EXPECT_EQ(navo::ASEPPOSINSTR(",a", ","), (Sizes{1}));
}

TEST(ArrayHelpers, SpreadsItemsOverLines) {
    struct Case {
        Texts items;
        std::size_t parts;
        Texts expected;
    };
    // Each line takes items/parts items, rounded down, and the last line also takes the rest: 8
    // items in 3 parts give 2, 2 and 4. A blank follows each item but the very last. Fewer than
    // two parts, or more parts than items, give no lines.
    const Case cases[] = {
        {{"ARPA ", "KEPEĞİ,", "EZME"}, 2, {"ARPA  ", "KEPEĞİ, EZME"}},
        {{"A ", "B"}, 2, {"A  ", "B"}},
        {{"A"}, 2, {}},
        {{"A", "B"}, 1, {}},
        {{"A", "B"}, 3, {}},
        {{"1", "2", "3", "4", "5"}, 2, {"1 2 ", "3 4 5"}},
        {{"", "B", "", "D", ""}, 2, {"B ", "D "}},                                 // empty items add nothing
        {{"a", "b", "c", "d", "e", "f", "", "h"}, 3, {"a b ", "c d ", "e f  h"}},  // except left-over ones
    };
    for (const auto& c : cases)
        EXPECT_EQ(navo::SPLITARRAYASASTRING(c.items, c.parts), c.expected)
            << c.items.size() << "/" << c.parts;
}

TEST(ArrayHelpers, SplitsAtASeparatorText) {
    struct Case {
        const char* text;
        const char* sep;
        Texts pieces;
    };
    // Empty pieces at the start or in the middle stay, but an empty or blank last one is dropped.
    // An empty separator leaves the text whole.
    const Case cases[] = {
        {"", ",", {}},
        {"1,2,3", ",", {"1", "2", "3"}},
        {"1,2, ", ",", {"1", "2"}},
        {"A,,B,", ",", {"A", "", "B"}},
        {",A", ",", {"", "A"}},
        {"a::b", "::", {"a", "b"}},
        {"a,b", "", {"a,b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(navo::QVSTRING2ARRAY(c.text, c.sep), c.pieces) << c.text;
}

TEST(ArrayHelpers, ShowsListsAndTables) {
    navo::test::ScriptedPrompter p;
    navo::ARRAYTOTEXTSHOW(p, Texts{"a", "b"});
    navo::ARRAYTOTEXTSHOW(p, std::vector<std::vector<double>>{{1.5, 2}, {3, 4, 5}, {6}});
    navo::ARRAYTOTEXTSHOW(p, std::vector<std::vector<std::string>>{});
    // An assertion that ends the test, since the lines below index the three messages. The empty
    // table must give one too.
    ASSERT_EQ(p.messages.size(), 3u);
    EXPECT_EQ(p.messages[0].text, "a b ");
    EXPECT_EQ(p.messages[0].caption, "Mesaj...");
    // The first row sets the width: the 5 is cut off, and the short third row is not padded.
    EXPECT_EQ(p.messages[1].text, "1.5 2 \r\n3 4 \r\n6 \r\n");
    EXPECT_EQ(p.messages[2].text, "");
}
