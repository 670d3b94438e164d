// Our tables against an independent DBF implementation: shapelib's dbfdump reads what we write, and we
// read what shapelib's C API writes.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"
#include "core/db/dbf_table.h"
#include "core/platform/desktop_programs.h"
#include "core/platform/environment.h"
#include "support/temp_dir.h"

using navo::DbfDate;
using navo::DbfField;
using navo::DbfTable;
using navo::DbfValue;
using navo::DbShare;

namespace {

// Runs a program and returns what it printed.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// shapelib writes and reads its numbers with the C library, whose decimal mark follows the locale (a
// comma under tr_TR): the oracle's part runs under the C locale. Our own layer reads and writes alike
// under any.
class OracleLocale {
  public:
    OracleLocale() : saved_(std::setlocale(LC_NUMERIC, nullptr)) { std::setlocale(LC_NUMERIC, "C"); }
    ~OracleLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    OracleLocale(const OracleLocale&) = delete;
    OracleLocale& operator=(const OracleLocale&) = delete;

  private:
    std::string saved_;
};

}  // namespace

TEST(DbfInterop, DbfdumpReadsOurTables) {
    const std::string dbfdump = navo::findProgram("dbfdump", navo::systemEnvironment()).string();
    if (dbfdump.empty()) GTEST_SKIP() << "shapelib's dbfdump is not installed";
    navo::test::TempDir dir;
    const auto file = dir / "RASYON.DBF";
    ASSERT_TRUE(DbfTable::create(file, {{"YMADI", 'C', 30, 0},
                                        {"FIYAT", 'N', 11, 3},
                                        {"STOK", 'L', 1, 0},
                                        {"TARIH", 'D', 8, 0},
                                        {"YMBMAT", 'C', 1024, 0}}));
    {
        DbfTable t;
        ASSERT_TRUE(t.open(file, DbShare::Exclusive));
        ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.fieldPut("YMADI", std::string("Şeker pancarı posası")));
        ASSERT_TRUE(t.fieldPut("FIYAT", 1234.5));
        ASSERT_TRUE(t.fieldPut("STOK", true));
        ASSERT_TRUE(t.fieldPut("TARIH", DbfDate{2026, 12, 1}));
        ASSERT_TRUE(t.fieldPut("YMBMAT", std::string(1000, 'x')));
        ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.fieldPut("FIYAT", -0.5));
        ASSERT_TRUE(t.fieldPut("STOK", false));
    }

    const std::string header = run("'" + dbfdump + "' -h '" + file.string() + "'");
    EXPECT_NE(header.find("Title=`YMADI', Width=30, Decimals=0"), std::string::npos) << header;
    EXPECT_NE(header.find("Title=`FIYAT', Width=11, Decimals=3"), std::string::npos) << header;
    // shapelib does not read the extended width of character fields above 255 (it shows width 0), but
    // it follows the record length of the header, so the fields before such a field read correctly.

    // -m -r: one "NAME: raw text" line per field, a blank line after each record.
    std::vector<std::map<std::string, std::string>> records;
    std::istringstream dump(run("'" + dbfdump + "' -m -r '" + file.string() + "'"));
    for (std::string l; std::getline(dump, l);) {
        if (l.rfind("Record: ", 0) == 0)
            records.emplace_back();
        else if (auto colon = l.find(": "); colon != std::string::npos && !records.empty())
            records.back()[l.substr(0, colon)] = navo::trimText(navo::cp1254ToUtf8(l.substr(colon + 2)));
    }
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["YMADI"], "Şeker pancarı posası");
    EXPECT_EQ(records[0]["FIYAT"], "1234.500");
    EXPECT_EQ(records[0]["STOK"], "T");
    EXPECT_EQ(records[0]["TARIH"], "20261201");
    EXPECT_EQ(records[1]["FIYAT"], "-0.500");
    EXPECT_EQ(records[1]["STOK"], "F");
}

