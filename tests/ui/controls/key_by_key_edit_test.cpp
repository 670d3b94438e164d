/*
 * Checks an edit that rebuilds its whole text and caret position after each typed key, for numbers
 * ("N") and dates ("D"), and that another type code leaves a plain edit. The main test sends real
 * key events to one number edit and one date edit, which keep their text from case to case.
 */
#include "ui/controls/key_by_key_edit.h"

#include <gtest/gtest.h>
#include <QTest>

#include "control_pictures.h"

namespace navo {
namespace {

using namespace std::chrono;

TEST(KeyByKeyEdit, TypedKeysRebuildTheTextWithTheCaret) {
    struct Case {
        const char* type;
        const char* keys;
        const char* text;
        int caret;
    };
    KeyByKeyEdit number(nullptr, "N");
    number.SETLEN(10, 2);
    KeyByKeyEdit date(nullptr, "D");
    // The caret goes to the start so that the typed digits fill the blank date from its first
    // place.
    date.setText(QString::fromLatin1(kBlankDate.data(), 10));
    date.setCursorPosition(0);
    // A fixed day keeps the edit independent of the clock.
    date.setToday(2026y / 12 / 12);
    // The order matters, as each case continues from the text the previous one left. A typed comma
    // becomes the decimal point, and a minus typed at the end goes to the front, moving the caret
    // from 12 to 13. In the date, "D" goes one day forward and "m" one month back.
    const Case cases[] = {
        {"N", "1234567", "1,234,567", 9}, {"N", ",56", "1,234,567.56", 12},
        {"N", "-", "-1,234,567.56", 13},  {"D", "12052024", "12.05.2024", 10},
        {"D", "D", "13.05.2024", 10},     {"D", "m", "13.04.2024", 10},
    };
    for (const auto& c : cases) {
        KeyByKeyEdit& edit = *c.type == 'N' ? number : date;
        QTest::keyClicks(&edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.text)) << c.keys;
        EXPECT_EQ(edit.cursorPosition(), c.caret) << c.keys;
    }
    // The buffer holds the number without the grouping commas.
    EXPECT_EQ(number.CBUFFER(), QStringLiteral("-1234567.56"));
    QTest::keyClick(&number, Qt::Key_Home);  // moving keys keep the edit's own handling
    // Deletes the minus sign, the first character.
    QTest::keyClick(&number, Qt::Key_Delete);
    EXPECT_EQ(number.text(), QStringLiteral("1,234,567.56"));
    number.resize(160, number.sizeHint().height());
    EXPECT_TRUE(test::saveControlPicture(number, "key_by_key_edit"));
}

TEST(KeyByKeyEdit, OtherTypesArePlainEdits) {
    KeyByKeyEdit plain(nullptr, "");
    QTest::keyClicks(&plain, "ab 1,2");
    EXPECT_EQ(plain.text(), QStringLiteral("ab 1,2"));
    KeyByKeyEdit number;  // "N" without SETLEN keeps ten integer characters
    // Eleven digits are typed and the last one is dropped.
    QTest::keyClicks(&number, "12345678901");
    EXPECT_EQ(number.text(), QStringLiteral("1,234,567,890"));
}

}  // namespace
}  // namespace navo
