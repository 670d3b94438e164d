/*
 * Sends messages and beeps through the helpers into a scripted prompter, which records them, and
 * then checks the recording. Each test builds its own prompter, so no counts or messages carry
 * over.
 */
#include "core/common/messages.h"

#include <gtest/gtest.h>

#include "support/scripted_prompter.h"

using navo::MessageKind;

TEST(Messages, HelpersUseTheirCaptionsAndKinds) {
    navo::test::ScriptedPrompter p;
    // A missing caption and an empty one differ: nullopt yields "Hata...", while "" in the next
    // call stays an empty caption.
    navo::ERRMESS(p, std::nullopt, "a");
    navo::ERRMESS(p, "", "b");
    navo::ERRMESS(p, "Sistem Ayarı...", "c");
    navo::UYARI(p, std::nullopt, "d");
    navo::MESS2(p, "e");
    navo::UYARI2(p, "f");
    navo::MESS(p, 12.5);
    struct Expected {
        MessageKind kind;
        const char* caption;
        const char* text;
    };
    const Expected expected[] = {
        {MessageKind::Error, "Hata...", "a"},           {MessageKind::Error, "", "b"},
        {MessageKind::Error, "Sistem Ayarı...", "c"},   {MessageKind::Warning, "Uyarı...", "d"},
        {MessageKind::Error, "Hata...", "e"},           {MessageKind::Warning, "Uyarı...", "f"},
        {MessageKind::Information, "Mesaj...", "12.5"},
    };
    // Must stop the test on a mismatch, because the loop below indexes p.messages by the expected
    // count.
    ASSERT_EQ(p.messages.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(p.messages[i].kind, expected[i].kind) << i;
        EXPECT_EQ(p.messages[i].caption, expected[i].caption) << i;
        EXPECT_EQ(p.messages[i].text, expected[i].text) << i;
    }
}

TEST(Messages, TheTwoSoundsAreToldApart) {
    navo::test::ScriptedPrompter p;
    navo::ERRBEEP(p);
    navo::DONEBEEP(p);
    navo::DONEBEEP(p);
    EXPECT_EQ(p.beeps, 1);
    EXPECT_EQ(p.doneBeeps, 2);
    EXPECT_TRUE(p.messages.empty());
    // A prompter without a sound of its own for a finished job uses its error sound.
    navo::SilentPrompter silent;
    // No result is checked here; the call just has to compile and return.
    navo::DONEBEEP(silent);
}
