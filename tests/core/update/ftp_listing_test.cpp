#include "core/update/ftp_listing.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace std::chrono;
using navo::DirEntry;

constexpr year_month_day kToday{year(2015), month(3), day(20)};

year_month_day ymd(int y, unsigned m, unsigned d) {
    return year_month_day{year(y), month(m), day(d)};
}

TEST(FtpListing, ReadsUnixAndDosLines) {
    struct Case {
        const char* line;
        std::optional<DirEntry> expected;
    };
    const Case cases[] = {
        {"-rw-r--r--   1 user group     5000 Mar 12 10:15 NQvz27-setup.exe",
         DirEntry{"NQvz27-setup.exe", 5000, "", ymd(2015, 3, 12), "10:15:00", "A"}},
        // Older files show the year instead of the time.
        {"-rw-r--r--   1 user group     5000 Mar 12  2014 NQvz27-setup.exe\r",
         DirEntry{"NQvz27-setup.exe", 5000, "", ymd(2014, 3, 12), "00:00:00", "A"}},
        // A date without a year that would lie in the future is last year's.
        {"-rw-r--r-- 1 u g 7 Dec 30 23:59 old.txt",
         DirEntry{"old.txt", 7, "", ymd(2014, 12, 30), "23:59:00", "A"}},
        // No group column; names with blanks keep them.
        {"-rw-r--r-- 1 ftp 12 Mar 12 10:15 NQvz27 setup.exe",
         DirEntry{"NQvz27 setup.exe", 12, "", ymd(2015, 3, 12), "10:15:00", "A"}},
        {"drwxr-xr-x   2 user group     4096 Jan  5 08:00 pub",
         DirEntry{"pub", std::nullopt, "", ymd(2015, 1, 5), "08:00:00", "D"}},
        {"lrwxrwxrwx 1 u g 9 Mar 12 10:15 latest.exe -> NQvz27-setup.exe",
         DirEntry{"latest.exe", 9, "", ymd(2015, 3, 12), "10:15:00", "A"}},
        {"drwxr-xr-x 2 u g 4096 Mar 12 10:15 ..",
         DirEntry{"..", std::nullopt, "", ymd(2015, 3, 12), "10:15:00", "D"}},
        {"drwxr-xr-x 2 u g 4096 Mar 12 10:15 .", std::nullopt},
        {"total 24", std::nullopt},
        {"", std::nullopt},
        {"-rw-r--r-- 1 u g 5000 Foo 12 10:15 x", std::nullopt},
        {"-rw-r--r-- 1 u g 5000 Mar 12 10:15", std::nullopt},  // no name
        {"crw-rw-rw- 1 u g 1, 3 Mar 12 10:15 null", std::nullopt},
        // The MS-DOS form of IIS.
        {"03-12-15  10:15AM                 5000 NQvz27-setup.exe",
         DirEntry{"NQvz27-setup.exe", 5000, "", ymd(2015, 3, 12), "10:15:00", "A"}},
        {"03-12-2015  12:05PM       <DIR>          pub",
         DirEntry{"pub", std::nullopt, "", ymd(2015, 3, 12), "12:05:00", "D"}},
        {"12-31-99  12:30AM   1 a b.txt", DirEntry{"a b.txt", 1, "", ymd(1999, 12, 31), "00:30:00", "A"}},
        {"03-12-15  01:15PM  5000 x.exe", DirEntry{"x.exe", 5000, "", ymd(2015, 3, 12), "13:15:00", "A"}},
        {"03-12-15  13:15PM  5000 x.exe", std::nullopt},
        {"03-12-15  10:15AM  big x.exe", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(navo::parseListLine(c.line, kToday), c.expected) << c.line;

    const auto all = navo::parseList(
        "total 8\r\n-rw-r--r-- 1 u g 5 Mar 12 10:15 a\r\n"
        "drwxr-xr-x 2 u g 4096 Mar 12 10:15 b",
        kToday);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].name, "b");  // the last line without its line feed
}