TEST(DbfInterop, WeReadTablesWrittenByShapelib) {
    const OracleLocale oracle;
    navo::test::TempDir dir;
    const auto file = dir / "shapelib.dbf";
    {
        DBFHandle h = DBFCreateEx(file.c_str(), "LDID/202");
        ASSERT_NE(h, nullptr);
        ASSERT_EQ(DBFAddField(h, "NAME", FTString, 20, 0), 0);
        ASSERT_EQ(DBFAddField(h, "PRICE", FTDouble, 10, 3), 1);
        ASSERT_EQ(DBFAddField(h, "COUNT", FTInteger, 6, 0), 2);
        ASSERT_EQ(DBFAddNativeFieldType(h, "INSTOCK", 'L', 1, 0), 3);
        ASSERT_EQ(DBFAddNativeFieldType(h, "MADE", 'D', 8, 0), 4);
        ASSERT_EQ(DBFAddField(h, "MATRIX", FTString, 254, 0), 5);
        ASSERT_EQ(DBFAddField(h, "NAME", FTString, 5, 0), 6);  // a repeated name
        const std::string matrix(254, 'm');
        ASSERT_TRUE(DBFWriteStringAttribute(h, 0, 0,
                                            "\xDE"
                                            "eker \xFD\xF0"));  // "Şeker ığ" in Windows-1254
        ASSERT_TRUE(DBFWriteDoubleAttribute(h, 0, 1, 12.125));
        ASSERT_TRUE(DBFWriteIntegerAttribute(h, 0, 2, -7));
        ASSERT_TRUE(DBFWriteLogicalAttribute(h, 0, 3, 'T'));
        char date[] = "20240229";  // shapelib 1.5 has no date writer: the raw bytes
        ASSERT_TRUE(DBFWriteAttributeDirectly(h, 0, 4, date));
        ASSERT_TRUE(DBFWriteStringAttribute(h, 0, 5, matrix.c_str()));
        DBFWriteStringAttribute(h, 0, 6, "ikinci");  // cut to the width, and says so
        ASSERT_TRUE(DBFWriteStringAttribute(h, 1, 0, "Yulaf"));
        ASSERT_TRUE(DBFWriteNULLAttribute(h, 1, 1));
        ASSERT_TRUE(DBFMarkRecordDeleted(h, 1, 1));
        DBFClose(h);
    }
    DbfTable t;
    ASSERT_TRUE(t.open(file, DbShare::Exclusive)) << t.status()->description;
    ASSERT_EQ(t.lastRec(), 2u);
    ASSERT_EQ(t.fieldCount(), 7u);
    EXPECT_EQ(t.fields()[1], (DbfField{"PRICE", 'N', 10, 3}));
    EXPECT_EQ(t.fields()[5], (DbfField{"MATRIX", 'C', 254, 0}));
    EXPECT_EQ(t.fieldPos("NAME"), 1u);
    EXPECT_EQ(t.fieldGet("NAME"), DbfValue(std::string("Şeker ığ") + std::string(12, ' ')));
    EXPECT_EQ(t.fieldGet("PRICE"), DbfValue(12.125));
    EXPECT_EQ(t.fieldGet("COUNT"), DbfValue(-7.0));
    EXPECT_EQ(t.fieldGet("INSTOCK"), DbfValue(true));
    EXPECT_EQ(t.fieldGet("MADE"), DbfValue(DbfDate{2024, 2, 29}));
    EXPECT_EQ(t.fieldGet("MATRIX"), DbfValue(std::string(254, 'm')));
    EXPECT_EQ(t.fieldGet(7), DbfValue(std::string("ikinc")));  // shapelib cuts to the width
    EXPECT_FALSE(t.deleted());
    t.skip();
    EXPECT_TRUE(t.deleted());
    EXPECT_EQ(t.fieldGet("PRICE"), DbfValue(0.0));  // shapelib's NULL number: asterisks
    EXPECT_EQ(t.fieldGet("INSTOCK"), DbfValue(false));
    EXPECT_EQ(t.fieldGet("MADE"), DbfValue(DbfDate{}));

    // And what we append to shapelib's table, shapelib reads back.
    ASSERT_TRUE(t.append());
    ASSERT_TRUE(t.fieldPut("NAME", std::string("Mısır")));
    ASSERT_TRUE(t.fieldPut("PRICE", 3.5));
    t.close();
    DBFHandle h = DBFOpen(file.c_str(), "rb");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(DBFGetRecordCount(h), 3);
    EXPECT_STREQ(DBFReadStringAttribute(h, 2, 0), "M\xFDs\xFDr");
    EXPECT_DOUBLE_EQ(DBFReadDoubleAttribute(h, 2, 1), 3.5);
    EXPECT_STREQ(DBFGetCodePage(h), "LDID/202");
    DBFClose(h);
}
