/*
 * Checks the language setting, the instance lock and the machine and user queries. Language cases
 * pass their own environment through fixedEnvironment and collect messages in a ScriptedPrompter,
 * so the settings of the test run don't matter. Lock cases work in a temporary folder and rely on
 * a lock outlasting the call that took it.
 */
#include "core/platform/system_queries.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

using navo::fixedEnvironment;

// LC_ALL and LC_MESSAGES outrank LANG, and capital "TR_TR" is not accepted.
TEST(SystemQueries, TurkishLanguageSetting) {
    struct Case {
        std::map<std::string, std::string, std::less<>> env;
        bool turkish;
    };
    const Case cases[] = {
        {{{"LANG", "tr_TR.UTF-8"}}, true},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "tr_TR"}}, true},
        {{{"LANG", "tr_TR.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, false},
        {{{"LANG", "TR_TR"}}, false},
        {{{"LANG", "tr"}}, true},
        {{}, false},
    };
    for (const auto& c : cases) {
        navo::test::ScriptedPrompter p;
        EXPECT_EQ(navo::SYSCONFIG(p, fixedEnvironment(c.env)), c.turkish);
        EXPECT_EQ(p.messages.size(), c.turkish ? 0u : 1u);
        if (!c.turkish) {
            EXPECT_EQ(p.last().caption, "Sistem Ayarı...");
        }
    }
}

TEST(SystemQueries, InstanceLockIsHeldForTheProcess) {
    navo::test::TempDir dir;
    // Order matters: the first call takes the lock and answers false, so the second finds it held.
    // Another name has its own lock.
    EXPECT_FALSE(navo::ISAPPRUNNING("NAVO_Qvz27", dir / "kilit"));
    EXPECT_TRUE(navo::ISAPPRUNNING("NAVO_Qvz27", dir / "kilit"));
    EXPECT_FALSE(navo::ISAPPRUNNING("Başka", dir / "kilit"));
    // A lock folder that cannot be made (a file stands in its way) does not pass for a running copy.
    std::ofstream(dir / "dosya") << "x";
    EXPECT_FALSE(navo::ISAPPRUNNING("NAVO_Qvz27", dir / "dosya" / "kilit"));
    EXPECT_EQ(navo::instanceLockFolder(fixedEnvironment({{"XDG_RUNTIME_DIR", "/run/user/1"}}), "/yedek"),
              "/run/user/1/navo-qvz");
    EXPECT_EQ(navo::instanceLockFolder(fixedEnvironment({}), "/yedek"), "/yedek");
}

TEST(SystemQueries, ALinkPlantedAsTheInstanceLockIsNotFollowed) {
    navo::test::TempDir dir;
    std::filesystem::create_directories(dir / "kilit");
    std::filesystem::create_symlink(dir / "kurban", dir / "kilit" / "NAVO_Qvz27.lock");
    // The link's target doesn't exist, so an open that followed the link and created the file
    // would leave kurban behind.
    EXPECT_FALSE(navo::ISAPPRUNNING("NAVO_Qvz27", dir / "kilit"));
    EXPECT_FALSE(std::filesystem::exists(dir / "kurban"));
}

TEST(SystemQueries, MachineAndUser) {
    if (sizeof(void*) == 8) {
        EXPECT_FALSE(navo::IS64BITOS());
    }
    EXPECT_FALSE(navo::GETUSER().empty());
    EXPECT_EQ(navo::GETUSER().find(' '), std::string::npos);
}