TEST(FtpListing, TheReaderJoinsSplitLinesAndStopsAtItsBounds) {
    navo::ListingReader reader(navo::ListingForm::Machine, {1000, 3}, kToday);
    EXPECT_TRUE(reader.feed("type=file;size=5;modify=20150312101500; a.e"));
    EXPECT_TRUE(reader.feed("xe\r\ntype=dir; pub\r\ntype=cdir; .\r"));
    EXPECT_TRUE(reader.feed("\n"));
    ASSERT_EQ(reader.entries().size(), 2u);
    EXPECT_EQ(reader.entries()[0].name, "a.exe");
    EXPECT_EQ(reader.entries()[0].bytes, 5u);
    EXPECT_TRUE(reader.feed("type=file; b\r\n"));
    EXPECT_FALSE(reader.feed("type=file; c\r\n"));  // the fourth entry is one too many
    EXPECT_TRUE(reader.overLimit());

    navo::ListingReader bytes(navo::ListingForm::List, {100, 1000}, kToday);
    EXPECT_TRUE(bytes.feed(std::string(60, 'x')));
    EXPECT_FALSE(bytes.feed(std::string(60, 'x')));  // one line that never ends
    EXPECT_TRUE(bytes.overLimit());
    EXPECT_FALSE(bytes.feed("-rw-r--r-- 1 u g 5 Mar 12 10:15 a\n"));
    EXPECT_TRUE(bytes.entries().empty());
}

// Server dates past 2262-04-11 (the end of a nanosecond clock) read as themselves, from the machine
// listing, from SIZE/MDTM and Last-Modified moments alike; a year past 9999 is no date, and a size
// past 2^63 - 1 no size, neither of them wrapped into a smaller one.
TEST(FtpListing, FarDatesAndHugeSizesAreNeverWrapped) {
    struct Case {
        const char* facts;
        std::optional<year_month_day> date;
        const char* time;
        std::optional<std::uint64_t> bytes;
    };
    const Case cases[] = {
        {"size=5000;modify=22620412000000", ymd(2262, 4, 12), "00:00:00", 5000},
        {"size=1;modify=23000101120000", ymd(2300, 1, 1), "12:00:00", 1},
        {"size=1;modify=25300615235959.5", ymd(2530, 6, 15), "23:59:59", 1},
        {"size=1;modify=99991231235959", ymd(9999, 12, 31), "23:59:59", 1},
        {"size=1;modify=100000101000000", std::nullopt, "", 1},  // a fifth year digit is no date
        {"size=9223372036854775807", std::nullopt, "", 9223372036854775807u},
        {"size=9223372036854775808", std::nullopt, "", std::nullopt},
        {"size=99999999999999999999", std::nullopt, "", std::nullopt},
        {"size=12x", std::nullopt, "", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto entry = navo::parseMachineLine("type=file;" + std::string(c.facts) + "; setup.exe");
        ASSERT_TRUE(entry) << c.facts;
        EXPECT_EQ(entry->date, c.date) << c.facts;
        EXPECT_EQ(entry->time, c.time) << c.facts;
        EXPECT_EQ(entry->bytes, c.bytes) << c.facts;
    }

    // The moments SIZE/MDTM and Last-Modified give, in seconds since 1970.
    struct Moment {
        sys_seconds at;
        std::optional<year_month_day> date;
    };
    const Moment moments[] = {
        {sys_days{ymd(2262, 4, 12)} + hours(6), ymd(2262, 4, 12)},
        {sys_days{ymd(2300, 1, 1)}, ymd(2300, 1, 1)},
        {sys_days{ymd(2530, 1, 1)}, ymd(2530, 1, 1)},
        {sys_days{ymd(9999, 12, 31)} + hours(23), ymd(9999, 12, 31)},
        {sys_days{ymd(10000, 1, 1)}, std::nullopt},
        {sys_seconds{seconds{std::numeric_limits<std::int64_t>::max()}}, std::nullopt},
    };
    for (const auto& m : moments) {
        DirEntry entry{"setup.exe", 1, "", std::nullopt, "", "A"};
        navo::setEntryMoment(entry, m.at);
        EXPECT_EQ(entry.date, m.date) << m.at.time_since_epoch().count();
    }
}

}  // namespace
