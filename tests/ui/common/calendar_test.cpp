/*
 * Checks a month calendar widget: where a date falls in the grid, and how keys, the mouse, the
 * month choice and the year editor move the current date. A fixture shows a calendar of fixed size
 * on a given day with a given first weekday. Grid positions are written row first, with row 0 for
 * the weekday names and days from row 1.
 */
#include "ui/common/calendar.h"

#include <gtest/gtest.h>
#include <QTest>

using navo::PECALENDAR;

namespace {
// A calendar of a fixed size on the given day.
struct Fixture {
    QWidget owner;
    PECALENDAR* cal;
    Fixture(QDate d, unsigned firstDay) {
        cal = new PECALENDAR(&owner);
        cal->resize(294, 204);
        cal->FIRSTDAYOFTHEWEEK(firstDay);
        cal->setCurrentDate(d);
        owner.resize(300, 210);
        owner.show();
    }
};
}  // namespace

TEST(Calendar, ColumnsAndRows) {
    struct Case {
        QDate d;
        unsigned first;
        int column;
        int row;
    };
    // The first weekday counts from 1 for Sunday, so 2 is Monday: 1 January 2024, a Monday, is in
    // column 1 or, with Sunday first, column 2. December 2024 starts on a Sunday, so with Monday
    // first its day 1 fills row 1 alone and day 31 reaches row 6.
    const Case cases[] = {
        {{2024, 1, 1}, 2, 1, 1},  {{2024, 1, 7}, 2, 7, 1},   {{2024, 1, 1}, 1, 2, 1},
        {{2024, 12, 1}, 2, 7, 1}, {{2024, 12, 31}, 2, 2, 6},
    };
    for (const auto& c : cases) {
        Fixture f(c.d, c.first);
        EXPECT_EQ(f.cal->CURRENTCOLUMNNUMBER(), c.column) << c.d.toString().toStdString();
        EXPECT_EQ(f.cal->CURRENTROWNUMBER(), c.row) << c.d.toString().toStdString();
        EXPECT_EQ(f.cal->CASTROWCOL2DATE(c.row, c.column), c.d);
    }
}

TEST(Calendar, MovesByKeys) {
    struct Case {
        QDate from;
        Qt::Key key;
        QDate to;
    };
    // A month step keeps the day where it exists and otherwise takes the month's last day, so 31
    // January becomes 28 or 29 February.
    const Case cases[] = {
        {{2023, 1, 31}, Qt::Key_PageDown, {2023, 2, 28}},  {{2024, 1, 31}, Qt::Key_PageDown, {2024, 2, 29}},
        {{2024, 12, 15}, Qt::Key_PageDown, {2025, 1, 15}}, {{2024, 1, 15}, Qt::Key_PageUp, {2023, 12, 15}},
        {{2024, 1, 31}, Qt::Key_Right, {2024, 2, 1}},      {{2024, 3, 3}, Qt::Key_Up, {2024, 2, 25}},
        {{2024, 3, 13}, Qt::Key_Down, {2024, 3, 20}},      {{2024, 3, 13}, Qt::Key_Home, {2024, 3, 1}},
        {{2024, 3, 13}, Qt::Key_End, {2024, 3, 31}},
    };
    for (const auto& c : cases) {
        Fixture f(c.from, 2);
        QTest::keyClick(f.cal, c.key);
        EXPECT_EQ(f.cal->CURRENTDATE(), c.to) << c.from.toString().toStdString();
    }
}

TEST(Calendar, YearsAndMonthMenuChoice) {
    Fixture f({2024, 2, 29}, 2);
    f.cal->MOVEYEARS(1);
    EXPECT_EQ(f.cal->CURRENTDATE(), QDate(2025, 2, 28));
    // Without this reset the next step would start from 28 February 2025 and miss the leap day.
    f.cal->setCurrentDate({2024, 2, 29});
    f.cal->MOVEYEARS(4);
    EXPECT_EQ(f.cal->CURRENTDATE(), QDate(2028, 2, 29));
    f.cal->setCurrentDate({2024, 1, 31});
    f.cal->chooseMonth(3);
    EXPECT_EQ(f.cal->CURRENTDATE(), QDate(2024, 3, 31));
    f.cal->chooseMonth(2);
    EXPECT_EQ(f.cal->CURRENTDATE(), QDate(2024, 2, 29));
}

TEST(Calendar, MousePressesAndDoubleClick) {
    Fixture f({2024, 3, 15}, 2);
    QDate chosen;
    QObject::connect(f.cal, &PECALENDAR::chosen, [&](const QDate& d) { chosen = d; });
    // The weekday row and an empty cell before day 1 change nothing.
    QTest::mouseClick(f.cal, Qt::LeftButton, {}, f.cal->cellCentre(0, 3));
    QTest::mouseClick(f.cal, Qt::LeftButton, {}, f.cal->cellCentre(1, 1));  // March 2024 starts on a Friday
    EXPECT_EQ(f.cal->CURRENTDATE(), QDate(2024, 3, 15));
    // Row 1 ends on Sunday 3 March, so the Monday of row 2 is the 4th.
    QTest::mouseClick(f.cal, Qt::LeftButton, {}, f.cal->cellCentre(2, 1));
    EXPECT_EQ(f.cal->CURRENTDATE(), QDate(2024, 3, 4));
    QTest::mouseClick(f.cal, Qt::LeftButton, {}, QPoint(8, 12));  // the left arrow
    EXPECT_EQ(f.cal->CURRENTDATE(), QDate(2024, 2, 4));
    QTest::mouseClick(f.cal, Qt::LeftButton, {}, QPoint(f.cal->cellWidth() * 7 - 8, 12));
    EXPECT_EQ(f.cal->CURRENTDATE(), QDate(2024, 3, 4));
    QTest::mouseDClick(f.cal, Qt::LeftButton, {}, f.cal->cellCentre(0, 2));
    // A default QDate is invalid, so this shows that the signal has not been emitted.
    EXPECT_FALSE(chosen.isValid());
    QTest::mousePress(f.cal, Qt::LeftButton, {}, f.cal->cellCentre(3, 3));
    QTest::mouseDClick(f.cal, Qt::LeftButton, {}, f.cal->cellCentre(3, 3));
    EXPECT_EQ(chosen, QDate(2024, 3, 13));
}

TEST(Calendar, YearEditorCommitsOnTheNextPress) {
    Fixture f({2024, 3, 15}, 2);
    f.cal->EDITYEAR();
    ASSERT_NE(f.cal->yearEditor(), nullptr);
    EXPECT_EQ(f.cal->yearEditor()->value(), 2024);
    f.cal->yearEditor()->stepUp();
    // A click on the weekday row changes no date by itself, so the new year can only come from the
    // editor being committed.
    QTest::mouseClick(f.cal, Qt::LeftButton, {}, f.cal->cellCentre(0, 1));
    EXPECT_EQ(f.cal->CURRENTDATE(), QDate(2025, 3, 15));
    EXPECT_EQ(f.cal->yearEditor(), nullptr);
}
