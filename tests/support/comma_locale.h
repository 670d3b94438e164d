// The C library's locale set for one scope to a Turkish one, whose decimal mark is a comma and whose
// toupper('i') is no 'I': the locale QApplication sets from LANG on the desktops the program is for.
// What the program reads, writes, checks or compares must come out the same under it.
//
// `scripts/setup --tests` makes the locale available. Where it is missing a test that needs it fails
// when the run asks for it (NAVO_REQUIRE_LOCALES, set by `scripts/test`, or CI), and is skipped with a
// message where a developer built and ran the tests without the setup.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace navo::test {

inline constexpr const char* kCommaLocale = "tr_TR.UTF-8";

class CommaLocale {
  public:
    CommaLocale() {
        const char* was = std::setlocale(LC_ALL, nullptr);
        saved_ = was ? was : "C";
        set_ = std::setlocale(LC_ALL, kCommaLocale) != nullptr;
    }
    ~CommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Whether the locale is set (it exists on this machine).
    bool set() const { return set_; }

  private:
    std::string saved_;
    bool set_ = false;
};

// Whether a missing locale fails the test rather than skipping it.
inline bool localesRequired() {
    for (const char* name : {"NAVO_REQUIRE_LOCALES", "CI"})
        if (const char* v = std::getenv(name); v && *v && std::string(v) != "0" && std::string(v) != "false")
            return true;
    return false;
}

}  // namespace navo::test

// Sets the comma locale for the rest of the test body (as a variable named `name`); without it the test
// fails where locales are required and is skipped otherwise.
#define NAVO_UNDER_COMMA_LOCALE(name)                                                 \
    const ::navo::test::CommaLocale name;                                             \
    if (!name.set()) {                                                                \
        if (::navo::test::localesRequired())                                          \
            FAIL() << "locale " << ::navo::test::kCommaLocale                         \
                   << " is missing: bash scripts/setup --tests makes it available";   \
        GTEST_SKIP() << "locale " << ::navo::test::kCommaLocale                       \
                     << " is missing: bash scripts/setup --tests makes it available"; \
    }                                                                                 \
    static_assert(true)
