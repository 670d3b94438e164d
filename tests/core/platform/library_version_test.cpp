/*
 * Checks that a library's version is read from the numbers after ".so." in its file name, first on
 * bare strings and then through LibraryVersion objects asked about a soname. The second test
 * depends on its order: the first query has to run while the library is not loaded, and the dlopen
 * follows only after it.
 */
#include "core/platform/library_version.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using navo::LibraryVersion;

TEST(LibraryVersion, NumbersComeFromTheRealFileName) {
    struct Case {
        const char* name;
        bool found;
        std::uint32_t major, minor, build;
    };
    const Case cases[] = {
        {"libfoo.so.6.4.2", true, 6, 4, 2}, {"libc.so.6", true, 6, 0, 0},
        {"libx.so.1.2.3.4", true, 1, 2, 3}, {"libfoo.so", false, 0, 0, 0},
        {"libfoo.so.x", false, 0, 0, 0},    {"foo.dll", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The nines expose a part that is never stored: for "libc.so.6" the minor and build
        // numbers must be written as 0, not left at 9.
        std::uint32_t n[3] = {9, 9, 9};
        EXPECT_EQ(navo::versionFromFileName(c.name, n), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(n[0], c.major) << c.name;
            EXPECT_EQ(n[1], c.minor) << c.name;
            EXPECT_EQ(n[2], c.build) << c.name;
        }
    }
}

TEST(LibraryVersion, OnlyALoadedLibraryAnswers) {
    // This soname ends in 1 alone, so the 2 and 3 expected after loading cannot come from the name
    // that is asked for.
    const char* soname = "libnavo_test_versioned.so.1";
    LibraryVersion before;
    EXPECT_EQ(before.setDll(soname), soname);
    EXPECT_EQ(before.majorVersion, 0u);
    EXPECT_EQ(before.minorVersion, 0u);
    EXPECT_EQ(before.build, 0u);
    EXPECT_EQ(::dlopen(soname, RTLD_LAZY | RTLD_NOLOAD), nullptr);  // the query did not load it

    void* handle = ::dlopen(NAVO_TEST_VERSIONED_LIBRARY, RTLD_NOW);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    LibraryVersion after;
    after.setDll(soname);
    EXPECT_EQ(after.majorVersion, 1u);
    EXPECT_EQ(after.minorVersion, 2u);
    EXPECT_EQ(after.build, 3u);
    EXPECT_EQ(after.platformId, 0u);
    EXPECT_FALSE(after.isWinNt());
    // A library that does not answer keeps the numbers of the one before.
    after.setDll("libnavo-no-such-library.so.9");
    EXPECT_EQ(after.dll(), "libnavo-no-such-library.so.9");
    EXPECT_EQ(after.majorVersion, 1u);
    ::dlclose(handle);
}

}  // namespace
