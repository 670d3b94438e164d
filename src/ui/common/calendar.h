// The month calendar `PECALENDAR` and its pop-up dialog `DLGPECALENDAR`, which a date edit opens
// below itself. The calendar shows one month: a title band with the month name, the year and two
// arrows, the weekday names (first and last column in red) and six week rows; the keyboard and mouse
// move the current day, Enter or a double click on a day chooses it, Escape closes without a choice.
#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <QSpinBox>

namespace navo {

class RIGHTSLE;

class PECALENDAR : public QWidget {
    Q_OBJECT
  public:
    explicit PECALENDAR(QWidget* owner);

    QDate CURRENTDATE() const { return current_; }
    void setCurrentDate(const QDate& d);
    // 1 Sunday ... 7 Saturday; the grid's first column.
    unsigned FIRSTDAYOFWEEK() const { return firstDay_; }
    void FIRSTDAYOFTHEWEEK(unsigned day = 1);

    void MOVEDAYS(int n);
    void MOVEMONTHS(int n);
    void MOVEYEARS(int n);
    void EDITMONTH();
    void EDITYEAR();
    // Moves to a month of the displayed year, keeping the day or clamping it (the month menu's choice).
    void chooseMonth(int month);

    // Grid mapping: columns 1..7, week rows 1..6.
    int CASTDATE2COLUMN(const QDate& d) const;
    QDate CASTROWCOL2DATE(int row, int column) const;
    int CURRENTROWNUMBER() const;
    int CURRENTCOLUMNNUMBER() const;

    // Layout, for tests and the owner.
    static constexpr int kHeaderHeight = 25;
    int cellWidth() const { return gridWidth_ / 7; }
    int rowHeight() const { return gridHeight_ / 7; }
    QRect monthLabelRect() const { return monthRect_; }
    QRect yearLabelRect() const { return yearRect_; }
    QSpinBox* yearEditor() const { return yearEditor_; }
    QPoint cellCentre(int row, int column) const;

    QSize sizeHint() const override { return {294, 204}; }

  signals:
    // Enter or a double click on a day: the owner takes the current date.
    void chosen(const QDate& date);
    // Escape: the owner closes without a choice.
    void cancelled();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

  private:
    void layoutGrid();
    void commitYear();
    void computeLabelRects();
    QString titleMonth() const;

    QDate current_;
    unsigned firstDay_ = 1;
    int gridWidth_ = 0, gridHeight_ = 0;
    QRect monthRect_, yearRect_;
    QPointer<QSpinBox> yearEditor_;
};

// The dialog "Calendar": placed with its top edge at the field's bottom edge, its left edge at the
// field's left edge (or right edge when the field's `LALIGNCALENDARLEFT` is false).
class DLGPECALENDAR : public QDialog {
    Q_OBJECT
  public:
    DLGPECALENDAR(QWidget* owner, RIGHTSLE* field);
    QDate DSELECTED() const { return selected_; }
    PECALENDAR* calendar() const { return calendar_; }

  private:
    PECALENDAR* calendar_;
    QDate selected_;
};

// Day-of-week number of a date: 1 Sunday ... 7 Saturday.
int dayOfWeekNumber(const QDate& d);

}  // namespace navo
